// A writer killed in the middle of its saves never leaves a broken save behind: a child process
// saves the progress over and over into a real folder and is killed at a random moment, again and
// again; every time, the save on disk is a whole record that the child wrote.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "persistence/EditorManager.h"
#include "persistence/RecordCodec.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/TempFolder.h"
#include "scene/GameScene.h"

namespace nb {
namespace {

constexpr int Kills = 40;

// The names in the folder other than the save itself.
std::vector<std::string> OtherNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "save.dat") names.push_back(name);
    }
    return names;
}

// The child: saves records whose 64 try counts all hold the same number, one number per save, as
// fast as the game hands them to its writer thread, and says when the first save is on disk.
[[noreturn]] void SaveForever(const std::string& folder, int32_t first, int ready) {
    HeadlessPlatform platform(HeadlessOptions{folder, {}, 1});
    Scene scene(platform.Get());
    const GameRefs refs = BuildGameScene(scene);
    for (int32_t n = first;; ++n) {
        for (LevelInfo& info : refs.gm->playerData.levelInfo) info.tries = n;
        refs.gm->playerData.currentLevel = n % 64;
        refs.ed->SavePlayerData();
        if (n == first) {
            // Saves are written off the frame: the first is on disk once the writer has made it.
            platform.files().Flush();
            const char byte = 1;
            if (::write(ready, &byte, 1) != 1) ::_exit(2);
        }
    }
}

TEST(SaveKillTest, EveryKillLeavesAWholeSaveThatTheWriterWrote) {
    const test::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pause(0, 20000);  // microseconds after the first save

    int caughtMidway = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const int32_t first = kill * 1'000'000 + 1;
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            SaveForever(folder.Path(), first, channel[1]);
        }
        ::close(channel[1]);
        char byte = 0;
        ASSERT_EQ(::read(channel[0], &byte, 1), 1) << "the writer never saved";
        ::close(channel[0]);
        ::usleep(static_cast<useconds_t>(pause(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        const std::string bytes = folder.Read("save.dat");
        Result<PlayerData> data =
            ReadPlayerData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(data.Ok()) << "kill " << kill << ": " << data.ErrorMessage();
        ASSERT_EQ(data->levelInfo.size(), 64u);
        const int32_t n = data->levelInfo[0].tries;
        // Written by this writer, whole: every count the same.
        EXPECT_GE(n, first);
        for (const LevelInfo& info : data->levelInfo) ASSERT_EQ(info.tries, n) << "kill " << kill << ": a torn record";
        EXPECT_EQ(data->currentLevel, n % 64);
        if (n > first) ++caughtMidway;

        // The next start clears what a write killed before its rename left.
        { const HeadlessPlatform next(HeadlessOptions{folder.Path(), {}, 1}); }
        EXPECT_EQ(OtherNames(folder.Path()), std::vector<std::string>{}) << "kill " << kill;
    }
    // Most kills came while the writer was busy saving, not before its second save.
    EXPECT_GT(caughtMidway, Kills / 2);
}

}  // namespace
}  // namespace nb
