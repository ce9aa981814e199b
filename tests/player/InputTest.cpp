// The bird's commands: directions under each quarter turn of the camera, turns, the restart, the
// crown, the gate that holds commands while something moves, and the mirrored board.
#include <gtest/gtest.h>

#include "platform/core/Ui.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

// Plays small boards by pressing actions and checks the state that follows: the bird's cell and
// facing, the camera, seeds, sounds and haptic pulses. The quarter turn in inputRotationIndex ties
// the tests together, because it sets the camera's yaw and also decides which way a direction
// action moves the bird. A hop or a turn takes several frames and holds most commands meanwhile,
// so a test waits for it to end before the next press, unless the holding itself is being tested.
class InputTest : public GameFixture {};

TEST_F(InputTest, DirectionsTurnWithTheCamera) {
    struct Case {
        int quarterTurn;
        Action action;
        int dx, dy;
        int facing;
    };
    // Each quarter turn carries a step (dx, dy) to (-dy, dx) and takes 90 off the facing: UP is
    // (0, 1) facing 0, then (-1, 0) facing 270. The four steps of one quarter turn add up to zero,
    // so the bird stays within a cell of its start.
    const Case cases[] = {
        {0, Action::UP, 0, 1, 0},       {0, Action::LEFT, -1, 0, 270}, {0, Action::DOWN, 0, -1, 180},
        {0, Action::RIGHT, 1, 0, 90},   {1, Action::UP, -1, 0, 270},   {1, Action::LEFT, 0, -1, 180},
        {1, Action::DOWN, 1, 0, 90},    {1, Action::RIGHT, 0, 1, 0},   {2, Action::UP, 0, -1, 180},
        {2, Action::LEFT, 1, 0, 90},    {2, Action::DOWN, 0, 1, 0},    {2, Action::RIGHT, -1, 0, 270},
        {3, Action::UP, 1, 0, 90},      {3, Action::LEFT, 0, 1, 0},    {3, Action::DOWN, -1, 0, 270},
        {3, Action::RIGHT, 0, -1, 180},
    };
    // Each RB takes 90 from the yaw, starting at 315.
    const float holderYaw[4] = {315, 225, 135, 45};

    PlayLevel(RockLevel(5, 5));
    int turn = 0;
    for (const Case& c : cases) {
        // Turns only forward, so the cases must stay sorted by quarterTurn.
        while (turn < c.quarterTurn) {
            Press({Action::RB});
            UntilFree();
            ++turn;
            ASSERT_EQ(pc().inputRotationIndex, turn);
            EXPECT_FLOAT_EQ(pc().camRotation, holderYaw[turn]);
            EXPECT_NEAR(gm().camHandle->LocalEulerAngles().y, holderYaw[turn], 1e-3f);
        }
        const int fromX = pc().x, fromY = pc().y;
        Step(c.action);
        EXPECT_EQ(pc().x - fromX, c.dx) << "turn " << c.quarterTurn << " " << ActionName(c.action);
        EXPECT_EQ(pc().y - fromY, c.dy) << "turn " << c.quarterTurn << " " << ActionName(c.action);
        EXPECT_EQ(pc().Facing(), c.facing) << "turn " << c.quarterTurn << " " << ActionName(c.action);
        EXPECT_EQ(pc().movingOnXAxis, c.dx != 0);
    }
}

TEST_F(InputTest, ATurnAndAStepInOneFrameStepByTheNewTurn) {
    struct Case {
        Action turn;
        int quarterTurnAfter;
        int dx, dy;
    };
    // Each case starts from the quarter turn the one before left.
    const Case cases[] = {
        {Action::RB, 1, -1, 0},
        {Action::LB, 0, 0, 1},
        {Action::LB, 3, 1, 0},
        {Action::RB, 0, 0, 1},
    };
    PlayLevel(RockLevel(3, 3));
    for (const Case& c : cases) {
        const int fromX = pc().x, fromY = pc().y;
        // Both actions arrive in one frame and the turn counts first: from quarter turn 0, RB with
        // UP steps (-1, 0), not (0, 1).
        Press({c.turn, Action::UP});
        EXPECT_TRUE(pc().movingParts);
        EXPECT_TRUE(pc().moving);
        // The hop and the turn have separate flags, and the next case needs both to be over.
        ASSERT_TRUE(RunUntil([this] { return !pc().moving && !pc().movingParts; }));
        EXPECT_EQ(pc().inputRotationIndex, c.quarterTurnAfter);
        EXPECT_EQ(pc().x - fromX, c.dx);
        EXPECT_EQ(pc().y - fromY, c.dy);
    }
}

