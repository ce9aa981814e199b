// The save file: written whole and safely at its moments, read at start-up, and an unreadable one
// kept aside under a name of its own instead of being written over.
#include <gtest/gtest.h>

#include <string>

#include "flow/StartupFixture.h"

namespace nb::startup {
namespace {

class SaveFileTest : public StartupTest {
protected:
    int Writes() { return platform.memoryFiles()->writeCount; }
    const Bytes& FileBytes(const std::string& name) { return platform.memoryFiles()->files.at(name); }
    bool HasFile(const std::string& name) { return platform.memoryFiles()->files.count(name) > 0; }
};

TEST_F(SaveFileTest, TheProgressReadAtStartUpIsTheOneOnDiskAndNothingIsWritten) {
    AddLevels(2);
    PlayerData data;
    data.levelInfo[1] = LevelInfo{true, 7, 88.5f, true, 12.25f};
    data.currentLevel = 1;
    data.flipX = true;
    AddSave(data);
    const int before = Writes();
    Start();
    EXPECT_EQ(gm().playerData, data);
    EXPECT_EQ(Writes(), before);
}

struct UnreadableCase {
    const char* name;
    Bytes bytes;
};

Bytes Truncated() {
    Bytes bytes = WritePlayerData(PlayerData{});
    bytes.resize(bytes.size() / 2);
    return bytes;
}

Bytes ShortProgress() {
    PlayerData data;
    data.levelInfo.resize(63);
    return WritePlayerData(data);
}

class UnreadableSaveTest : public SaveFileTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveTest, IsMovedAsideAndTheGameStartsFreshAsIfThereWasNone) {
    AddLevels(1);
    const Bytes bad = GetParam().bytes;
    WriteSave(bad);
    CaptureErrors errors;
    Start();

