// The solver on boards small enough to answer by hand: what it finds, what it proves cannot be done,
// and its presses played by the real game through the headless runner.
#include <gtest/gtest.h>

#include <sstream>

#include "../levels/LevelReplay.h"
#include "SolverLevelText.h"
#include "SolverScript.h"
#include "Tool.h"
#include "ToolRun.h"
#include "ToolTestFolder.h"
#include "board/LevelText.h"
#include "solver/Solver.h"

namespace nb {
namespace {

using namespace solver;
using test::LevelText;

constexpr int Up = 0, Left = 1, Down = 2, Right = 3;

LevelData Level(const std::string& text) {
    Result<LevelData> level = ReadLevelText(text);
    EXPECT_TRUE(level.Ok()) << level.ErrorMessage();
    return level.Ok() ? level.Value() : LevelData();
}

SolverBoard Board(const std::string& text) {
    Result<SolverBoard> board = MakeSolverBoard(Level(text));
    EXPECT_TRUE(board.Ok()) << board.ErrorMessage();
    return board.Ok() ? board.Value() : SolverBoard();
}

SolveResult SolveText(const std::string& text, bool perfect, double rate = 4) {
    SolverOptions options;
    options.perfect = perfect;
    options.movesPerSecond = rate;
    return Solve(Board(text), options);
}

// What a solution leans on, read from playing it against the rules.
struct Leans {
    bool dash = false, log = false, push = false, exchange = false, wait = false;
};
Leans WhatItLeansOn(const SolverBoard& board, const std::vector<Press>& presses) {
    Leans leans;
    SolverTiming timing = GameTiming();
    timing.margin = 0;
    const SolverRules rules(board, timing, false);
    SolverState state = rules.Initial();
    int earliest = timing.firstPress;
    for (const Press& press : presses) {
        leans.wait = leans.wait || press.frame > earliest;
        const std::optional<SolverState> at = rules.AdvanceTo(state, press.frame);
        if (!at) break;
        const PressResult result = rules.Press(*at, press.direction);
        const int steps =
            std::abs(CellX(result.state.pos) - CellX(at->pos)) + std::abs(CellY(result.state.pos) - CellY(at->pos));
        leans.dash = leans.dash || steps == 2;
        leans.log = leans.log || result.state.logsFallen != at->logsFallen;
        leans.push = leans.push || result.state.boulderCell != at->boulderCell;
        for (size_t slot = 0; slot < result.state.eggCell.size(); ++slot) {
            leans.exchange = leans.exchange || (at->eggCell[slot] == NoCell && result.state.eggCell[slot] != NoCell);
        }
        state = result.state;
        earliest = std::max(press.frame + timing.gap, result.nextPress);
    }
    return leans;
}

// The presses played by the game itself, from the level's text.
test::LevelReplay PlayInGame(const std::string& text, const std::vector<Press>& presses) {
    const ToolTestFolder folder;
    const std::string level = folder.Write("level.txt", text);
    return test::ReplayAlone(level, WriteRunnerScript(presses, {}), folder.Path(""));
}

void ExpectPerfectInGame(const std::string& text, const SolveResult& result) {
    const test::LevelReplay replay = PlayInGame(text, result.presses);
    EXPECT_EQ(test::PerfectFinishProblems(replay, 0), std::vector<std::string>{}) << text;
}

// A walk: three hops right, the second on the egg, the last into the nest.
const std::string Walk = LevelText({"~S..N~~~~~"}, {"egg 0: x=3 y=1"}, false);

TEST(SolverTest, FindsTheWalkPressByPress) {
    const SolveResult result = SolveText(Walk, true);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.outcome, Outcome::Perfect);
    // The first press two frames after the attempt lets the bird move (frame 14), then one every
    // quarter of a second; the last lands 5 frames on.
    const std::vector<Press> expected{{16, Right}, {31, Right}, {46, Right}};
    ASSERT_EQ(result.presses.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.presses[i].frame, expected[i].frame);
        EXPECT_EQ(result.presses[i].direction, expected[i].direction);
    }
    EXPECT_EQ(result.endFrame, 51);
    EXPECT_DOUBLE_EQ(result.ClockSeconds(TimingFor(SolverOptions{})), 0.65);
    ExpectPerfectInGame(Walk, result);
}