TEST_F(InputTest, TurnsWrapAndEndExactlyOnTheTarget) {
    PlayLevel(RockLevel(3, 3));
    Sounds();
    for (int i = 0; i < 4; ++i) {
        Press({Action::RB});
        int frames = 1;
        // The limit of 60 ends the loop if a turn never finishes, and the range check below then
        // fails.
        while (pc().movingParts && frames < 60) {
            Frames(1);
            ++frames;
        }
        // 0.1 s of game time at 60 frames a second, and the frame that sees the turn done.
        EXPECT_GE(frames, 6);
        EXPECT_LE(frames, 8);
    }
    // Four turns run 1, 2, 3 and back to 0, with no drift left in the yaw.
    EXPECT_EQ(pc().inputRotationIndex, 0);
    EXPECT_FLOAT_EQ(pc().camRotation, 315);
    EXPECT_NEAR(gm().camHandle->LocalEulerAngles().y, 315, 1e-3f);

    Press({Action::LB});
    UntilFree();
    // A left turn from 0 wraps to 3 instead of -1, and the yaw 315 + 90 = 405 reads as 45.
    EXPECT_EQ(pc().inputRotationIndex, 3);
    EXPECT_FLOAT_EQ(pc().camRotation, 45);
    EXPECT_NEAR(gm().camHandle->LocalEulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(gm().camHandle->LocalEulerAngles().x, 315, 1e-3f);  // pitch −45
}

TEST_F(InputTest, EveryTurnPlaysItsSound) {
    PlayLevel(RockLevel(3, 3));
    Sounds();
    Press({Action::RB});
    UntilFree();
    Press({Action::LB});
    UntilFree();
    const std::vector<std::string> heard = Sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "rotate"), 2);
}

TEST_F(InputTest, OnlyMenusAreTakenWhileSomethingMoves) {
    PlayLevel(RockLevel(3, 3));
    // With the cool-down over, only the hop can be what holds the restart below.
    PastCoolDown();

    // During a hop: no turn, no restart, no second step.
    Press({Action::RIGHT});
    ASSERT_TRUE(pc().moving);
    Sounds();
    Press({Action::RB, Action::A, Action::UP});
    EXPECT_EQ(pc().inputRotationIndex, 0);
    EXPECT_FALSE(Played(Sounds(), "reset"));
    ASSERT_TRUE(RunUntil([this] { return !pc().moving; }));
    // From (3, 3) only the first RIGHT counted. The UP pressed in mid-hop was dropped, not kept
    // for the landing.
    EXPECT_TRUE(AtCell(4, 3));

    // During a turn: no step, no second turn.
    Press({Action::LB});
    ASSERT_TRUE(pc().movingParts);
    Press({Action::UP, Action::LB});
    UntilFree();
    EXPECT_TRUE(AtCell(4, 3));
    // One left turn from 0 gives 3; a second one taken would have given 2.
    EXPECT_EQ(pc().inputRotationIndex, 3);

    // "Start" acts whatever the bird does; while its panel is open no step is taken.
    Press({Action::RIGHT});
    ASSERT_TRUE(pc().moving);
    Press({Action::Start});
    EXPECT_TRUE(gm().menuOpen);
    // The open panel does not stop a hop already under way, so the cell is read only after the
    // landing.
    ASSERT_TRUE(RunUntil([this] { return !pc().moving; }));
    const int x = pc().x, y = pc().y;
    Press({Action::UP});
    EXPECT_TRUE(AtCell(x, y));
    Press({Action::Start});
    EXPECT_FALSE(gm().menuOpen);
}

