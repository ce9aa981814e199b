// The reset and start of an attempt: the restart cool-down, the delayed start that a later reset
// never cancels, the counted try, the starting percent, the mirrored start, the board put back, and
// what a reset does to the bird's and the nest's animations and to a mirrored level's record.
#include <gtest/gtest.h>
#include <ostream>

#include "pieces/ItemManager.h"
#include "pieces/LogBehaviour.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "scene/GameFixture.h"

namespace nb::flowtest {
namespace {

// Grass to hop onto, rock beyond it, one egg on the rock.
const std::string Meadow = Level({"S.#N"}, {.pieces = "egg 0: x=2 y=0\n"});

class ResetTest : public GameFixture {};

struct CoolDownCase {
    float after;  // game seconds after the attempt started
    bool resets;
    friend void PrintTo(const CoolDownCase& c, std::ostream* os) { *os << "after " << c.after << " s"; }
};

class RestartCoolDownTest : public GameFixture, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(RestartCoolDownTest, ARestartIsDroppedForOneSecondAfterTheStart) {
    const CoolDownCase c = GetParam();
    PlayLevel(Meadow);
    const double started = Now();
    Seconds(c.after - static_cast<float>(Now() - started));
    Sounds();
    Press({Action::A});
    // The command's own sound plays either way.
    EXPECT_EQ(Count(Sounds(), "reset"), 1);
    EXPECT_EQ(!gm().playing, c.resets);
    EXPECT_EQ(Tries().text, c.resets ? "2" : "1");
    if (c.resets) {
        Seconds(0.18f);
        EXPECT_FALSE(gm().playing);
        Seconds(0.02f);
        EXPECT_TRUE(gm().playing);
        EXPECT_TRUE(gm().postResetDelay);
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, RestartCoolDownTest,
                         ::testing::Values(CoolDownCase{0.1f, false}, CoolDownCase{0.9f, false},
                                           CoolDownCase{1.05f, true}, CoolDownCase{5.0f, true}));

TEST_F(ResetTest, TwoResetsWithinAFifthOfASecondStartTwice) {
    PlayLevel(Meadow);
    PastCoolDown();
    Sounds();
    gm().ResetLevel();
    Seconds(0.1f);
    gm().ResetLevel();  // not refused: the first start has not come yet
    EXPECT_EQ(Tries().text, "3");
    EXPECT_EQ(gm().tries, 4);

    Seconds(0.12f);  // the first start
    EXPECT_TRUE(gm().playing);
    EXPECT_TRUE(gm().postResetDelay);
    Seconds(0.1f);  // the second start restarts the clock and flashes the eggs again
    // The first clock would stand at 0.1 s or more by now.
    EXPECT_LT(gm().timerTime * 30, 0.07f);
    EXPECT_EQ(Count(Sounds(), "eggOctave0"), 2);

    // Each cool-down ends a second after its own start; the second one counts last.
    Seconds(0.85f);
    EXPECT_TRUE(gm().postResetDelay);
    Seconds(0.1f);
    EXPECT_FALSE(gm().postResetDelay);
}

TEST_F(ResetTest, AResetOnTheTitleScreenLeavesTheLabelsAndStartsNothing) {
    PlayLevel(Meadow);
    PastCoolDown();
    gm().inGame = false;
    pc().seeds = 5;
    gm().seedsTMP->SetText("seeds");
    gm().percentTMP->SetText("percent");
    const std::string tries = Tries().text;
    gm().ResetLevel();
    EXPECT_EQ(gm().seedsTMP->text, "seeds");
    EXPECT_EQ(gm().percentTMP->text, "percent");
    EXPECT_EQ(Tries().text, tries);
    EXPECT_EQ(gm().tries, 2);
    EXPECT_EQ(pc().seeds, 0);  // the board's reset itself still clears them
    Seconds(0.5f);
    EXPECT_FALSE(gm().playing);
}

TEST_F(ResetTest, TheFirstCountedTryShowsTheStoredCountOrOne) {
    struct Case {
        int stored;
        const char* shown;
        int next;
    };
    const Case cases[] = {{0, "1", 2}, {1, "1", 2}, {7, "7", 8}};
    PlayLevel(Meadow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        gm().playerData.levelInfo[0].tries = c.stored;
        Load(Meadow);
        EXPECT_EQ(Tries().text, c.shown);
        EXPECT_EQ(gm().tries, c.next);
        EXPECT_EQ(gm().playerData.levelInfo[0].tries, c.next - 1);
        // A restart counts the next try.
        PastCoolDown();
        Press({Action::A});
        EXPECT_EQ(Tries().text, std::to_string(c.next));
        EXPECT_EQ(gm().playerData.levelInfo[0].tries, c.next);
        PastCoolDown();
    }
}

TEST_F(ResetTest, PercentStartsAtZeroOrAtAHundredWithoutGrassButShowsZero) {
    struct Case {
        std::string level;
        float percent;
    };
    const Case cases[] = {{Meadow, 0}, {Level({"S##N"}, {.pieces = "egg 0: x=2 y=0\n"}), 100}};
    PlayLevel(Meadow);
    for (const Case& c : cases) {
        gm().percentTMP->SetText("");
        Load(c.level);
        EXPECT_EQ(gm().percent, c.percent);
        EXPECT_EQ(gm().percentTMP->text, "0%");
    }
}

TEST_F(ResetTest, AMirroredBoardStartsFacingTheMirroredWayFromTheMirroredTurn) {
    struct Case {
        bool flipX;
        int startRot;
        float facing;
        float camYaw;
        int inputIndex;
    };
    const Case cases[] = {
        {true, 90, 270, 45, 3}, {false, 90, 90, 315, 0}, {true, 0, 0, 45, 3}, {false, 180, 180, 315, 0}};
    PlayLevel(Meadow);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " startRot " << c.startRot);
        gm().playerData.flipX = c.flipX;
        Load(Level({"S.#N"}, {.header = "startRot: " + std::to_string(c.startRot) + "\n"}));
        EXPECT_NEAR(Repeat360(pc().playerModelTrans->LocalEulerAngles().y), Repeat360(c.facing), 1e-3);
        EXPECT_NEAR(gm().camHandle->LocalEulerAngles().y, c.camYaw, 1e-3);
        EXPECT_EQ(pc().camRotation, c.camYaw);
        EXPECT_EQ(pc().inputRotationIndex, c.inputIndex);
        // The start tile, mirrored: record column 0 is board column 9.
        EXPECT_EQ(pc().x, c.flipX ? 9 : 0);
        EXPECT_EQ(pc().Object().LocalPosition(), (Vec3{c.flipX ? 144.0f : 0.0f, 0, 0}));
    }
}

TEST_F(ResetTest, TheResetRaisesSunkenGrassRestoresTagsAndClearsTheAttempt) {
    PlayLevel(Meadow);
    pc().seeds = 3;
    Step(Action::RIGHT);  // onto the grass: it starts to sink
    Step(Action::RIGHT);  // onto the rock: the egg is picked up
    ASSERT_TRUE(pc().hasEgg);
    TileBehaviour& grass = *gm().board.tileBe.At(1, 0);
    Seconds(1.0f);
    EXPECT_LT(gm().board.tiles.At(1, 0)->Child(0).LocalScale().x, 0.6f);
    Seconds(1.1f);
    ASSERT_TRUE(grass.tileSunk);
    ASSERT_EQ(Tag(1, 0), "Water");

    Press({Action::A});
    EXPECT_EQ(Tag(1, 0), "Grass");
    EXPECT_FALSE(grass.tileSunk);
    EXPECT_FALSE(grass.visited);
    EXPECT_TRUE(grass.hasSeed);  // the blank level has seeds
    EXPECT_EQ(grass.tileScale, 1);
    EXPECT_EQ(gm().board.tiles.At(1, 0)->Child(0).LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(gm().sinkers.empty());
    EXPECT_FALSE(pc().hasEgg);
    EXPECT_EQ(pc().seeds, 0);
    EXPECT_EQ(pc().bonusCounter, 0);
    EXPECT_EQ(em().collectedEggCount, 0);
    EXPECT_TRUE(em().savedInOrder);
    EXPECT_EQ(pc().x, 0);
    EXPECT_EQ(pc().y, 0);
    EXPECT_FALSE(Shown(Status()));
    EXPECT_TRUE(Shown(*gm().seedsTMP));
    EXPECT_EQ(gm().seedsTMP->text, "0");
}

// Counters and flags that no play of the fixture's board reaches at once: each is left dirty as an
// attempt could leave it, and the reset must put every one back.
TEST_F(ResetTest, TheResetClearsEveryCountAndFlagTheAttemptLeft) {
    PlayLevel(Meadow);
    PastCoolDown();
    em().eggsLost = 1;
    em().collectedEggCount = 1;
    em().collectedInOrder = 1;
    em().savedInOrder = false;
    gm().im->itemCounter = 2;
    pc().bonusCounter = 3;
    pc().moving = true;
    pc().playerDead = true;
    pc().PlayerHasEgg(true);
    pc().x = 3;
    pc().y = 2;
    pc().Object().SetLocalPosition({48, 0, 32});

    gm().ResetLevel();
    EXPECT_EQ(em().eggsLost, 0);
    EXPECT_EQ(em().collectedEggCount, 0);
    EXPECT_EQ(em().collectedInOrder, 0);
    EXPECT_TRUE(em().savedInOrder);
    EXPECT_EQ(em().eggsInLevel, 1);
    EXPECT_EQ(gm().im->itemCounter, 0);
    EXPECT_EQ(pc().bonusCounter, 0);
    EXPECT_FALSE(pc().moving);
    EXPECT_FALSE(pc().playerDead);
    EXPECT_FALSE(pc().hasEgg);
    EXPECT_FALSE(pc().animator->GetBool("HasEgg"));
    EXPECT_EQ(pc().x, 0);
    EXPECT_EQ(pc().y, 0);
    EXPECT_EQ(pc().Object().LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(ResetTest, AStoppedSinkingStaysStoppedAfterTheReset) {
    PlayLevel(Meadow);
    Step(Action::RIGHT);
    Step(Action::RIGHT);
    Seconds(1.0f);
    PastCoolDown();
    Press({Action::A});
    Seconds(2.5f);
    EXPECT_EQ(Tag(1, 0), "Grass");
    EXPECT_EQ(gm().board.tiles.At(1, 0)->Child(0).LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(pc().playerDead);
}

TEST_F(ResetTest, ALevelWithoutSeedsHidesTheSeedsLabelAndLeavesTheGrassBare) {
    PlayLevel(Level({"S.#N"}, {.header = "hasSeeds: false\n"}));
    EXPECT_FALSE(Shown(*gm().seedsTMP));
    EXPECT_FALSE(gm().board.tileBe.At(1, 0)->hasSeed);
}

TEST_F(ResetTest, AFallenLogStandsUpAgain) {
    PlayLevel(Level({"S1#N"}));
    ASSERT_EQ(gm().logBe.size(), 1u);
    LogBehaviour& log = *gm().logBe[0];
    log.fallen = true;
    ASSERT_NE(log.animator, nullptr);
    log.animator->SetBool("timber", true);
    PastCoolDown();
    Press({Action::A});
    EXPECT_FALSE(log.fallen);
    ASSERT_NE(log.animator, nullptr);
    EXPECT_FALSE(log.animator->GetBool("timber"));
}

// Water beside the start kills on landing.
struct DeadBirdCase {
    const char* name;
    std::string level;
    bool backToIdle;  // the reset plays the bird's idle state: only on a board with a nest
    friend void PrintTo(const DeadBirdCase& c, std::ostream* os) { *os << c.name; }
};

class ResetAnimationTest : public ResetTest, public ::testing::WithParamInterface<DeadBirdCase> {};

TEST_P(ResetAnimationTest, TheResetStandsTheBirdUpOnlyOnABoardWithANest) {
    const DeadBirdCase& c = GetParam();
    // Every case starts on a board with a nest, so that the nest's controller of an earlier board is
    // known to the game when the board without one is loaded.
    PlayLevel(Level({"S~#N"}));
    if (c.level != Level({"S~#N"})) Load(c.level);
    PastCoolDown();
    pc().accessAnimator->SetBool("halo", true);
    Step(Action::RIGHT);
    ASSERT_TRUE(pc().playerDead);
    Frames(2);
    ASSERT_EQ(pc().animator->CurrentState(), "Dead");
    Frames(60);  // the old board's tiles are long gone
    ASSERT_TRUE(RunUntil([this] { return !pc().playerDead; }, 200));
    Frames(1);
    EXPECT_EQ(pc().animator->CurrentState() == "Player_idle", c.backToIdle) << pc().animator->CurrentState();
    EXPECT_FALSE(AccessoryFlag("halo"));
    if (c.backToIdle) {
        EXPECT_FALSE(gm().targetAnimator->GetBool("Ready"));
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ResetAnimationTest,
                         ::testing::Values(DeadBirdCase{"with_a_nest", Level({"S~#N"}), true},
                                           DeadBirdCase{"without_a_nest", Level({"S~##"}), false}),
                         CaseName());

TEST_F(ResetTest, TheResetTakesTheNestsSignalAway) {
    PlayLevel(Level({"S.#N"}, {.pieces = "egg 0: x=1 y=0\n"}));
    Step(Action::RIGHT);  // the egg: the nest signals that it is ready
    ASSERT_TRUE(gm().targetAnimator->GetBool("Ready"));
    PastCoolDown();
    Press({Action::A});
    EXPECT_FALSE(gm().targetAnimator->GetBool("Ready"));
}

TEST_F(ResetTest, AMirroredResetWritesItsTurnIntoTheLevelRecord) {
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

}  // namespace
}  // namespace nb::flowtest
