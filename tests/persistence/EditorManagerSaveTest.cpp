// The save file: written whole and safely at its moments, read at start-up, and an unreadable one
// kept aside under a name of its own instead of being written over.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <ostream>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/headless/TempFolder.h"
#include "scene/StartupFixture.h"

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
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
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

PlayerData FiveLevelsDone() {
    PlayerData data;
    for (int k = 0; k < 5; ++k) data.levelInfo[static_cast<size_t>(k)] = LevelInfo{true, 3, 100, true, 9.5f};
    data.currentLevel = 5;
    return data;
}

// A save that cannot be read now (the look at it or every read fails) is no proof of a first start
// nor of damage: it stays as it is, nothing is written over it this run, and the player is told.
TEST_F(SaveFileTest, ASaveThatCannotBeReadNowIsLeftAsItIsAndNeverWrittenOver) {
    struct Case {
        const char* name;
        bool onLook;
        int error;
    };
    const Case cases[] = {
        {"look: EIO", true, EIO},        {"look: ENOMEM", true, ENOMEM}, {"look: EACCES", true, EACCES},
        {"read: EACCES", false, EACCES}, {"read: EIO", false, EIO},      {"read: EMFILE", false, EMFILE},
        {"read: ENOMEM", false, ENOMEM},
    };
    for (const Case& c : cases) {
        StartupFixture game;
        game.AddLevels(2);
        game.AddSave(FiveLevelsDone());
        MemoryFiles& files = *game.platform.memoryFiles();
        const Bytes good = files.files.at("save.dat");
        // Once for a look; for a read, every try fails.
        if (c.onLook) {
            files.lookFaults["save.dat"] = {c.error};
        } else {
            files.readFaults["save.dat"] = {c.error, c.error, c.error};
        }
        CaptureErrors errors;
        game.Start();
        game.gm().playerData.currentLevel = 1;
        game.ed().SavePlayerData();
        EXPECT_EQ(files.files.at("save.dat"), good) << c.name;
        EXPECT_FALSE(files.files.contains("save.dat.unreadable")) << c.name;
        EXPECT_TRUE(game.ed().savesRefused) << c.name;
        EXPECT_NE(errors.Text().find(std::strerror(c.error)), std::string::npos) << c.name << ": " << errors.Text();
        EXPECT_NE(errors.Text().find("left as it is"), std::string::npos) << c.name << ": " << errors.Text();
        EXPECT_TRUE(game.ed().noticeTMP->Object().ActiveInHierarchy()) << c.name;
        EXPECT_EQ(game.ed().noticeTMP->text, "Progress cannot be read now: it is kept, and not saved") << c.name;
    }
}

TEST_F(SaveFileTest, AReadThatFailsOnceIsTriedAgain) {
    for (const int error : {EINTR, EAGAIN, EIO}) {
        StartupFixture game;
        game.AddLevels(2);
        game.AddSave(FiveLevelsDone());
        game.platform.memoryFiles()->readFaults["save.dat"] = {error};
        game.Start();
        EXPECT_EQ(game.gm().playerData, FiveLevelsDone()) << std::strerror(error);
        EXPECT_FALSE(game.ed().savesRefused);
        EXPECT_TRUE(game.ed().saveNotice.empty()) << game.ed().saveNotice;
    }
}

