// The level list from the packaged assets and the loading of one level: the list's textual order
// and its top-folder rule, numbers past the end, and files that cannot be played refused exactly
// like a missing one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/BrushTable.h"
#include "platform/core/Haptics.h"
#include "platform/headless/TempFolder.h"
#include "scene/StartupFixture.h"

#include <sys/stat.h>
#include <unistd.h>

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
    friend void PrintTo(const BadLevel& c, std::ostream* os) { *os << c.name; }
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
         "cell (3, 4) has brush 99"},
        {"NegativeBrush",
         [] {
             LevelData level = Playable();
             level.tileData.At(9, 9) = -1;
             return WriteLevelData(level);
         },
         "cell (9, 9) has brush -1"},
        {"UnknownItem",
         [] {
             LevelData level = Playable();
             level.itemData[2].itemID = static_cast<int32_t>(ItemTemplates().size());
             return WriteLevelData(level);
         },
         "item 2 has itemID"},
        {"ThreeItems",
         [] {
             LevelData level = Playable();
             level.itemData.resize(3);
             return WriteLevelData(level);
         },
         "itemData has 3 entries, the game needs at least 4"},
        // What the tool's check refuses, the game refuses too: a board that cannot be won or
        // started, and values a mirrored board cannot subtract from.
        {"AnActiveEggOffTheBoard",
         [] {
             LevelData level = Playable();
             level.eggData[1] = EggData{.matID = 1, .x = 10, .y = 3, .active = true};
             return WriteLevelData(level);
         },
         "egg 1 is active but at (10, 3), off the 10 x 10 board"},
        {"NoStart",
         [] {
             LevelData level = Playable();
             for (int32_t& cell : level.tileData.cells) cell = cell == StartBrush ? 0 : cell;
             return WriteLevelData(level);
         },
         "no Start tile"},
        {"CamNudgeXAtTheLeastInt",
         [] {
             LevelData level = Playable();
             level.camNudgeX = INT32_MIN;
             return WriteLevelData(level);
         },
         "camNudgeX is -2147483648"},
        {"StartRotAtTheLeastInt",
         [] {
             LevelData level = Playable();
             level.startRot = INT32_MIN;
             return WriteLevelData(level);
         },
         "startRot is -2147483648"},
        {"AnIdleEggAtTheLeastInt",
         [] {
             LevelData level = Playable();
             level.eggData[2].x = INT32_MIN;
             return WriteLevelData(level);
         },
         "egg 2 is at (-2147483648, "},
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
    GameObject* const tile = gm().board.tiles.At(0, 0);
    const LevelData before = GameManager::levelData;
    CaptureErrors errors;
    ed().LoadLevelNumber(1);
    Frames(2);

    EXPECT_EQ(GameManager::levelData, before);
    EXPECT_EQ(gm().board.tiles.At(0, 0), tile);
    EXPECT_FALSE(tile->IsDestroyed());
    EXPECT_EQ(Menus(), std::vector<int>{3});
    EXPECT_EQ(gm().levelTMP->text, "1");
    // The number stays with the board in play, and the player reads why nothing changed.
    EXPECT_EQ(GameManager::curLevelNum, 0);
    EXPECT_EQ(ed().levelNotice, "Level 2 could not be loaded");
    EXPECT_NE(errors.Text().find("L002.dat"), std::string::npos) << errors.Text();
    EXPECT_NE(errors.Text().find(bad.reason), std::string::npos) << errors.Text();
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedLevelTest, ::testing::ValuesIn(BadLevels()),
                         [](const ::testing::TestParamInfo<BadLevel>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace nb::startup

namespace nb::startup {
namespace {

// A level that cannot be loaded is never played under another's number: winning the board in play
// afterwards credits that board's own level.
TEST_F(LevelLoadTest, AWinAfterARefusedPickCreditsTheBoardThatWasPlayed) {
    platform.memoryAssets()->files["L002.dat"] = Bytes{'b', 'a', 'd'};
    CaptureErrors errors;
    ed().LoadLevelNumber(1);
    ASSERT_EQ(GameManager::curLevelNum, 0);
    gm().NextLevel();
    EXPECT_TRUE(gm().playerData.levelInfo[0].done);
    EXPECT_FALSE(gm().playerData.levelInfo[1].done);
}

// The level the game starts on, or moves on to after a win, cannot be loaded: the next one that
// loads is played, and the title says so.
TEST(UnloadableLevelTest, TheGameGoesOnToTheNextLevelThatLoadsAndSaysSo) {
    struct Case {
        const char* name;
        int currentLevel;
        std::vector<int> broken;  // level indices
        int played;
    };
    const Case cases[] = {
        {"the first of three", 0, {0}, 1},
        {"two in a row", 0, {0, 1}, 2},
        {"the last: the list starts again", 2, {2}, 0},
    };
    for (const Case& c : cases) {
        StartupFixture game;
        game.AddLevels(3);
        for (const int k : c.broken) {
            game.platform.memoryAssets()->files["L00" + std::to_string(k + 1) + ".dat"] = Bytes{'x'};
        }
        PlayerData data;
        data.currentLevel = c.currentLevel;
        game.AddSave(data);
        CaptureErrors errors;
        game.Start();
        EXPECT_EQ(GameManager::curLevelNum, c.played) << c.name;
        EXPECT_TRUE(game.ed().boardReady) << c.name;
        ASSERT_NE(game.ed().noticeTMP, nullptr);
        EXPECT_TRUE(game.ed().noticeTMP->Object().ActiveInHierarchy()) << c.name;
        EXPECT_EQ(game.ed().noticeTMP->text, "Level " + std::to_string(c.currentLevel + 1) +
                                                 " could not be loaded: playing Level " + std::to_string(c.played + 1))
            << c.name;
        EXPECT_NE(errors.Text().find("L00" + std::to_string(c.currentLevel + 1) + ".dat not loaded"), std::string::npos)
            << errors.Text();
        game.StartGame();
        EXPECT_TRUE(game.gm().playing) << c.name;
        // The notice is for the menus: play shows none.
        EXPECT_FALSE(game.ed().noticeTMP->Object().ActiveInHierarchy()) << c.name;
    }
}

TEST(UnloadableLevelTest, WithNoLevelThatLoadsTheGameDoesNotBegin) {
    StartupFixture game;
    game.AddLevels(2);
    for (auto& [name, bytes] : game.platform.memoryAssets()->files) bytes = Bytes{'x'};
    CaptureErrors errors;
    game.Start();
    EXPECT_FALSE(game.ed().boardReady);
    EXPECT_EQ(game.ed().noticeTMP->text, "No level could be loaded");
    game.Seconds(0.6f);
    game.gm().StartGame();
    EXPECT_FALSE(game.gm().inGame);
    EXPECT_EQ(game.Menus(), std::vector<int>{1});
}

// Names are bytes on the disk: one that is not UTF-8 cannot be shown or written as text, so it is
// left out of the list, with a line that shows its bytes.
TEST(LevelListTest, ANameThatIsNotUtf8IsLeftOutAndSaidSo) {
    const test::TempFolder assets;
    const Bytes level = LevelFile();
    for (const char* name : {"A.dat", "B\xff\xfe.dat", "C.dat"})
        assets.Write(name, std::string(level.begin(), level.end()));
    StartupFixture game(HeadlessOptions{{}, assets.Path(), 1});
    CaptureErrors errors;
    game.Start();
    EXPECT_EQ(game.gm().levelFileNames, (std::vector<std::string>{"A", "C"}));
    EXPECT_NE(errors.Text().find("B\\xFF\\xFE.dat is left out"), std::string::npos) << errors.Text();
}

// A listed level replaced by a pipe (or a link to one) while the game runs is refused at once,
// never waited on.
TEST(LevelListTest, ALevelReplacedByAPipeIsRefusedWithoutWaiting) {
    const test::TempFolder assets;
    const Bytes level = LevelFile();
    for (const char* name : {"A.dat", "B.dat", "C.dat"}) assets.Write(name, std::string(level.begin(), level.end()));
    StartupFixture game(HeadlessOptions{{}, assets.Path(), 1});
    game.Start();
    ASSERT_EQ(game.gm().levelFileNames.size(), 3u);
    ASSERT_EQ(::unlink((assets / "B.dat").c_str()), 0);
    ASSERT_EQ(::mkfifo((assets / "B.dat").c_str(), 0644), 0);
    ASSERT_EQ(::unlink((assets / "C.dat").c_str()), 0);
    ASSERT_EQ(::symlink((assets / "B.dat").c_str(), (assets / "C.dat").c_str()), 0);
    CaptureErrors errors;
    game.ed().LoadLevelNumber(1);
    game.ed().LoadLevelNumber(2);
    EXPECT_EQ(GameManager::curLevelNum, 0);
    EXPECT_NE(errors.Text().find("B.dat not loaded: cannot read"), std::string::npos) << errors.Text();
    EXPECT_NE(errors.Text().find("not a regular file"), std::string::npos) << errors.Text();
    EXPECT_NE(errors.Text().find("C.dat not loaded"), std::string::npos) << errors.Text();
}

}  // namespace
}  // namespace nb::startup
