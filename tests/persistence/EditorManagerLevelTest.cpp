// The level list from the packaged assets and the loading of one level: the list's textual order
// and its top-folder rule, numbers past the end, and files that cannot be played refused exactly
// like a missing one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BrushTable.h"
#include "flow/StartupFixture.h"
#include "platform/core/Haptics.h"
#include "platform/headless/TempFolder.h"

namespace nb::startup {
namespace {

const std::vector<std::string> ListedNames{"L2.dat",     "L10.dat",   "b.dat",    "A.dat",
                                           "sub/L0.dat", "notes.txt", "C.DAT.txt"};
const std::vector<std::string> PlayOrder{"A", "b", "L10", "L2"};

TEST(LevelListTest, InMemoryAssetsGiveTheTextualOrderOfTheTopFolderOnly) {
    StartupFixture game;
    for (const std::string& name : ListedNames) game.platform.memoryAssets()->files[name] = LevelFile();
    game.Start();
    EXPECT_EQ(game.gm().levelFileNames, PlayOrder);
    EXPECT_EQ(GameManager::levelData.fileName, "A");
}

TEST(LevelListTest, AnAssetsFolderGivesTheSameOrder) {
    const test::TempFolder assets;
    const Bytes level = LevelFile();
    for (const std::string& name : ListedNames) assets.Write(name, std::string(level.begin(), level.end()));
    StartupFixture game(HeadlessOptions{{}, assets.Path(), 1});
    game.Start();
    EXPECT_EQ(game.gm().levelFileNames, PlayOrder);
}

TEST(LevelListTest, LevelsPastSixtyFourAreLeftOutAndSaidSo) {
    StartupFixture game;
    CaptureErrors errors;
    game.AddLevels(70);
    game.Start();
    ASSERT_EQ(game.gm().levelFileNames.size(), 64u);
    EXPECT_EQ(game.gm().levelFileNames.back(), "L064");
    EXPECT_NE(errors.Text().find("L065.dat"), std::string::npos) << errors.Text();
    EXPECT_EQ(game.LevelButtonCount(), 64);
}

class LevelLoadTest : public StartupTest {
protected:
    void SetUp() override {
        AddLevels(3);
        Start();
        Seconds(0.6f);
    }
};

TEST_F(LevelLoadTest, LoadingByNumberBuildsTheLevelNamesItAndClosesTheMenus) {
    // A file whose record carries another name: the name it was read under wins.
    Result<LevelData> record = ReadLevelText(SmallLevel("S.N"));
    ASSERT_TRUE(record.Ok());
    record->fileName = "something else";
    platform.memoryAssets()->files["L003.dat"] = WriteLevelData(record.Value());
    um().ShowMenu(3);
    ed().LoadLevelNumber(2);
    EXPECT_EQ(GameManager::curLevelNum, 2);
    EXPECT_EQ(GameManager::levelData.fileName, "L003");
    EXPECT_EQ(gm().levelTMP->text, "3");
    EXPECT_EQ(Menus(), std::vector<int>{1});
    EXPECT_EQ(gm().LiveTag(2, 0), "Target");

    ed().LoadLevelNumber(0);
    EXPECT_EQ(gm().levelTMP->text, "1");
}

TEST_F(LevelLoadTest, ANumberAtOrPastTheEndOnlyPulses) {
    um().ShowMenu(3);
    for (const int number : {3, 4, -1}) {
        platform.haptics.pulses.clear();
        ed().LoadLevelNumber(number);
        EXPECT_EQ(platform.haptics.pulses, std::vector<HapticKind>{HapticKind::Medium}) << number;
        EXPECT_EQ(GameManager::curLevelNum, 0) << number;
        EXPECT_EQ(GameManager::levelData.fileName, "L001") << number;
        EXPECT_EQ(Menus(), std::vector<int>{3}) << number;
    }
}

struct BadLevel {
    const char* name;
    std::function<Bytes()> bytes;  // null: no file at all
    const char* reason;            // a piece of the message
};

LevelData Playable() {
    Result<LevelData> level = ReadLevelText(SmallLevel());
    return level.Ok() ? level.Value() : LevelData();
}

std::vector<BadLevel> BadLevels() {
    return {
        {"Missing", nullptr, "no such asset"},
        {"NotTheFormat",
         [] {
             return Bytes{'L', 'E', 'V', 'E', 'L'};
         },
         "offset"},
        {"AProgressRecord", [] { return WritePlayerData(PlayerData{}); }, "LevelData"},
        {"GridNineByTen",
         [] {
             LevelData level = Playable();
             level.tileData = TileGrid(9, 10);
             return WriteLevelData(level);
         },
         "9 x 10, expected 10 x 10"},
        {"UnknownBrush",
         [] {
             LevelData level = Playable();
             level.tileData.At(3, 4) = 99;
             return WriteLevelData(level);
         },
         "cell (3, 4) holds brush 99"},
        {"NegativeBrush",
         [] {
             LevelData level = Playable();
             level.tileData.At(9, 9) = -1;
             return WriteLevelData(level);
         },
         "cell (9, 9) holds brush -1"},
        {"UnknownItem",
         [] {
             LevelData level = Playable();
             level.itemData[2].itemID = static_cast<int32_t>(ItemTemplates().size());
             return WriteLevelData(level);
         },
         "item entry 2 has itemID"},
        {"ThreeItems",
         [] {
             LevelData level = Playable();
             level.itemData.resize(3);
             return WriteLevelData(level);
         },
         "3 item entries, expected at least 4"},
    };
}

class RefusedLevelTest : public LevelLoadTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(RefusedLevelTest, LeavesTheBoardTheRecordAndTheMenusAsTheyWere) {
    const BadLevel& bad = GetParam();
    if (bad.bytes) {
        platform.memoryAssets()->files["L002.dat"] = bad.bytes();
    } else {
        platform.memoryAssets()->files.erase("L002.dat");
    }
    um().ShowMenu(3);
    GameObject* const tile = gm().tiles[0][0];
    const LevelData before = GameManager::levelData;
    CaptureErrors errors;
    ed().LoadLevelNumber(1);
    Frames(2);

    EXPECT_EQ(GameManager::levelData, before);
    EXPECT_EQ(gm().tiles[0][0], tile);
    EXPECT_FALSE(tile->IsDestroyed());
    EXPECT_EQ(Menus(), std::vector<int>{3});
    EXPECT_EQ(gm().levelTMP->text, "1");
    // The number was taken before the load failed.
    EXPECT_EQ(GameManager::curLevelNum, 1);
    EXPECT_NE(errors.Text().find("L002.dat"), std::string::npos) << errors.Text();
    EXPECT_NE(errors.Text().find(bad.reason), std::string::npos) << errors.Text();
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedLevelTest, ::testing::ValuesIn(BadLevels()),
                         [](const ::testing::TestParamInfo<BadLevel>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace nb::startup