TEST_F(InputTest, RestartPutsTheBirdBackOnceTheCoolDownIsOver) {
    PlayLevel(RockLevel(2, 2));
    Step(Action::RIGHT);
    ASSERT_TRUE(AtCell(3, 2));
    // Makes sure the first restart really falls within the cool-down.
    ASSERT_TRUE(gm().postResetDelay);

    // During the cool-down the command is taken (its sound plays) but the reset refuses.
    Sounds();
    Press({Action::A});
    EXPECT_TRUE(Played(Sounds(), "reset"));
    EXPECT_TRUE(AtCell(3, 2));
    EXPECT_TRUE(gm().playing);

    PastCoolDown();
    platform.haptics.pulses.clear();
    Press({Action::A});
    EXPECT_TRUE(Played(Sounds(), "reset"));
    EXPECT_TRUE(AtCell(2, 2));
    // The bird is back at once, but play resumes only some frames later.
    EXPECT_FALSE(gm().playing);
    // Calling front() on an empty vector is undefined, so the test must stop here if no pulse
    // came.
    ASSERT_FALSE(platform.haptics.pulses.empty());
    EXPECT_EQ(platform.haptics.pulses.front(), HapticKind::Heavy);
    EXPECT_TRUE(RunUntil([this] { return gm().playing; }, 30));
}

// The crown toggle, with and without a completed game.
class CrownTest : public GameFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CrownTest, TheCrownNeedsACompletedGame) {
    const bool gameCompleted = GetParam();
    PlayerData progress;
    progress.gameCompleted = gameCompleted;
    PlayLevel(RockLevel(2, 2), &progress);
    pc().seeds = 3;
    Sounds();

    Press({Action::B});
    if (!gameCompleted) {
        EXPECT_EQ(pc().seeds, 3);
        EXPECT_FALSE(gm().infiniteSeeds);
        EXPECT_FALSE(Played(Sounds(), "bonus"));
        return;
    }
    EXPECT_TRUE(Played(Sounds(), "bonus"));
    EXPECT_EQ(pc().seeds, 999);
    // The real count is put aside while 999 stands in for it, and the second press brings it back.
    EXPECT_EQ(pc().oldSeedCount, 3);
    EXPECT_TRUE(gm().infiniteSeeds);
    EXPECT_TRUE(gm().uiCrownImage->Enabled());
    EXPECT_TRUE(AccessoryFlag("crown"));
    EXPECT_FALSE(AccessoryFlag("halo"));
    EXPECT_EQ(Seeds().text, "+");

    Press({Action::B});
    EXPECT_EQ(pc().seeds, 3);
    EXPECT_FALSE(gm().infiniteSeeds);
    EXPECT_FALSE(gm().uiCrownImage->Enabled());
    EXPECT_FALSE(AccessoryFlag("crown"));
    // The crown takes the halo's place; with 3 seeds restored the halo shows again.
    EXPECT_TRUE(AccessoryFlag("halo"));
    EXPECT_EQ(Seeds().text, "3");
}

INSTANTIATE_TEST_SUITE_P(GameCompleted, CrownTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& p) {
    return p.param ? "Completed" : "NotCompleted";
});

TEST_F(InputTest, AMirroredBoardStartsFromTheThirdQuarterTurn) {
    PlayerData progress;
    progress.flipX = true;
    PlayLevel(RockLevel(2, 5, "startRot: 90\n"), &progress);
    // Mirroring changes x alone: 2 becomes 9 - 2 = 7 and y stays 5. The start facing flips with
    // it, from 90 to 270.
    EXPECT_TRUE(AtCell(7, 5));
    EXPECT_EQ(pc().Facing(), 270);
    EXPECT_EQ(pc().inputRotationIndex, 3);
    EXPECT_FLOAT_EQ(pc().camRotation, 45);

    struct Case {
        Action action;
        int dx, dy;
        int facing;
    };
    // The same steps and facings as at quarter turn 3 on an unmirrored board, so the mirroring
    // adds no further change to the directions.
    const Case cases[] = {
        {Action::UP, 1, 0, 90}, {Action::LEFT, 0, 1, 0}, {Action::DOWN, -1, 0, 270}, {Action::RIGHT, 0, -1, 180}};
    for (const Case& c : cases) {
        const int fromX = pc().x, fromY = pc().y;
        Step(c.action);
        EXPECT_EQ(pc().x - fromX, c.dx) << ActionName(c.action);
        EXPECT_EQ(pc().y - fromY, c.dy) << ActionName(c.action);
        EXPECT_EQ(pc().Facing(), c.facing) << ActionName(c.action);
    }
}

}  // namespace
}  // namespace nb
