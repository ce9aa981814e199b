// Logs: felled for a seed they lie across the cells ahead as a bridge along the blow; a fall that
// cannot lie there is refused; without a seed the log only shakes; a reset stands it up again, and
// the first step into it after a restart hits it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pieces/LogBehaviour.h"
#include "platform/core/Animator.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

using A = Action;

class LogTest : public GameFixture {
protected:
    LogBehaviour& LogAt(int x, int y) { return Get<LogBehaviour>(*Tile(x, y)); }
};

struct Cell {
    int x, y;
};

struct FallCase {
    const char* name;
    const char* level;
    std::vector<Action> walk;
    Action hit;
    Cell log;
    std::vector<Cell> covered;
    const char* bridge;
    friend void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }
};

class LogFallTest : public LogTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(LogFallTest, AFelledLogBecomesABridgeAlongTheBlow) {
    const FallCase& c = GetParam();
    PlayLevel(c.level);
    Steps(c.walk);
    const int seeds = pc().seeds;
    const int x = pc().x, y = pc().y;
    ASSERT_GT(seeds, 0);
    Sounds();
    Step(c.hit);
    EXPECT_TRUE(Played(Sounds(), "timber"));
    EXPECT_TRUE(LogAt(c.log.x, c.log.y).fallen);
    EXPECT_EQ(Tag(c.log.x, c.log.y), "Rock");
    for (const Cell& cell : c.covered) EXPECT_EQ(Tag(cell.x, cell.y), c.bridge) << cell.x << "," << cell.y;
    EXPECT_EQ(pc().seeds, seeds - 1);
    EXPECT_TRUE(pc().movingParts);
    Press({A::LEFT});  // held: the bird takes no step until the log has landed
    EXPECT_EQ(pc().x, x);
    EXPECT_EQ(pc().y, y);

    Seconds(0.4f);
    EXPECT_TRUE(pc().movingParts);
    Seconds(0.1f);
    EXPECT_FALSE(pc().movingParts) << "the end of the fall gives the bird back";
}

INSTANTIATE_TEST_SUITE_P(Falls, LogFallTest,
                         ::testing::Values(FallCase{"AlongX",
                                                    "board: 6x1\nS#2###\nitem 0: id=0 x=1 y=0\n",
                                                    {A::RIGHT},
                                                    A::RIGHT,
                                                    {2, 0},
                                                    {{3, 0}, {4, 0}},
                                                    "LogX"},
                                           FallCase{"AlongY",
                                                    "board: 1x6\n#\n#\n#\n2\n#\nS\nitem 0: id=0 x=0 y=1\n",
                                                    {A::UP},
                                                    A::UP,
                                                    {0, 2},
                                                    {{0, 3}, {0, 4}},
                                                    "LogY"},
                                           FallCase{"OntoWaterAndTheNest",
                                                    "board: 5x1\nS#3~N\nitem 0: id=0 x=1 y=0\n",
                                                    {A::RIGHT},
                                                    A::RIGHT,
                                                    {2, 0},
                                                    {{3, 0}, {4, 0}, {5, 0}},
                                                    "LogX"}),
                         CaseName());

TEST_F(LogTest, TheBridgeIsWalkedAlongItsAxisAndTheStumpIsRock) {
    PlayLevel("board: 5x1\nS#2~~\nitem 0: id=0 x=1 y=0\n");
    Steps({A::RIGHT, A::RIGHT});
    Seconds(0.6f);
    Steps({A::RIGHT, A::RIGHT, A::RIGHT});
    EXPECT_EQ(pc().x, 4);
    EXPECT_TRUE(pc().inside);
    EXPECT_FALSE(pc().playerDead) << "a bridge over water carries the bird";
}

