// A player's own level from end to end on a real data folder: saved beside a damaged one, listed,
// proved, played by the game from its file, and the finish kept as its progress, which a later
// start of the store still shows; then erased, and the same level pasted back from its code.
#include <gtest/gtest.h>

#include "../levels/LevelReplay.h"
#include "SolverScript.h"
#include "ToolTestFolder.h"
#include "board/BrushTable.h"
#include "board/ShareCode.h"
#include "persistence/MyLevels.h"
#include "platform/desktop/DiskFiles.h"
#include "solver/Prover.h"

namespace nb {
namespace {

// A small level that can be finished perfectly, with its path on row y = 4.
LevelData Walk() {
    LevelData level;
    level.FillTileArray(WaterBrush);
    // The two corners are set singly so that they end as water whatever the fill leaves there.
    level.tileData.At(0, 0) = WaterBrush;
    level.tileData.At(9, 9) = WaterBrush;
    const std::string row = "S..#N";
    for (size_t i = 0; i < row.size(); ++i) {
        // The offset of 2 puts S at x = 2 and N at x = 6. The lookup's result is dereferenced
        // unchecked, so `row` may hold only symbols the brush table knows.
        level.tileData.At(static_cast<int>(i) + 2, 4) = FindBrushBySymbol(row[i])->number;
    }
    // The egg lies at x = 4, y = 4, on the second '.' of the row.
    level.eggData[0] = EggData{0, 4, 4, true};
    level.hasSeeds = false;
    level.levelName = "Garden walk";
    return level;
}

TEST(MyLevelsPlayTest, ALevelIsSavedListedPlayedAndItsProgressKept) {
    const ToolTestFolder folder;
    const std::string data = folder.Path("data");
    // Written before the store is opened, this unreadable file takes slot 1.
    folder.Write("data/mine01.dat", "half a level");
    std::string code;
    {
        // This store and its files live only in this block, so the checks after it rest on what
        // reached the disk.
        DiskFiles files(data);
        MyLevels store(files);
        const Result<int> slot = store.Add(Walk());
        ASSERT_TRUE(slot.Ok()) << slot.ErrorMessage();
        EXPECT_EQ(slot.Value(), 2) << "the damaged file keeps its slot";
        const std::vector<MyLevel> listed = store.List();
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_TRUE(listed[0].Damaged());
        ASSERT_FALSE(listed[1].Damaged()) << listed[1].damage;
        EXPECT_EQ(listed[1].level.levelName, "Garden walk");

        const ProofVerdict verdict = ProveLevel(listed[1].level);
        ASSERT_EQ(verdict.kind, ProofVerdict::Kind::Perfect) << verdict.text;
        const std::filesystem::path work = folder.Path("work");
        std::filesystem::create_directories(work);
        // The game is given the very file the store wrote, while its own output goes to a separate
        // folder.
        const test::LevelReplay replay = test::ReplayAlone(data + "/" + listed[1].fileName + ".dat",
                                                           solver::WriteRunnerScript(verdict.presses, {}), work);
        ASSERT_EQ(test::PerfectFinishProblems(replay, 0), std::vector<std::string>{});

        // Played alone, the level is entry 0 of the game's progress, although its slot in the
        // store is 2.
        const nlohmann::json& info = replay.final["playerData"]["levelInfo"][0];
        const LevelInfo won{.done = info["done"].get<bool>(),
                            .tries = info["tries"].get<int32_t>(),
                            .percent = info["percent"].get<float>(),
                            .plus = info["plus"].get<bool>(),
                            .bestTime = info["bestTime"].get<float>()};
        // The argument is the slot number, not the index 1 that the level has in the list.
        ASSERT_TRUE(store.SetProgress(2, won).Ok());
        // Pending writes must be on disk before the second store opens the same folder.
        files.Flush();
        // The code is taken now because the level is erased before it is pasted back.
        code = EncodeShareCode(listed[1].level).Value();
    }
    DiskFiles files(data);
    MyLevels store(files);
    Result<MyLevel> again = store.Get(2);
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(again->progress.done);
    EXPECT_TRUE(again->progress.plus);
    EXPECT_EQ(again->progress.tries, 1);
    EXPECT_GT(again->progress.bestTime, 0.0f);

    ASSERT_TRUE(store.Erase(2).Ok());
    // The damaged file is the one still listed.
    EXPECT_EQ(store.List().size(), 1u);
    Result<LevelData> pasted = DecodeShareCode(code);
    ASSERT_TRUE(pasted.Ok()) << pasted.ErrorMessage();
    // Slot 1 is still held, so the freed slot 2 is given out again.
    ASSERT_EQ(store.Add(pasted.Value()).Value(), 2);
    EXPECT_EQ(store.Get(2)->level.levelName, "Garden walk");
    // Reusing the slot must not bring back the old finish, so progress equals a default
    // `LevelInfo`.
    EXPECT_EQ(store.Get(2)->progress, LevelInfo{}) << "an erased level's progress went with it";
}

}  // namespace
}  // namespace nb
