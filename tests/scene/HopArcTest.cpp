// The bird's hop and dash as they are seen: the carried model rises on an arc over the straight
// slide and is back at rest once the bird has landed, while the bird's own node (which the rules
// move) keeps to the straight line between the cells.
#include "scene/HopArc.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/GameObject.h"
#include "player/PlayerController.h"
#include "scene/GameFixture.h"
#include "scene/SceneData.h"

namespace nb {
namespace {

struct SlideCase {
    std::string name;
    std::string board;
    int seeds;
    int landingX;  // the cell the slide ends on, on row 0
    float top;     // the arc's expected top
    friend void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }
};

class HopArcTest : public GameFixture, public testing::WithParamInterface<SlideCase> {
protected:
    GameObject& Body() {
        GameObject* body = pc().Object().Find("model/lift/body");
        EXPECT_NE(body, nullptr);
        return *body;
    }
};

TEST_P(HopArcTest, TheModelRisesOverTheSlideAndLandsAtRest) {
    const SlideCase& c = GetParam();
    PlayLevel(c.board);
    pc().seeds = c.seeds;
    Frames(2);
    const float rest = Body().WorldPosition().y;
    const Vec3 from = pc().Object().LocalPosition();

    float top = rest;
    float topProgress = -1;
    Press({Action::RIGHT});
    ASSERT_TRUE(pc().moving);
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vec3 bird = pc().Object().LocalPosition();
            // The rules' node keeps to the straight line: no height, no sideways drift.
            EXPECT_EQ(bird.y, from.y);
            EXPECT_EQ(bird.z, from.z);
            const float y = Body().WorldPosition().y;
            if (y > top) {
                top = y;
                topProgress = (bird.x - from.x) / (static_cast<float>(c.landingX) * 16 - from.x);
            }
            return !pc().moving;
        },
        60));
    EXPECT_EQ(pc().x, c.landingX);
    EXPECT_NEAR(top - rest, c.top, 0.05f * c.top);
    EXPECT_NEAR(topProgress, 0.5f, 0.2f) << "the top is halfway";

    // The frame after the landing shows the bird on its cell, exactly at rest.
    Frames(1);
    EXPECT_EQ(Body().WorldPosition().y, rest);
    EXPECT_EQ(pc().Object().LocalPosition(), (Vec3{static_cast<float>(c.landingX) * 16, from.y, from.z}));
}

INSTANTIATE_TEST_SUITE_P(Slides, HopArcTest,
                         testing::Values(SlideCase{"Hop", "board: 3x1\nS.#\n", 0, 1, scene::bird::HopHeight},
                                         SlideCase{"Dash", "board: 3x1\nS~#\n", 1, 2, scene::bird::DashHeight}),
                         [](const testing::TestParamInfo<SlideCase>& p) { return p.param.name; });

}  // namespace
}  // namespace nb
