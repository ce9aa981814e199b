// The hop: which cells the bird may step into, the slide in real time, the seed that pops up when a
// first-visited tile is left, the item taken as the slide begins, ripples and pecks.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "scene/GameFixture.h"

namespace nb {
namespace {

struct StepCase {
    const char* name;
    const char* row;  // y = 0; the rest of the board is water
    int seeds;
    Action action;
    int endX;    // the bird's cell (y stays 0) once the step is over
    int facing;  // a refused step still turns the bird
    bool pecks;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class StepIntoTest : public GameFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepIntoTest, TheCellAheadDecides) {
    const StepCase& c = GetParam();
    PlayLevel(Level({c.row}));
    const int startX = pc().x;
    pc().seeds = c.seeds;
    Sounds();
    Step(c.action);
    EXPECT_EQ(pc().x, c.endX);
    EXPECT_EQ(pc().y, 0);
    EXPECT_EQ(pc().Facing(), c.facing);
    EXPECT_EQ(Played(Sounds(), "peck"), c.pecks);
    if (c.endX == startX) {
        EXPECT_EQ(pc().Object().LocalPosition(), (Vec3{static_cast<float>(startX) * 16, 0, 0}));
    }
}

const StepCase StepCases[] = {
    {"Rock", "S#", 0, Action::RIGHT, 1, 90, false},
    {"Grass", "S.", 0, Action::RIGHT, 1, 90, false},
    {"Target", "SN", 0, Action::RIGHT, 1, 90, false},
    {"Pad", "So", 0, Action::RIGHT, 1, 90, false},
    {"WaterWithoutSeeds", "S~#", 0, Action::RIGHT, 1, 90, false},
    {"OffTheBoardDown", "S#", 0, Action::DOWN, 0, 180, false},
    {"OffTheBoardLeft", "S#", 0, Action::LEFT, 0, 270, false},
    {"OffTheBoardRight", "#########S", 0, Action::RIGHT, 9, 90, false},
    {"BoulderWithoutSeeds", "SB#", 0, Action::RIGHT, 0, 90, true},
    {"BoulderAgainstBoulder", "SBB#", 3, Action::RIGHT, 0, 90, true},
    {"BoulderAgainstTheEdge", "########SB", 3, Action::RIGHT, 8, 90, true},
    {"BoulderAgainstALog", "SB1", 3, Action::RIGHT, 0, 90, true},
    {"BoulderPushedOntoRock", "SB#", 1, Action::RIGHT, 1, 90, false},
    {"BoulderPushedIntoWater", "SB~", 1, Action::RIGHT, 1, 90, false},
    {"StandingLogWithoutSeeds", "S1#", 0, Action::RIGHT, 0, 90, true},
};

INSTANTIATE_TEST_SUITE_P(Cells, StepIntoTest, ::testing::ValuesIn(StepCases),
                         [](const ::testing::TestParamInfo<StepCase>& p) { return std::string(p.param.name); });

class MoveTest : public GameFixture {};

TEST_F(MoveTest, APushedBoulderLeavesItsCellToTheBird) {
    PlayLevel(Level({"SB.#"}));
    pc().seeds = 1;
    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(1, 0));
    EXPECT_EQ(pc().seeds, 0);
    EXPECT_EQ(Tag(1, 0), "Rock");
    EXPECT_EQ(Tag(2, 0), "Block");
}

class HopSpeedTest : public GameFixture, public ::testing::WithParamInterface<float> {};

TEST_P(HopSpeedTest, TheHopTakesATenthOfASecondOfRealTime) {
    PlayLevel(RockLevel(0, 0));
    scene.SetTimeScale(GetParam());
    Press({Action::RIGHT});
    int frames = 1;
    float furthest = 0;
    while (pc().moving && frames < 100) {
        furthest = std::max(furthest, pc().Object().LocalPosition().x);
        Frames(1);
        ++frames;
    }
    // Six steps of a sixtieth of a second; the frame that starts the hop also ends with a step.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_LE(furthest, 16);
    EXPECT_TRUE(AtCell(1, 0));
    EXPECT_EQ(pc().Object().LocalPosition(), (Vec3{16, 0, 0}));
}

// Game speed 0 stops game time, not the hop.
INSTANTIATE_TEST_SUITE_P(GameSpeeds, HopSpeedTest, ::testing::Values(1.0f, 0.5f, 2.0f, 0.0f));

TEST_F(MoveTest, AResetDuringAHopLeavesTheBirdOnItsStart) {
    PlayLevel(RockLevel(2, 2));
    // The clock runs out two frames into the hop, and the reset puts the bird back at once.
    ASSERT_TRUE(RunUntil([this] { return gm().timerTime * 30 >= 29.96f; }, 60 * 40));
    Press({Action::RIGHT});
    ASSERT_TRUE(pc().moving);
    ASSERT_TRUE(RunUntil([this] { return !gm().playing; }, 10));
    Frames(10);
    EXPECT_TRUE(AtCell(2, 2));
    EXPECT_FALSE(pc().moving);
    EXPECT_EQ(pc().Object().LocalPosition(), (Vec3{32, 0, 32}));
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 30));
    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(3, 2));
    EXPECT_EQ(pc().Object().LocalPosition(), (Vec3{48, 0, 32}));
}

