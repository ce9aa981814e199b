// What reaches the game services: best times as whole milliseconds on the level's own board, and
// achievements under the account's identifiers; the game on the local client keeps its best time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/desktop/LocalServices.h"
#include "scene/GameFixture.h"
#include "scene/StartupFixture.h"

namespace nb::flowtest {
namespace {

class ServicesTest : public GameFixture {};

TEST_F(ServicesTest, ServicesAreSetUpOnceWhenTheGameIsCreated) {
    PlayLevel(Level({"S#N"}));
    EXPECT_EQ(platform.services.initialiseCount, 1);
    EXPECT_EQ(platform.services.activateCount, 1);
}

TEST_F(ServicesTest, ABestTimeGoesToItsLevelsBoardInWholeMilliseconds) {
    struct Case {
        float seconds;
        int level;
        const char* board;  // null: nothing is sent
        int64_t score;
    };
    const Case cases[] = {
        {12.3456f, 0, "leaderboard_level_1_champions", 12345},
        {1.0f, 63, "leaderboard_level_64_champions", 1000},
        {0.0009f, 4, "leaderboard_level_5_champions", 0},
        {29.9999f, 1, "leaderboard_level_2_champions", 29999},
        // No board for these levels.
        {1.0f, 64, nullptr, 0},
        {1.0f, -1, nullptr, 0},
        // Not a time: nothing that does not fit a score is passed on as one.
        {std::numeric_limits<float>::quiet_NaN(), 2, "leaderboard_level_3_champions", 0},
        {-3.0f, 2, "leaderboard_level_3_champions", 0},
    };
    PlayLevel(Level({"S#N"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s on level " << c.level);
        platform.services.scores.clear();
        gm().SubmitTimeToLeaderboard(c.seconds, c.level);
        if (c.board == nullptr) {
            EXPECT_TRUE(platform.services.scores.empty());
            continue;
        }
        ASSERT_EQ(platform.services.scores.size(), 1u);
        EXPECT_EQ(platform.services.scores[0].boardId, c.board);
        EXPECT_EQ(platform.services.scores[0].score, c.score);
    }
}

TEST_F(ServicesTest, AchievementsGoOutUnderTheConfiguredIdentifiers) {
    PlayLevel(Level({"S#N"}));
    for (auto& [name, id] : gm().achievementIds) {
        if (name == "achievement_close_call") id = "CgkIexample";
    }
    gm().ReportAchievement("achievement_close_call");
    gm().ReportAchievement("achievement_centenary");  // default: the name itself
    gm().ReportAchievement("achievement_unknown");    // not configured: passed on as it is
    ASSERT_EQ(platform.services.achievements.size(), 3u);
    EXPECT_EQ(platform.services.achievements[0].achievementId, "CgkIexample");
    EXPECT_EQ(platform.services.achievements[1].achievementId, "achievement_centenary");
    EXPECT_EQ(platform.services.achievements[2].achievementId, "achievement_unknown");
    for (const ProgressReport& r : platform.services.achievements) EXPECT_EQ(r.progress, 100.0);
}

TEST(LocalServicesGameTest, TheGameOnTheLocalClientKeepsItsBestTimeInMilliseconds) {
    startup::StartupFixture game(HeadlessOptions{{}, {}, 1, true});
    game.AddLevels(1);
    game.Start();
    LocalServices& client = *game.platform.localServices();
    EXPECT_TRUE(client.Active());
    game.gm().SubmitTimeToLeaderboard(12.3456f, 0);
    EXPECT_EQ(client.Store().scores.at("leaderboard_level_1_champions"), std::vector<int64_t>{12345});
    // The recorder hears the same.
    ASSERT_EQ(game.platform.services.scores.size(), 1u);
    EXPECT_EQ(game.platform.services.scores[0].score, 12345);
    // Signed out, the level's board signs in first, then shows.
    game.gm().Leaderboard();
    EXPECT_TRUE(client.IsAuthenticated());
    ASSERT_TRUE(client.Screen().has_value());
    EXPECT_EQ(client.Screen()->rows, std::vector<std::string>{"1. Local player  12.345 s"});
    EXPECT_TRUE(game.platform.memoryFiles()->files.count("services.dat"));
    EXPECT_TRUE(game.platform.memoryFiles()->files.count("save.dat"));
}

}  // namespace
}  // namespace nb::flowtest