struct RefusalCase {
    const char* name;
    const char* level;
    std::vector<Action> steps;  // the last one hits the log
    Cell log;
    std::vector<Cell> unchanged;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class LogRefusalTest : public LogTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LogRefusalTest, ALogThatCannotLieThereStaysUp) {
    const RefusalCase& c = GetParam();
    PlayLevel(c.level);
    for (size_t i = 0; i + 1 < c.steps.size(); ++i) {
        Step(c.steps[i]);
        Seconds(0.5f);  // a fall made on the way has landed
    }
    std::vector<std::string> before;
    for (const Cell& cell : c.unchanged) before.push_back(Tag(cell.x, cell.y));
    const int seeds = pc().seeds;
    ASSERT_GT(seeds, 0);
    Sounds();
    Step(c.steps.back());
    Seconds(0.5f);

    const LogBehaviour& log = LogAt(c.log.x, c.log.y);
    EXPECT_FALSE(log.fallen);
    EXPECT_TRUE(log.eggSplatList.empty());
    EXPECT_EQ(Tag(c.log.x, c.log.y), "Log");
    for (size_t i = 0; i < c.unchanged.size(); ++i) EXPECT_EQ(Tag(c.unchanged[i].x, c.unchanged[i].y), before[i]);
    EXPECT_EQ(pc().seeds, seeds) << "a refused fall costs nothing";
    EXPECT_FALSE(pc().movingParts);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_FALSE(Played(sounds, "timber"));
    EXPECT_NE(log.animator->CurrentState(), "Bump") << "a refused fall does not shake the log either";
    EXPECT_EQ(em().eggsLost, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, LogRefusalTest,
    ::testing::Values(
        // Falling down from (0, 1), the trunk would reach below the board; the egg on its first cell stays.
        RefusalCase{"PastTheEdge",
                    "board: 1x4\nS\n#\n2\n#\nitem 0: id=0 x=0 y=2\negg 0: x=0 y=0\n",
                    {A::DOWN, A::DOWN},
                    {0, 1},
                    {{0, 0}}},
        RefusalCase{
            "OntoAPad", "board: 5x1\nS#2#o\nitem 0: id=0 x=1 y=0\n", {A::RIGHT, A::RIGHT}, {2, 0}, {{3, 0}, {4, 0}}},
        RefusalCase{"OntoABoulder", "board: 4x1\nS#1B\nitem 0: id=0 x=1 y=0\n", {A::RIGHT, A::RIGHT}, {2, 0}, {{3, 0}}},
        RefusalCase{"OntoALog", "board: 4x1\nS#11\nitem 0: id=0 x=1 y=0\n", {A::RIGHT, A::RIGHT}, {2, 0}, {{3, 0}}},
        // The first log lies along x over (3, 0); the second, hit from above, would cross it.
        RefusalCase{"AcrossABridge",
                    "board: 4x3\n####\n###1\nS#1#\nitem 0: id=0 x=1 y=0\n",
                    {A::RIGHT, A::RIGHT, A::UP, A::UP, A::RIGHT, A::RIGHT, A::DOWN},
                    {3, 1},
                    {{3, 0}}}),
    CaseName());

TEST_F(LogTest, WithoutSeedsTheLogOnlyShakes) {
    PlayLevel("board: 3x1\nS1#\n");
    ASSERT_EQ(pc().seeds, 0);
    Sounds();
    Step(A::RIGHT);
    const LogBehaviour& log = LogAt(1, 0);
    EXPECT_EQ(log.animator->CurrentState(), "Bump");
    EXPECT_FALSE(log.fallen);
    EXPECT_EQ(Tag(1, 0), "Log");
    EXPECT_EQ(Tag(2, 0), "Rock");
    EXPECT_EQ(pc().x, 0);
    EXPECT_TRUE(Played(Sounds(), "peck"));
    // Shaken toward the blow: its pivot takes the bird's facing.
    EXPECT_EQ(log.basePivot->LocalEulerAngles().y, 90);
}

TEST_F(LogTest, AResetStandsTheLogUpAndItCanFallAgain) {
    PlayLevel("board: 4x1\nS#1#\nitem 0: id=0 x=1 y=0\n");
    Steps({A::RIGHT, A::RIGHT});
    Seconds(1.0f);
    Press({A::A});  // restart
    Seconds(0.3f);
    ASSERT_TRUE(gm().playing);
    EXPECT_EQ(Tag(2, 0), "Log");
    EXPECT_EQ(Tag(3, 0), "Rock");
    EXPECT_FALSE(LogAt(2, 0).fallen);
    EXPECT_EQ(LogAt(2, 0).animator->CurrentState(), "Standing");

    Seconds(1.0f);
    Steps({A::RIGHT, A::RIGHT});
    EXPECT_TRUE(LogAt(2, 0).fallen);
    EXPECT_EQ(Tag(3, 0), "LogX");
}

// A reset that comes while a log is falling (the clock running out does that) stands the log up
// before its fall has ended; the bird must not stay held.
TEST_F(LogTest, AResetDuringTheFallGivesTheBirdBack) {
    PlayLevel("board: 4x1\nS#1#\nitem 0: id=0 x=1 y=0\negg 0: x=3 y=0\n");
    Seconds(1.1f);  // past the restart cool-down
    Steps({A::RIGHT, A::RIGHT});
    ASSERT_TRUE(pc().movingParts);
    Frames(3);
    gm().ResetLevel();
    Seconds(0.6f);
    EXPECT_FALSE(pc().movingParts);
    EXPECT_FALSE(Egg(0).isLost) << "the egg the fall had marked is back in play";
    Step(A::RIGHT);
    EXPECT_EQ(pc().x, 1);
}

struct LogAfterRestartCase {
    const char* name;
    int seeds;
    bool falls;
    friend void PrintTo(const LogAfterRestartCase& c, std::ostream* os) { *os << c.name; }
};

class LogAfterRestartTest : public LogTest, public ::testing::WithParamInterface<LogAfterRestartCase> {};

// The bird fells the log at (1, 0) onto (2, 0), walks onto the bridge and restarts; back on the
// start tile, the log stands again and the first step against it hits it like any other.
TEST_P(LogAfterRestartTest, TheFirstStepIntoALogHitsIt) {
    const LogAfterRestartCase& c = GetParam();
    PlayLevel(Level({"S1~#"}));
    LogBehaviour* const log = Tile(1, 0)->GetComponent<LogBehaviour>();
    ASSERT_NE(log, nullptr);
    ASSERT_NE(log->basePivot, nullptr);
    ASSERT_NE(log->animator, nullptr);
    pc().seeds = 1;
    Step(Action::RIGHT);
    UntilFree();
    ASSERT_EQ(Tag(2, 0), "LogX");
    Steps({Action::RIGHT, Action::RIGHT});
    ASSERT_TRUE(AtCell(2, 0));
    ASSERT_TRUE(pc().inside);

    PastCoolDown();
    Press({Action::A});
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 60));
    ASSERT_TRUE(AtCell(0, 0));
    ASSERT_EQ(Tag(1, 0), "Log");
    pc().seeds = c.seeds;
    log->basePivot->SetLocalEulerAngles({0, 180, 0});
    Sounds();

    Step(Action::RIGHT);
    EXPECT_TRUE(AtCell(0, 0));
    EXPECT_FALSE(pc().inside);
    EXPECT_EQ(log->fallen, c.falls);
    EXPECT_EQ(Tag(1, 0), c.falls ? "Rock" : "Log");
    EXPECT_EQ(log->animator->GetBool("timber"), c.falls);
    EXPECT_NEAR(log->basePivot->LocalEulerAngles().y, 90, 1e-3f) << "the hit turns the log to the blow";
    EXPECT_TRUE(Played(Sounds(), "peck")) << "a log hit from off a bridge pecks";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LogAfterRestartTest,
                         ::testing::Values(LogAfterRestartCase{"WithASeed", 1, true},
                                           LogAfterRestartCase{"WithoutSeeds", 0, false}),
                         CaseName());

}  // namespace
}  // namespace nb
