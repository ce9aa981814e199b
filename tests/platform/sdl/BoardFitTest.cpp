// The framing maths on a board of one square seen from straight above: the designer's box stays when
// it already frames the board well, and otherwise the board fills the free part, centred in it.
#include "platform/sdl/BoardFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb::sdl {
namespace {

struct FitFixture : ::testing::Test {
    // A 100 x 100 board around the origin; the camera straight above, screen right +x, screen up +z.
    const std::vector<Vec3> board{{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
    const CameraPose pose{{0, 100, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    const UiLayout layout = UiLayout::ForScreen(1280, 720);
    // A free part 700 x 600 units, its centre 50 units right of the screen's.
    const CanvasRect area{{-300, -300}, {400, 300}};
};

TEST_F(FitFixture, TheDesignersBoxStaysWhereItAlreadyFramesTheBoard) {
    // 0.18 world units a canvas unit: the board spans 555 of the part's 600 units and lies inside it.
    const float halfHeight = 0.18f * 360;
    const OrthoBox box = BoardFit::Frame(board, pose, 0, halfHeight * 16 / 9, halfHeight, layout, area);
    EXPECT_FLOAT_EQ(box.top, halfHeight);
    EXPECT_FLOAT_EQ(box.bottom, -halfHeight);
    EXPECT_FLOAT_EQ(box.right, halfHeight * 16 / 9);
}

TEST_F(FitFixture, ABoardTooSmallOrOutsideThePartIsFittedIntoIt) {
    struct Case {
        const char* what;
        float halfHeight;
    };
    const Case cases[] = {{"too small", 0.3f * 360}, {"over the edges", 0.1f * 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OrthoBox box = BoardFit::Frame(board, pose, 0, c.halfHeight * 16 / 9, c.halfHeight, layout, area);
        // 100 world units over 600 canvas units, and the board's middle at the part's middle.
        const float scale = (box.top - box.bottom) / layout.canvasHeight;
        EXPECT_NEAR(scale, 100.0f / 600, 1e-5f);
        EXPECT_NEAR((0 - box.left) / scale - layout.canvasWidth / 2, area.Centre().x, 1e-2f);
        EXPECT_NEAR((0 - box.bottom) / scale - layout.canvasHeight / 2, area.Centre().y, 1e-2f);
    }
}

TEST_F(FitFixture, NoPointsOrNoRoomKeepThePlainBox) {
    const OrthoBox none = BoardFit::Frame({}, pose, 0, 128, 72, layout, area);
    EXPECT_FLOAT_EQ(none.left, -128);
    const OrthoBox noRoom = BoardFit::Frame(board, pose, 0, 128, 72, layout, CanvasRect{{0, 0}, {0, 0}});
    EXPECT_FLOAT_EQ(noRoom.top, 72);
}

}  // namespace
}  // namespace nb::sdl
