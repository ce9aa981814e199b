// The day's board through the whole game: "Daily" on the My levels page makes the board of the
// clock's day off the frame, with the page's line saying so while the frames go on; it is the board
// DailyBoard gives for that day, played to a perfect win by its proof's presses; its progress is
// kept for the day beside the save and its time on that day's leaderboard, with save.dat untouched;
// the same day plays the same board again, and the next day another.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "menus/DailyPlay.h"
#include "menus/MenuPanels.h"
#include "persistence/DailyProgress.h"
#include "scene/StartupFixture.h"
#include "solver/DailyBoard.h"

namespace nb::startup {
namespace {

// 23:59 on 2027-06-15 (UTC): a minute later it is the next day.
constexpr int64_t LateOnTheDay = 1'813'103'940;
constexpr UtcDate TheDay{2027, 6, 15};
constexpr UtcDate TheNextDay{2027, 6, 16};

class DailyPlayTest : public ::testing::Test, public StartupFixture {
protected:
    DailyPlayTest() : StartupFixture(HeadlessOptions{.localServices = true, .utcSeconds = LateOnTheDay}) {}

    void SetUp() override {
        AddLevels(3);
        Start();
        Seconds(0.6f);
        um().ShowMenu(menu::MyLevels);
        Frames(1);
        daily = Panel(menu::MyLevels).GetComponent<DailyPlay>();
        ASSERT_NE(daily, nullptr);
        // The board is made only once the test lets it, so that the test sees it being made.
        Daily().maker = [released = released](const UtcDate& date, const std::atomic<bool>* cancel) {
            while (!*released && !*cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return MakeDailyBoard(date, cancel);
        };
    }
    DailyPlay& Daily() { return *daily; }
    std::string Message() {
        const Text* line = Control(menu::MyLevels, "message").GetComponent<Text>();
        return line != nullptr ? line->text : std::string();
    }
    // Frames until the day's board is in play; the board is made on its own thread, so the frames go
    // on at their pace while real time passes.
    void UntilPlaying() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!gm().inGame && std::chrono::steady_clock::now() < giveUp) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(gm().inGame) << "the board was never made";
        ASSERT_EQ(GameManager::curLevelNum, -1);
    }
    // The proof's presses at the frames it found them for, counted from the frame of the load as the
    // runner counts them, then the win's message and the way back to the page.
    void PlayWith(const std::vector<solver::Press>& presses) {
        static constexpr Action Directions[] = {Action::UP, Action::LEFT, Action::DOWN, Action::RIGHT};
        int frame = 2;
        for (const solver::Press& press : presses) {
            for (; frame < press.frame; ++frame) Frames(1);
            platform.input.PressNextFrame(Directions[press.direction]);
            Frames(1);
            ++frame;
        }
        ASSERT_TRUE(RunUntil([this] { return Panel(menu::MyLevels).ActiveSelf(); }, 60 * 5));
    }
    std::string ProgressFile() {
        const Result<Bytes> bytes =
            platform.files().ReadAll(platform.files().PersistentDataPath() + "/daily-progress.txt");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    DailyPlay* daily = nullptr;
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(DailyPlayTest, TheDaysBoardIsMadeOffTheFramePlayedToAWinAndKeptForItsDayAlone) {
    const PlayerData saveBefore = Saved();
    const DailyBoard expected = MakeDailyBoard(TheDay);
    ASSERT_EQ(expected.verdict.kind, ProofVerdict::Kind::Perfect);

    Press(menu::MyLevels, "top/daily");
    EXPECT_EQ(Message(), DailyPlay::MakingWords);
    EXPECT_TRUE(Daily().Making());
    // The frames go on while it is made, and the line stays.
    const double before = scene.Time().time;
    Frames(30);
    EXPECT_GT(scene.Time().time, before);
    EXPECT_EQ(Message(), DailyPlay::MakingWords);
    EXPECT_FALSE(gm().inGame);

    *released = true;
    UntilPlaying();
    EXPECT_EQ(gm().levelData, expected.level) << "the board DailyBoard gives for the day";
    EXPECT_EQ(gm().levelData.levelName, "Daily 2027-06-15");

    PlayWith(expected.verdict.presses);
    EXPECT_EQ(GameManager::curLevelNum, 0) << "the list's level is back behind the page";
    EXPECT_EQ(Message().rfind("Daily 2027-06-15: Gold, bonus mark, 1 try, best ", 0), 0u) << Message();

    // The day's progress, in its own file, as a later start reads it back.
    EXPECT_EQ(ProgressFile().rfind("nestbound daily 1\n2027-06-15 1 1 ", 0), 0u) << ProgressFile();
    const LevelInfo kept = DailyProgress(platform.files()).Get("2027-06-15");
    EXPECT_TRUE(kept.done);
    EXPECT_TRUE(kept.plus);
    EXPECT_EQ(kept.tries, 1);
    EXPECT_GT(kept.percent, 99.0f);
    EXPECT_GT(kept.bestTime, 0.1f);
    // Its time on that day's leaderboard, and on no level's.
    const ServicesStore& store = platform.localServices()->Store();
    ASSERT_EQ(store.scores.count("leaderboard_daily_2027-06-15"), 1u);
    EXPECT_EQ(store.scores.at("leaderboard_daily_2027-06-15"),
              std::vector<int64_t>{static_cast<int64_t>(kept.bestTime * 1000.0f)});
    EXPECT_EQ(store.scores.size(), 1u);
    // Nothing of the list's progress moved.
    const PlayerData saveAfter = Saved();
    EXPECT_EQ(saveAfter.levelInfo, saveBefore.levelInfo);
    EXPECT_EQ(saveAfter.currentLevel, saveBefore.currentLevel);
    EXPECT_EQ(gm().playerData.levelInfo, saveBefore.levelInfo);

    // The same day, the same board, at once.
    Press(menu::MyLevels, "top/daily");
    EXPECT_FALSE(Daily().Making());
    EXPECT_TRUE(gm().inGame);
    EXPECT_EQ(gm().levelData, expected.level);
    EXPECT_EQ(gm().CurrentLevelInfo()->tries, 1) << "the day's tries go on from the day's own count";

    // Back to the title from the pause panel: the list's level comes back.
    gm().SplashSetup();
    EXPECT_EQ(GameManager::curLevelNum, 0);
    EXPECT_EQ(gm().aside, nullptr);
}

TEST_F(DailyPlayTest, TheNextDayHasAnotherBoardAndItsOwnProgress) {
    *released = true;
    Press(menu::MyLevels, "top/daily");
    UntilPlaying();
    const LevelData first = gm().levelData;
    gm().SplashSetup();
    um().ShowMenu(menu::MyLevels);
    Frames(1);

    platform.app.utcSeconds = LateOnTheDay + 60;
    EXPECT_EQ(Daily().Today(), TheNextDay);
    Press(menu::MyLevels, "top/daily");
    EXPECT_EQ(Message(), DailyPlay::MakingWords) << "a new day's board is made afresh";
    UntilPlaying();
    EXPECT_EQ(gm().levelData, MakeDailyBoard(TheNextDay).level);
    EXPECT_NE(gm().levelData, first);
    EXPECT_EQ(gm().CurrentLevelInfo()->tries, 1);
}

TEST_F(DailyPlayTest, ABoardMadeAfterThePageClosedWaitsForTheNextPress) {
    Press(menu::MyLevels, "top/daily");
    um().ShowMenu(menu::LevelSelect);
    *released = true;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Its page shut, nothing looks at it; back on the page, the board made is kept, not played.
    um().ShowMenu(menu::MyLevels);
    Frames(1);
    while (Daily().Making() && std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(gm().inGame) << "the press was given up when the page closed";
    ASSERT_TRUE(Daily().Board().has_value());
    Press(menu::MyLevels, "top/daily");
    EXPECT_TRUE(gm().inGame);
    EXPECT_EQ(gm().levelData, Daily().Board()->level);
}

}  // namespace
}  // namespace nb::startup
