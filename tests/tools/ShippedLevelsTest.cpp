// The level sources that ship: each reads, passes every check for play, and names itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ToolFiles.h"
#include "board/LevelCheck.h"
#include "board/LevelText.h"

namespace nb {
namespace {

const std::string LevelSourceFolder = NB_SOURCE_DIR "/levels";

std::vector<std::string> LevelSources() {
    Result<std::vector<std::string>> sources = ListLevelFolder(LevelSourceFolder);
    return sources ? sources.Value() : std::vector<std::string>{};
}

TEST(ShippedLevelsTest, EverySourceReadsAndIsFitForPlay) {
    const std::vector<std::string> sources = LevelSources();
    ASSERT_FALSE(sources.empty()) << "no level sources in " << LevelSourceFolder;
    ASSERT_LE(sources.size(), 64u) << "the save file keeps progress for 64 levels";
    for (const std::string& path : sources) {
        Result<std::string> text = ReadTextFile(path);
        ASSERT_TRUE(text.Ok()) << path << ": " << text.ErrorMessage();
        Result<LevelData> level = ReadLevelText(text.Value());
        ASSERT_TRUE(level.Ok()) << path << ": " << level.ErrorMessage();
        EXPECT_EQ(CheckLevel(level.Value()), std::vector<std::string>{}) << path;
        // The loader replaces fileName, but a level dumped on its own should still say which it is.
        EXPECT_EQ(level->fileName, std::filesystem::path(path).stem().string()) << path;
        EXPECT_NE(level->levelName, LevelData().levelName) << path << " keeps the blank level's name";
        EXPECT_NE(level->author, LevelData().author) << path << " keeps the blank level's author";
    }
}

// Zero-padded numbers, so that the game's order (by name, letter case folded) is the play order.
TEST(ShippedLevelsTest, NamesAreNumberedInPlayOrder) {
    const std::vector<std::string> sources = LevelSources();
    for (size_t i = 0; i < sources.size(); ++i) {
        std::string expected = std::to_string(i + 1);
        expected = "L" + std::string(3 - std::min<size_t>(expected.size(), 3), '0') + expected + ".txt";
        EXPECT_EQ(std::filesystem::path(sources[i]).filename().string(), expected);
    }
}

}  // namespace
}  // namespace nb