TEST_F(MoveTest, LeavingAFirstVisitedTilePopsItsSeed) {
    PlayLevel(Level({"S.##"}));
    Step(Action::RIGHT);
    EXPECT_TRUE(Grass(1, 0).visited);
    EXPECT_TRUE(Grass(1, 0).seedReady);
    Sounds();
    Step(Action::RIGHT);
    EXPECT_TRUE(Played(Sounds(), "seedPop"));
    EXPECT_FALSE(Grass(1, 0).seedReady);
    EXPECT_TRUE(Grass(1, 0).hasSeed);
    // Only the first leave pops the seed.
    Step(Action::LEFT);
    Step(Action::RIGHT);
    EXPECT_FALSE(Played(Sounds(), "seedPop"));
}

TEST_F(MoveTest, ALevelWithoutSeedsPopsNothing) {
    PlayLevel(Level({"S..#"}, {.header = "hasSeeds: false\n"}));
    Step(Action::RIGHT);
    EXPECT_TRUE(Grass(1, 0).visited);
    EXPECT_FALSE(Grass(1, 0).seedReady);
    Sounds();
    Step(Action::RIGHT);
    EXPECT_FALSE(Played(Sounds(), "seedPop"));
}

TEST_F(MoveTest, LeavingAFirstVisitedTileByADashPopsNothing) {
    PlayLevel(Level({"S.~#"}));
    Step(Action::RIGHT);
    ASSERT_TRUE(Grass(1, 0).seedReady);
    pc().seeds = 2;
    Sounds();
    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(3, 0));
    EXPECT_FALSE(Played(Sounds(), "seedPop"));
    EXPECT_TRUE(Grass(1, 0).seedReady);
}

TEST_F(MoveTest, AnItemOnTheCellAheadIsTakenInTheFrameOfTheStep) {
    PlayLevel(Level({"S##"}, {.pieces = "item 0: id=1 x=1 y=0\n"}));
    ASSERT_TRUE(im().hasItems);
    Press({Action::RIGHT});
    EXPECT_TRUE(pc().moving);
    EXPECT_TRUE(im().lvlItmArray[0].found);
    EXPECT_EQ(pc().seeds, 10);
    EXPECT_EQ(pc().itemsCounter, 1);
}

TEST_F(MoveTest, AHopEndsInARippleExceptOnABridge) {
    PlayLevel(Level({"S###"}));
    const int before = gm().ripplePoolIndex;
    Step(Action::RIGHT);
    EXPECT_NE(gm().ripplePoolIndex, before);

    // The cell ahead made a bridge along x: the bird may enter it along x, and no ripple follows.
    gm().SetTileTag(2, 0, TileKind::LogX);
    const int onRock = gm().ripplePoolIndex;
    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(2, 0));
    EXPECT_TRUE(pc().inside);
    EXPECT_EQ(gm().ripplePoolIndex, onRock);
}

TEST_F(MoveTest, OnceALogHasBeenHitEveryRefusedStepPecks) {
    PlayLevel(Level({"S1"}));
    Sounds();
    Step(Action::DOWN);  // off the board, before any log was hit
    EXPECT_FALSE(Played(Sounds(), "peck"));
    EXPECT_FALSE(pc().pecking);

    Step(Action::RIGHT);  // the log shakes; the bird pecks it
    EXPECT_TRUE(pc().pecking);
    EXPECT_TRUE(Played(Sounds(), "peck"));
    Frames(2);
    EXPECT_EQ(pc().animator->CurrentState(), "Peck");
    ASSERT_TRUE(RunUntil([this] { return pc().animator->CurrentState() != "Peck"; }));

    Step(Action::DOWN);
    EXPECT_TRUE(Played(Sounds(), "peck"));
    EXPECT_TRUE(AtCell(0, 0));
}

}  // namespace
}  // namespace nb
