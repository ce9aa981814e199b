// Corners of the attempt's flow that the other flow tests pass by: the crown at the first completion
// when the bird already wears it, what a reset does to the bird's and the nest's animations, a
// mirrored reset's record, and a level end with a message number of no meaning.
#include <gtest/gtest.h>

#include <string>

#include "FlowFixture.h"
#include "platform/core/Animator.h"

namespace nb::flowtest {
namespace {

class ReviewFlowTest : public FlowTest {
protected:
    Animator& Bird() { return *pc().animator; }
    Animator& Accessory() { return *pc().accessAnimator; }
};

// Grass with an egg (and a crown item, when asked) on it, the nest, a second grass cell never
// visited: a win without the bonus.
std::string LastLevel(bool crownItem) {
    return Level({"S.N."}, crownItem ? "egg 0: x=1 y=0\nitem 0: id=2 x=1 y=0\n" : "egg 0: x=1 y=0\n");
}

class FirstCompletionTest : public ReviewFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstCompletionTest, PutsTheCrownOnAndLeavesOnACrownAlreadyWorn) {
    const bool crownItem = GetParam();
    PlayLevel(LastLevel(crownItem));
    AddLevelFile("level", LastLevel(crownItem));
    Sounds();
    Step(Action::RIGHT);
    ASSERT_EQ(gm().infiniteSeeds, crownItem);
    Step(Action::RIGHT);
    ASSERT_EQ(Status().text, "Well Done! :)");
    ASSERT_TRUE(RunUntil([this] { return gm().playerData.gameCompleted; }, 200));

    EXPECT_TRUE(gm().infiniteSeeds);
    EXPECT_EQ(pc().seeds, 999) << "the crown's seeds are unlimited on the mirrored list";
    EXPECT_TRUE(gm().uiCrownImage->Enabled());
    EXPECT_TRUE(Accessory().GetBool("crown"));
    EXPECT_TRUE(PanelShown(4));
    // One "bonus": the crown item's, or the crown's own as it goes on.
    EXPECT_EQ(Count(Sounds(), "bonus"), 1);
}

INSTANTIATE_TEST_SUITE_P(CrownBefore, FirstCompletionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "crown_item_taken" : "no_crown");
                         });

// Water beside the start kills on landing.
struct DeadBirdCase {
    const char* name;
    std::string level;
    bool backToIdle;  // the reset plays the bird's idle state: only on a board with a nest
};

class ResetAnimationTest : public ReviewFlowTest, public ::testing::WithParamInterface<DeadBirdCase> {};

TEST_P(ResetAnimationTest, TheResetStandsTheBirdUpOnlyOnABoardWithANest) {
    const DeadBirdCase& c = GetParam();
    // Every case starts on a board with a nest, so that the nest's controller of an earlier board is
    // known to the game when the board without one is loaded.
    PlayLevel(Level({"S~#N"}));
    if (c.level != Level({"S~#N"})) Load(c.level);
    PastCoolDown();
    Accessory().SetBool("halo", true);
    Step(Action::RIGHT);
    ASSERT_TRUE(pc().playerDead);
    Frames(2);
    ASSERT_EQ(Bird().CurrentState(), "Dead");
    Frames(60);  // the old board's tiles are long gone
    ASSERT_TRUE(RunUntil([this] { return !pc().playerDead; }, 200));
    Frames(1);
    EXPECT_EQ(Bird().CurrentState() == "Player_idle", c.backToIdle) << Bird().CurrentState();
    EXPECT_FALSE(Accessory().GetBool("halo"));
    if (c.backToIdle) {
        EXPECT_FALSE(gm().targetAnimator->GetBool("Ready"));
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ResetAnimationTest,
                         ::testing::Values(DeadBirdCase{"with_a_nest", Level({"S~#N"}), true},
                                           DeadBirdCase{"without_a_nest", Level({"S~##"}), false}),
                         [](const ::testing::TestParamInfo<DeadBirdCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ReviewFlowTest, TheResetTakesTheNestsSignalAway) {
    PlayLevel(Level({"S.#N"}, "egg 0: x=1 y=0\n"));
    Step(Action::RIGHT);  // the egg: the nest signals that it is ready
    ASSERT_TRUE(gm().targetAnimator->GetBool("Ready"));
    PastCoolDown();
    Press({Action::A});
    EXPECT_FALSE(gm().targetAnimator->GetBool("Ready"));
}

TEST_F(ReviewFlowTest, AMirroredResetWritesItsTurnIntoTheLevelRecord) {
    struct Case {
        bool flipX;
        int camRotation;
    };
    const Case cases[] = {{false, 0}, {true, 45}};
    PlayLevel(Level({"S.#N"}));
    for (const Case& c : cases) {
        gm().playerData.flipX = c.flipX;
        Load(Level({"S.#N"}));
        EXPECT_EQ(GameManager::levelData.camRotation, c.camRotation) << "flipX " << c.flipX;
    }
}

TEST_F(ReviewFlowTest, ALevelEndWithAnUnknownMessageShowsTheOldTextAndEndsNothing) {
    PlayLevel(Level({"S.#N"}));
    PastCoolDown();
    Status().SetText("earlier");
    const std::string tries = Tries().text;
    pc().nextLevelCo = pc().StartSequence(gm().LevelEnded(3));
    EXPECT_TRUE(Shown(Status()));
    EXPECT_EQ(Status().text, "earlier");
    EXPECT_TRUE(gm().playing);
    Seconds(2.0f);
    EXPECT_EQ(Tries().text, tries);
    EXPECT_EQ(GameManager::curLevelNum, 0);
    EXPECT_FALSE(gm().playerData.levelInfo[0].done);
    EXPECT_FALSE(Shown(Status()));
}

TEST_F(ReviewFlowTest, TheCountdownBeepsAtFullVolumeOnTheEffectsSource) {
    PlayLevel(Level({"S.#N"}));
    gm().timerTime = 26.99f / 30;
    const size_t before = platform.audio.played.size();
    Seconds(2.5f);
    int beeps = 0;
    for (size_t i = before; i < platform.audio.played.size(); ++i) {
        const SoundRecord& r = platform.audio.played[i];
        if (r.clip != "timer") continue;
        ++beeps;
        EXPECT_EQ(r.volume, 1.0f);
        EXPECT_EQ(r.source, "effects");
    }
    EXPECT_EQ(beeps, 3);
}

}  // namespace
}  // namespace nb::flowtest
