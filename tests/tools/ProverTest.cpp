// Proving a level as the game does it: levels edited from the blank one get their verdict, the
// solution behind each verdict is played by the game itself and ends as the verdict says, and a
// proof can be stopped, on the caller's thread and on the worker's.
#include "solver/Prover.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "../levels/LevelReplay.h"
#include "SolverScript.h"
#include "ToolTestFolder.h"
#include "board/BrushTable.h"
#include "board/LevelText.h"

namespace nb {
namespace {

// The blank level an editor starts from, made all water, then painted: `row` along y = 5 from x = 1.
LevelData Painted(std::string_view row, std::initializer_list<std::pair<int, int>> eggs, bool seeds = false) {
    LevelData level;
    level.FillTileArray(WaterBrush);
    level.tileData.At(0, 0) = WaterBrush;
    level.tileData.At(9, 9) = WaterBrush;
    for (size_t i = 0; i < row.size(); ++i) {
        level.tileData.At(static_cast<int>(i) + 1, 5) = FindBrushBySymbol(row[i])->number;
    }
    size_t slot = 0;
    for (const auto& [x, y] : eggs) level.eggData[slot++] = EggData{static_cast<int32_t>(slot), x, y, true};
    level.hasSeeds = seeds;
    return level;
}

test::LevelReplay PlayInGame(const LevelData& level, const std::vector<solver::Press>& presses) {
    const ToolTestFolder folder;
    const std::string path = folder.Write("level.txt", WriteLevelText(level));
    return test::ReplayAlone(path, solver::WriteRunnerScript(presses, {}), folder.Path(""));
}

TEST(ProverTest, EditedLevelsGetTheirVerdictAndTheGameAgrees) {
    const struct {
        const char* what;
        LevelData level;
        ProofVerdict::Kind kind;
        std::string text;
    } cases[] = {
        {"a walk over grass to the nest", Painted("S..#N", {{3, 5}}), ProofVerdict::Kind::Perfect,
         "perfect in 4 moves, par 0.90 s"},
        {"a grass tile on an island of its own",
         [] {
             LevelData level = Painted("S.#N", {{2, 5}});
             level.tileData.At(2, 7) = GrassBrush;
             return level;
         }(),
         ProofVerdict::Kind::Winnable, "winnable"},
        {"the blank level with an egg: the start is cut off by the moat",
         [] {
             LevelData level;
             level.eggData[0].active = true;
             return level;
         }(),
         ProofVerdict::Kind::NoSolution, "no solution found"},
        {"a nest behind two cells of water", Painted("S.#~~N", {{2, 5}}), ProofVerdict::Kind::NoSolution,
         "no solution found"},
        {"no start", Painted("..#N", {{2, 5}}), ProofVerdict::Kind::Unplayable, "this board cannot be played"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProofVerdict verdict = ProveLevel(c.level);
        EXPECT_EQ(verdict.kind, c.kind);
        EXPECT_EQ(verdict.text, c.text);
        if (verdict.kind != ProofVerdict::Kind::Perfect && verdict.kind != ProofVerdict::Kind::Winnable) continue;
        EXPECT_EQ(verdict.moves, static_cast<int>(verdict.presses.size()));
        const test::LevelReplay replay = PlayInGame(c.level, verdict.presses);
        ASSERT_EQ(replay.exitCode, 0) << replay.errors;
        if (verdict.kind == ProofVerdict::Kind::Winnable) {
            EXPECT_EQ(replay.atEnd["labels"]["statusTMP"], "Well Done! :)");
            continue;
        }
        EXPECT_EQ(test::PerfectFinishProblems(replay, 0), std::vector<std::string>{});
        // The par is the clock's reading at the last delivery.
        EXPECT_NEAR(replay.atEnd["gm"]["timerTime"].get<double>() * 30.0, verdict.par, 1.0 / 60.0 + 1e-6);
    }
}

// Four eggs on an open field of grass: far more states than a test waits for.
LevelData OpenField() {
    LevelData level;
    level.tileData.At(1, 1) = StartBrush;
    level.tileData.At(8, 8) = TargetBrush;
    level.tileData.At(0, 0) = WaterBrush;
    level.tileData.At(9, 9) = WaterBrush;
    const std::pair<int, int> eggs[] = {{8, 1}, {1, 8}, {5, 5}, {3, 2}};
    for (int32_t i = 0; i < 4; ++i) level.eggData[static_cast<size_t>(i)] = {i, eggs[i].first, eggs[i].second, true};
    return level;
}

TEST(ProverTest, AProofAskedToStopStops) {
    const std::atomic<bool> stop{true};
    std::atomic<uint64_t> searched{0};
    const ProofVerdict verdict = ProveLevel(OpenField(), {}, &stop, &searched);
    EXPECT_EQ(verdict.kind, ProofVerdict::Kind::Cancelled);
    EXPECT_EQ(verdict.text, "stopped");
    EXPECT_LE(verdict.statesSearched, 1024u) << "a search looks at the request every 1024 states";
    EXPECT_EQ(searched.load(), verdict.statesSearched);
}

TEST(ProverTest, TheWorkerProvesOffTheCallersThreadAndCanBeCancelled) {
    Prover prover(ProofOptions{.movesPerSecond = 4, .maxStates = 1'000'000'000});
    EXPECT_FALSE(prover.Verdict().has_value());
    EXPECT_EQ(prover.Progress(), 0.0f);

    prover.Start(Painted("S..#N", {{3, 5}}));
    while (prover.Running()) std::this_thread::yield();
    ASSERT_TRUE(prover.Verdict().has_value());
    EXPECT_EQ(prover.Verdict()->text, "perfect in 4 moves, par 0.90 s");
    EXPECT_EQ(prover.Progress(), 1.0f);

    prover.Start(OpenField());
    EXPECT_FALSE(prover.Verdict().has_value()) << "the last verdict goes when a new proof starts";
    while (prover.Progress() == 0.0f) std::this_thread::yield();
    prover.Cancel();
    while (prover.Running()) std::this_thread::yield();
    ASSERT_TRUE(prover.Verdict().has_value());
    EXPECT_EQ(prover.Verdict()->kind, ProofVerdict::Kind::Cancelled);

    prover.Start(OpenField());  // left running: the prover's end stops it
}

}  // namespace
}  // namespace nb