    // Kept whole under its own name, and said so.
    ASSERT_TRUE(HasFile("save.dat.unreadable"));
    EXPECT_EQ(FileBytes("save.dat.unreadable"), bad);
    EXPECT_NE(errors.Text().find("save.dat could not be read"), std::string::npos) << errors.Text();
    EXPECT_NE(errors.Text().find("save.dat.unreadable"), std::string::npos) << errors.Text();
    // A fresh record, written at once as on a first start.
    EXPECT_EQ(gm().playerData, PlayerData{});
    EXPECT_EQ(Saved(), PlayerData{});
    EXPECT_EQ(Menus(), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSaveTest,
                         ::testing::Values(UnreadableCase{"NotTheFormat", Bytes{'h', 'e', 'l', 'l', 'o'}},
                                           UnreadableCase{"Empty", Bytes{}}, UnreadableCase{"Truncated", Truncated()},
                                           UnreadableCase{"ALevelNotAProgress", LevelFile()},
                                           UnreadableCase{"SixtyThreeLevels", ShortProgress()}),
                         [](const ::testing::TestParamInfo<UnreadableCase>& c) { return std::string(c.param.name); });

TEST_F(SaveFileTest, AnEarlierUnreadableSaveIsNeverReplaced) {
    AddLevels(1);
    platform.memoryFiles()->files["save.dat.unreadable"] = Bytes{'o', 'n', 'e'};
    platform.memoryFiles()->files["save.dat.unreadable.1"] = Bytes{'t', 'w', 'o'};
    WriteSave(Bytes{'t', 'h', 'r', 'e', 'e'});
    CaptureErrors errors;
    Start();
    EXPECT_EQ(FileBytes("save.dat.unreadable"), (Bytes{'o', 'n', 'e'}));
    EXPECT_EQ(FileBytes("save.dat.unreadable.1"), (Bytes{'t', 'w', 'o'}));
    EXPECT_EQ(FileBytes("save.dat.unreadable.2"), (Bytes{'t', 'h', 'r', 'e', 'e'}));
    EXPECT_NE(errors.Text().find("save.dat.unreadable.2"), std::string::npos) << errors.Text();
}

TEST_F(SaveFileTest, AnUnreadableSaveThatCannotBeMovedIsNeverWrittenOver) {
    AddLevels(1);
    const Bytes bad{'b', 'a', 'd'};
    WriteSave(bad);
    platform.memoryFiles()->failWrites = true;  // the rename fails too
    CaptureErrors errors;
    Start();
    platform.memoryFiles()->failWrites = false;
    gm().playerData.currentLevel = 1;
    ed().SavePlayerData();
    EXPECT_EQ(FileBytes("save.dat"), bad);
    EXPECT_NE(errors.Text().find("saves nothing"), std::string::npos) << errors.Text();
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheSaveOnDiskAndSaysSo) {
    AddLevels(1);
    Start();
    const Bytes before = FileBytes("save.dat");
    gm().playerData.currentLevel = 9;
    platform.memoryFiles()->failWrites = true;
    CaptureErrors errors;
    ed().SavePlayerData();
    EXPECT_EQ(FileBytes("save.dat"), before);
    EXPECT_NE(errors.Text().find("progress not saved"), std::string::npos) << errors.Text();
}

TEST_F(SaveFileTest, TheDiskIconShowsForEachWriteAndGoesHalfASecondAfterTheFirst) {
    AddLevels(1);
    Start();
    Seconds(0.6f);
    ASSERT_FALSE(um().diskImage->Enabled());
    ed().SavePlayerData();
    EXPECT_TRUE(um().diskImage->Enabled());
    Seconds(0.3f);
    ed().SavePlayerData();
    Seconds(0.25f);
    // 0.55 s after the first write: its hide has run, though the second write was 0.25 s ago.
    EXPECT_FALSE(um().diskImage->Enabled());
}

TEST_F(SaveFileTest, ClosingTheMenusAfterTheOptionsWritesTheSaveButStartTwiceDoesNot) {
    AddLevels(2);
    Start();
    StartGame();
    const int before = Writes();

    // "Start" opens the options and pauses; the second closes them and resumes, without a write.
    platform.input.PressNextFrame(Action::Start);
    Frames(1);
    EXPECT_EQ(Menus(), std::vector<int>{2});
    EXPECT_TRUE(gm().menuOpen);
    EXPECT_FALSE(gm().playing);
    um().sliderVolume->SetValue(2);
    platform.input.PressNextFrame(Action::Start);
    Frames(1);
    EXPECT_EQ(Menus(), std::vector<int>{0});
    EXPECT_FALSE(gm().menuOpen);
    EXPECT_TRUE(gm().playing);
    EXPECT_EQ(Writes(), before);

    // Closing with the default panel while the options were the last panel opened writes it.
    um().ShowMenu(2);
    um().CloseMenus(true);
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_FLOAT_EQ(Saved().volumeSliderPosition, 2);
    // So does every level load while that holds.
    ed().LoadLevelNumber(1);
    EXPECT_EQ(Writes(), before + 2);
}

TEST_F(SaveFileTest, QuittingSavesThenQuitsTwoSecondsLater) {
    AddLevels(1);
    Start();
    gm().playerData.levelInfo[0].tries = 4;
    const int before = Writes();
    um().QuitToDesktop();
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_EQ(Saved().levelInfo[0].tries, 4);
    Seconds(1.9f);
    EXPECT_FALSE(platform.app.quitRequested);
    Seconds(0.15f);
    EXPECT_TRUE(platform.app.quitRequested);
}

TEST_F(SaveFileTest, AWinIsInTheFileBeforeTheNextLevelLoads) {
    AddLevels(2);
    platform.memoryAssets()->files["L001.dat"] = LevelFile("SN");
    Start();
    StartGame();
    GameManager::levelData.eggData.clear();
    gm().percent = 100;
    gm().NextLevel();
    EXPECT_TRUE(Saved().levelInfo[0].done);
    EXPECT_EQ(Saved().currentLevel, 1);
    EXPECT_EQ(GameManager::levelData.fileName, "L002");
}

}  // namespace
}  // namespace nb::startup
