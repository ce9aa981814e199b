// The canvas for landscape and portrait screens, and the carrying of the scene's positions onto it.
#include "platform/sdl/UiLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nb::sdl {
namespace {

TEST(UiLayout, CanvasOfLandscapeAndPortraitScreens) {
    struct Case {
        int w, h;
        bool portrait;
        float canvasW, canvasH, ppu;
    };
    const Case cases[] = {
        {1280, 720, false, 1280, 720, 1},           {1920, 1080, false, 1280, 720, 1.5f},
        {2400, 1080, false, 1600, 720, 1.5f},                                        // a wide phone on its side
        {1024, 768, false, 960, 720, 768.0f / 720},                                  // a tablet
        {1080, 1920, true, 800, 1422.2222f, 1.35f}, {720, 720, false, 720, 720, 1},  // square counts as landscape
    };
    for (const Case& c : cases) {
        const UiLayout l = UiLayout::ForScreen(c.w, c.h);
        EXPECT_EQ(l.portrait, c.portrait) << c.w << "x" << c.h;
        EXPECT_NEAR(l.canvasWidth, c.canvasW, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(l.canvasHeight, c.canvasH, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(l.pixelsPerUnit, c.ppu, 1e-4f) << c.w << "x" << c.h;
    }
}

TEST(UiLayout, ScenePositionsStayPutOnTheReferenceCanvas) {
    const UiLayout l = UiLayout::ForScreen(1920, 1080);
    for (const Vec2 p : {Vec2{-600, 320}, Vec2{0, -40}, Vec2{560, 240}, Vec2{640, 0}, Vec2{-300, -200}}) {
        const Vec2 m = l.MapScenePosition(p);
        EXPECT_NEAR(m.x, p.x, 1e-3f);
        EXPECT_NEAR(m.y, p.y, 1e-3f);
    }
}

TEST(UiLayout, PortraitKeepsEdgeDistancesAndTheMiddle) {
    const UiLayout l = UiLayout::ForScreen(1080, 1920);
    // The seeds counter 40 units from the left and top edges stays 40 units from them.
    const Vec2 seeds = l.MapScenePosition({-600, 320});
    EXPECT_NEAR(seeds.x, -l.canvasWidth / 2 + 40, 1e-3f);
    EXPECT_NEAR(seeds.y, l.canvasHeight / 2 - 40, 1e-3f);
    // The title menu's buttons in the middle keep their places and spacing.
    EXPECT_NEAR(l.MapScenePosition({0, -140}).y, -140, 1e-3f);
    EXPECT_NEAR(l.MapScenePosition({120, -80}).x, 120, 1e-3f);
    // The status line's slide from the right edge to the left edge spans the portrait canvas.
    EXPECT_NEAR(l.MapScenePosition({640, 0}).x, l.canvasWidth / 2, 1e-3f);
    EXPECT_NEAR(l.MapScenePosition({-640, 0}).x, -l.canvasWidth / 2, 1e-3f);
}

TEST(UiLayout, AxisMapIsContinuousAndRising) {
    // A slide across a squeezed axis and across a stretched one never jumps nor turns back.
    for (const AxisMap map : {AxisMap{640, 400, 180, 80}, AxisMap{360, 711, 180, 80}, AxisMap{640, 300, 180, 80},
                              AxisMap{640, 120, 180, 80}}) {
        float previous = map.Map(-map.fromHalf - 50);
        for (float p = -map.fromHalf - 49; p <= map.fromHalf + 50; p += 1) {
            const float m = map.Map(p);
            EXPECT_GT(m, previous) << "at " << p << " from " << map.fromHalf << " to " << map.toHalf;
            EXPECT_LT(m - previous, 5.0f) << "a jump at " << p << " from " << map.fromHalf << " to " << map.toHalf;
            previous = m;
        }
        EXPECT_NEAR(map.Map(map.fromHalf), map.toHalf, 1e-3f);
        EXPECT_NEAR(map.Map(-map.fromHalf), -map.toHalf, 1e-3f);
    }
}

TEST(UiLayout, TouchButtonsKeepTheirDistanceToTheBottomAndSide) {
    const UiLayout tall = UiLayout::ForScreen(1080, 2400);  // 20:9 portrait
    const Vec2 up = tall.MapAnchoredToBottom({-250, -400});
    EXPECT_NEAR(up.x, -250, 1e-3f);  // the canvas is 800 wide, as the reference
    EXPECT_NEAR(up.y - (-tall.canvasHeight / 2), 1422.0f / 2 - 400, 0.01f);
    const UiLayout wide = UiLayout::ForScreen(2400, 1080);
    const Vec2 turn = wide.MapAnchoredToBottom({560, -140});
    EXPECT_NEAR(wide.canvasWidth / 2 - turn.x, 80, 1e-3f);
    EXPECT_NEAR(turn.y, -140, 1e-3f);
}

TEST(UiLayout, PixelsAndCanvasUnitsRoundTrip) {
    const UiLayout l = UiLayout::ForScreen(1080, 1920);
    EXPECT_NEAR(l.ToPixels({0, 0}).x, 540, 1e-3f);
    EXPECT_NEAR(l.ToPixels({0, 0}).y, 960, 1e-3f);
    EXPECT_NEAR(l.ToPixels({-l.canvasWidth / 2, l.canvasHeight / 2}).x, 0, 1e-3f);
    EXPECT_NEAR(l.ToPixels({-l.canvasWidth / 2, l.canvasHeight / 2}).y, 0, 1e-3f);
    const Vec2 back = l.ToCanvas(l.ToPixels({123, -456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, -456, 1e-3f);
}

}  // namespace
}  // namespace nb::sdl