// A count a file can hold but no player reaches: held where the resets' additions cannot overflow.
TEST_F(SaveFileTest, ATryCountAtTheLargestIntIsHeldBackAtReading) {
    AddLevels(1);
    PlayerData data;
    data.levelInfo[0].tries = INT32_MAX;
    data.levelInfo[1].tries = INT32_MIN;
    AddSave(data);
    Start();
    EXPECT_EQ(gm().playerData.levelInfo[1].tries, 0);
    StartGame();
    EXPECT_GT(gm().tries, 1'000'000'000);
    EXPECT_GT(gm().playerData.levelInfo[0].tries, 0);
}

// Saves are written off the frame: the frame hands the newest record over and goes on, the disk
// icon stays until it is written, and a failure told later reaches the player.
TEST_F(SaveFileTest, ASaveOnItsWayKeepsTheIconAndTheNewestRecordIsWhatIsWritten) {
    AddLevels(1);
    Start();
    Seconds(0.6f);
    MemoryFiles& files = *platform.memoryFiles();
    files.holdWrites = true;
    const int before = Writes();
    gm().playerData.currentLevel = 3;
    ed().SavePlayerData();
    gm().playerData.currentLevel = 4;
    ed().SavePlayerData();
    EXPECT_EQ(Writes(), before);
    Seconds(1.0f);
    EXPECT_TRUE(um().diskImage->Enabled());
    files.ReleaseWrites();
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_EQ(Saved().currentLevel, 4);
    Seconds(0.15f);
    EXPECT_FALSE(um().diskImage->Enabled());

    ed().SavePlayerData();
    files.writeFaults["save.dat"] = {ENOSPC};
    CaptureErrors errors;
    files.ReleaseWrites();
    Frames(1);
    EXPECT_NE(errors.Text().find("progress not saved"), std::string::npos) << errors.Text();
    EXPECT_NE(errors.Text().find(std::strerror(ENOSPC)), std::string::npos) << errors.Text();
    EXPECT_EQ(ed().saveNotice, "Progress could not be saved");
    EXPECT_EQ(Saved().currentLevel, 4);
}

// The data folder on the disk, with what a player's folder may hold at the save's names.
class DiskSaveTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::string Save() const { return folder / "save.dat"; }
    std::string Progress() const {
        const Bytes bytes = WritePlayerData(FiveLevelsDone());
        return std::string(bytes.begin(), bytes.end());
    }
    std::unique_ptr<StartupFixture> Game() {
        auto game = std::make_unique<StartupFixture>(HeadlessOptions{folder.Path(), {}, 1});
        game->AddLevels(1);
        return game;
    }
};

// save.dat.unreadable is a folder: the damaged save goes to the next free name, and saving goes on.
TEST_F(DiskSaveTest, AFolderAtTheAsideNameIsStepppedOver) {
    folder.Write("save.dat", "damaged");
    ASSERT_EQ(::mkdir((folder / "save.dat.unreadable").c_str(), 0755), 0);
    auto game = Game();
    CaptureErrors errors;
    game->Start();
    EXPECT_EQ(folder.Read("save.dat.unreadable.1"), "damaged");
    EXPECT_FALSE(game->ed().savesRefused);
    EXPECT_EQ(game->Saved(), PlayerData{});
}

// A link at save.dat, a read-only save or a pipe there: never replaced, never waited on, and said.
TEST_F(DiskSaveTest, ALinkAReadOnlySaveOrAPipeIsNeverReplacedAndSaidSo) {
    struct Case {
        const char* name;
        std::function<void(const test::TempFolder&, const std::string&)> make;
        const char* said;
    };
    const Case cases[] = {
        {"a link to a save",
         [](const test::TempFolder& f, const std::string& progress) {
             f.Write("elsewhere.dat", progress);
             ASSERT_EQ(::symlink((f / "elsewhere.dat").c_str(), (f / "save.dat").c_str()), 0);
         },
         "symbolic link"},
        {"a read-only save",
         [](const test::TempFolder& f, const std::string& progress) {
             f.Write("save.dat", progress);
             ASSERT_EQ(::chmod((f / "save.dat").c_str(), 0444), 0);
         },
         "read-only"},
        {"a pipe",
         [](const test::TempFolder& f, const std::string&) { ASSERT_EQ(::mkfifo((f / "save.dat").c_str(), 0644), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Save());
        std::filesystem::remove(folder / "elsewhere.dat");
        c.make(folder, Progress());
        struct stat before {};
        ASSERT_EQ(::lstat(Save().c_str(), &before), 0);
        auto game = Game();
        CaptureErrors errors;
        game->Start();
        game->gm().playerData.currentLevel = 2;
        game->ed().SavePlayerData();
        // The write is made off the frame; its failure is told in a frame after it.
        game->platform.files().Flush();
        game->Frames(1);
        struct stat after {};
        ASSERT_EQ(::lstat(Save().c_str(), &after), 0) << c.name;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        if (S_ISLNK(before.st_mode)) {
            EXPECT_EQ(folder.Read("elsewhere.dat"), Progress()) << c.name;
        }
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(folder.Read("save.dat"), Progress()) << c.name;
        }
        EXPECT_NE(errors.Text().find(c.said), std::string::npos) << c.name << ": " << errors.Text();
        EXPECT_FALSE(game->ed().saveNotice.empty()) << c.name;
        std::filesystem::remove(Save());
    }
}

}  // namespace
}  // namespace nb::startup