// Boards that need one thing each. Where a second board is given, it takes that thing away (no
// seeds, no log) and has no way through; for the tile that must be reached before it sinks, a
// slower rate does.
struct NeedCase {
    const char* what;
    std::string with;
    std::string without;
    bool Leans::*needs;
    double slowerRate;
};

TEST(SolverTest, FindsWhatOnlyOneMoveMakesPossible) {
    const NeedCase cases[] = {
        // A seed from a second landing on grass, then a dash over the one cell of water.
        {"a dash", LevelText({"~..~~~~~~~", "~S.N~#~~~~"}, {"egg 0: x=5 y=1"}),
         LevelText({"~..~~~~~~~", "~S.N~#~~~~"}, {"egg 0: x=5 y=1"}, false), &Leans::dash, 0},
        // Two cells of water: a log of height 2 felled into a bridge.
        {"a felled log", LevelText({"~.~~~~~~~~", "~S2~~#N~~~"}, {"egg 0: x=5 y=1"}),
         LevelText({"~.~~~~~~~~", "~S#~~#N~~~"}, {"egg 0: x=5 y=1"}), &Leans::log, 0},
        // Egg 1 blocks the only way to egg 0; an exchange carries egg 0 past it, a loop leads home.
        {"an egg exchange",
         LevelText({"~....~~~~~", "~.~~.~~~~~", "SN###~~~~~"}, {"egg 0: x=4 y=1", "egg 1: x=2 y=1"}, false), "",
         &Leans::exchange, 0},
        // A boulder in a junction, pushed into the water so that the way north opens.
        {"a pushed boulder",
         LevelText({"~~~~~#~~~~", "~~~~~.~~~~", "~S..#B~~~~", "~~~~~#~~~~", "~~~~~N~~~~"}, {"egg 0: x=5 y=5"}),
         LevelText({"~~~~~#~~~~", "~~~~~.~~~~", "~S~~#B~~~~", "~~~~~#~~~~", "~~~~~N~~~~"}, {"egg 0: x=5 y=5"}),
         &Leans::push, 0},
        // The pads behind the bird are under water: it waits on the rock for them to come up.
        {"a wait for the pads", LevelText({"~~~~~~.~~~", "~SNooo#~~~", "~~~~~~.~~~"}, {"egg 0: x=6 y=2"}, false), "",
         &Leans::wait, 0},
        // Three grass tiles to the egg and back over them: at 4 moves a second the first still
        // holds on the way back, at 2 it has gone under.
        {"reaching a tile before it sinks", LevelText({"~SN...#~~~"}, {"egg 0: x=6 y=1"}, false), "", nullptr, 2},
    };
    for (const NeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SolveResult found = SolveText(c.with, true);
        ASSERT_EQ(found.status, SolveStatus::Solved);
        EXPECT_EQ(found.outcome, Outcome::Perfect);
        if (c.needs != nullptr) {
            EXPECT_TRUE(WhatItLeansOn(Board(c.with), found.presses).*c.needs);
        }
        if (!c.without.empty()) {
            EXPECT_EQ(SolveText(c.without, true).status, SolveStatus::NoSolution);
        }
        if (c.slowerRate > 0) {
            EXPECT_EQ(SolveText(c.with, true, c.slowerRate).status, SolveStatus::NoSolution);
        }
        ExpectPerfectInGame(c.with, found);
    }
}

// Egg 1 carried while egg 0 still waits on (1, 2): for a perfect finish egg 0 must be taken in an
// exchange, which leaves egg 1 on the cell the bird came from, and carried away by another way.
// Where egg 0's cell has only the one way, the try is given up at once; where a hop or a dash could
// take egg 0 out past the egg left behind, it goes on. A try that may end without the order is
// never given up for it.
TEST(SolverTest, GivesUpAnEggCarriedOutOfTurnOnlyWhenTheNextIsPinned) {
    struct Case {
        const char* what;
        std::string text;
        bool pinned;
    };
    const Case cases[] = {
        {"a dead end with one way", LevelText({"~#~~~~~~~~", "~#S#N~~~~~"}, {"egg 0: x=1 y=2", "egg 1: x=3 y=1"}),
         true},
        {"a second way by a hop", LevelText({"~##~~~~~~~", "~#S#N~~~~~"}, {"egg 0: x=1 y=2", "egg 1: x=3 y=1"}), false},
        {"a second way by a dash", LevelText({"~#~#~~~~~~", "~#S#N~~~~~"}, {"egg 0: x=1 y=2", "egg 1: x=3 y=1"}),
         false},
        {"a second way over the bridge a standing log may lay",
         LevelText({"~#~1~~~~~~", "~#S#N~~~~~"}, {"egg 0: x=1 y=2", "egg 1: x=3 y=1"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SolverBoard board = Board(c.text);
        for (const bool perfect : {true, false}) {
            const SolverRules rules(board, TimingFor(SolverOptions{}), perfect);
            SolverState carrying = rules.Initial();
            carrying.pos = MakeCell(3, 1);
            carrying.held = 1;
            carrying.eggCell[1] = NoCell;
            EXPECT_EQ(rules.MovesStillNeeded(carrying).has_value(), !(perfect && c.pinned)) << "perfect " << perfect;
        }
    }
}

// Boards with no way to do what is asked; some can still be won without the bonus mark.
TEST(SolverTest, AnswersNoSolutionWhenThereIsNone) {
    struct Case {
        const char* what;
        std::string text;
        bool winnable;
    };
    const Case cases[] = {
        {"an island two cells of water away, and no seeds", LevelText({"~S.N~~#~~~"}, {"egg 0: x=6 y=1"}, false),
         false},
        {"a nest behind water", LevelText({"~S.#~~N~~~"}, {"egg 0: x=3 y=1"}, false), false},
        {"eggs in slots 0 and 2: the order cannot hold",
         LevelText({"~S.#.N~~~~"}, {"egg 0: x=2 y=1", "egg 2: x=4 y=1"}, false), true},
        {"grass on an island of its own", LevelText({"~~~~~~.~~~", "~S.#N~~~~~"}, {"egg 0: x=3 y=1"}, false), true},
        {"a log that would fall onto the egg", LevelText({"~S2~#N~~~~", "~.~~~~~~~~"}, {"egg 0: x=4 y=2"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SolveText(c.text, true).status, SolveStatus::NoSolution);
        const SolveResult plain = SolveText(c.text, false);
        EXPECT_EQ(plain.status, c.winnable ? SolveStatus::Solved : SolveStatus::NoSolution);
        if (plain.status != SolveStatus::Solved) continue;
        EXPECT_EQ(plain.outcome, Outcome::Won);
        const test::LevelReplay replay = PlayInGame(c.text, plain.presses);
        ASSERT_EQ(replay.exitCode, 0) << replay.errors;
        EXPECT_EQ(replay.atEnd["labels"]["statusTMP"], "Well Done! :)");
    }
}

TEST(SolverTest, PlaysPressesAsTheGameTakesThem) {
    const SolverBoard board = Board(Walk);
    const Replay perfect = PlayPresses(board, {{16, Right}, {31, Right}, {46, Right}});
    EXPECT_EQ(perfect.outcome, Outcome::Perfect);
    EXPECT_EQ(perfect.endFrame, 51);
    // A press while the bird is still in the air is dropped, as the game drops it.
    const Replay dropped = PlayPresses(board, {{16, Right}, {19, Right}});
    EXPECT_EQ(dropped.outcome, Outcome::Going);
    EXPECT_EQ(dropped.state.pos, MakeCell(2, 1));
    // Down from the start is water, and there are no seeds to dash with.
    EXPECT_EQ(PlayPresses(board, {{16, Down}}).outcome, Outcome::Lost);
    // Standing on a visited tile past its two seconds: it sinks under the bird.
    EXPECT_EQ(PlayPresses(board, {{16, Right}, {16 + 5 + 121 + 1, Right}}).outcome, Outcome::Lost);
}

TEST(SolverTest, ScriptsReadBackToTheirPresses) {
    const std::vector<Press> presses{{13, Up}, {28, Left}, {60, Down}, {61, Right}};
    const std::string script = WriteRunnerScript(presses, {"a comment"});
    EXPECT_TRUE(
        script.starts_with("# a comment\nwait 12\npress UP\nwait 14\npress LEFT\nwait 31\npress DOWN\npress RIGHT\n"));
    Result<std::vector<Press>> read = ReadRunnerScript(script);
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    ASSERT_EQ(read->size(), presses.size());
    for (size_t i = 0; i < presses.size(); ++i) {
        EXPECT_EQ((*read)[i].frame, presses[i].frame);
        EXPECT_EQ((*read)[i].direction, presses[i].direction);
    }
    const std::pair<const char*, const char*> bad[] = {
        {"wait 12\npress JUMP\n", "line 2: expected UP, LEFT, DOWN or RIGHT, found 'JUMP'"},
        {"wait soon\n", "line 1: expected a number of frames"},
        {"press UP LEFT\n", "line 1: expected 'wait N' or 'press DIRECTION'"},
    };
    for (const auto& [text, error] : bad) {
        Result<std::vector<Press>> failed = ReadRunnerScript(text);
        ASSERT_FALSE(failed.Ok()) << text;
        EXPECT_TRUE(failed.ErrorMessage().starts_with(error)) << failed.ErrorMessage();
    }
}

TEST(SolverTest, SolveCommandWritesTheScriptAndAnswersWithItsExitCode) {
    const ToolTestFolder folder;
    const std::string walk = folder.Write("walk.txt", Walk);
    const std::string script = folder.Path("walk-solution.txt");
    const ToolRun solved = Tool({"solve", walk, "--perfect", "--replay", script});
    EXPECT_EQ(solved.code, ExitOk) << solved.err;
    EXPECT_NE(solved.out.find("perfect: 3 moves"), std::string::npos) << solved.out;
    EXPECT_NE(solved.out.find("states searched"), std::string::npos) << solved.out;
    Result<std::vector<Press>> presses = ReadRunnerScript(folder.Read("walk-solution.txt"));
    ASSERT_TRUE(presses.Ok()) << presses.ErrorMessage();
    EXPECT_EQ(presses->size(), 3u);

    const std::string island = folder.Write("island.txt", LevelText({"~S.N~~#~~~"}, {"egg 0: x=6 y=1"}, false));
    const ToolRun none = Tool({"solve", island, "--replay", folder.Path("none.txt")});
    EXPECT_EQ(none.code, 3);
    EXPECT_NE(none.out.find("no solution"), std::string::npos) << none.out;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("none.txt")));

    EXPECT_EQ(Tool({"solve", walk, "--rate", "0"}).code, ExitUsage);
    EXPECT_EQ(Tool({"solve", walk, "--rate", "fast"}).code, ExitUsage);
    EXPECT_EQ(Tool({"solve", walk, "--bogus"}).code, ExitUsage);
    const ToolRun missing = Tool({"solve", folder.Path("missing.dat")});
    EXPECT_EQ(missing.code, ExitFailed);
    EXPECT_TRUE(missing.err.starts_with(folder.Path("missing.dat") + ": ")) << missing.err;
}

TEST(SolverTest, CheckStatsPrintsARowPerLevel) {
    const ToolTestFolder folder;
    folder.Write("L001.txt", Walk);
    folder.Write("L002.txt", LevelText({"~..~~~~~~~", "~S.N~#~~~~"}, {"egg 0: x=5 y=1"}));
    const ToolRun stats = Tool({"check", "--stats", folder.Path("")});
    EXPECT_EQ(stats.code, ExitOk) << stats.err;
    EXPECT_NE(stats.out.find("| 1 | L001 | test | 2 grass, 1 egg | 3 | 0.65 | 29.35 |"), std::string::npos)
        << stats.out;
    EXPECT_NE(stats.out.find("| 2 | L002 | test |"), std::string::npos) << stats.out;
    EXPECT_NE(stats.out.find("dash"), std::string::npos) << stats.out;

    folder.Write("L003.txt", LevelText({"~S.N~~#~~~"}, {"egg 0: x=6 y=1"}, false));
    const ToolRun failing = Tool({"check", "--stats", folder.Path("L003.txt")});
    EXPECT_EQ(failing.code, ExitFailed);
    EXPECT_NE(failing.err.find("no perfect solution"), std::string::npos) << failing.err;
}

}  // namespace
}  // namespace nb
