// The local game-services client: the local player signs in at once, every score is kept per board
// and every unlock with its time in a store file of its own, the store comes back on the next run,
// a store that cannot be read is kept aside, every store it writes reads back, and the screens show
// what the store holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop/LocalServices.h"
#include "platform/headless/MemoryFiles.h"
#include "support/CaptureErrors.h"

namespace nb {
namespace {

class LocalServicesTest : public ::testing::Test {
protected:
    MemoryFiles files;
    int64_t now = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
    LocalServices Client() {
        return LocalServices(files, [this] { return now; });
    }
    std::string StoreText() {
        const Bytes& bytes = files.files.at("services.dat");
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(LocalServicesTest, SignInCompletesOnceAndSucceeds) {
    LocalServices client = Client();
    client.Initialise();
    client.Activate();
    EXPECT_FALSE(client.IsAuthenticated());
    int calls = 0;
    client.Authenticate([&](bool ok) {
        ++calls;
        EXPECT_TRUE(ok);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(client.IsAuthenticated());
}

TEST_F(LocalServicesTest, ScoresAndUnlocksAreKeptInTheStoreAndComeBack) {
    {
        LocalServices client = Client();
        client.Initialise();
        bool stored = false;
        client.ReportScore(12345, "leaderboard_level_1_champions", [&](bool ok) { stored = ok; });
        EXPECT_TRUE(stored);
        client.ReportScore(9000, "leaderboard_level_1_champions", nullptr);
        client.ReportScore(777, "board with spaces %", nullptr);
        client.ReportProgress("achievement_centenary", 100.0, nullptr);
        now += 50;
        // Unlocked already: the first time stays; a report short of 100 unlocks nothing.
        client.ReportProgress("achievement_centenary", 100.0, nullptr);
        client.ReportProgress("achievement_close_call", 40.0, nullptr);
    }
    EXPECT_EQ(StoreText(),
              "nestbound services 1\n"
              "score board%20with%20spaces%20%25 777\n"
              "score leaderboard_level_1_champions 12345\n"
              "score leaderboard_level_1_champions 9000\n"
              "achievement achievement_centenary 1700000000\n");
    LocalServices again = Client();
    again.Initialise();
    EXPECT_EQ(again.Store().scores.at("leaderboard_level_1_champions"), (std::vector<int64_t>{12345, 9000}));
    EXPECT_EQ(again.Store().scores.at("board with spaces %"), std::vector<int64_t>{777});
    EXPECT_EQ(again.Store().unlocked.at("achievement_centenary"), 1'700'000'000);
}

TEST_F(LocalServicesTest, TheScreensShowTheBestTimesAndTheUnlocks) {
    LocalServices client = Client();
    client.Initialise();
    client.ShowLeaderboards();
    EXPECT_EQ(client.Screen()->rows, std::vector<std::string>{"No scores yet"});
    client.ReportScore(12345, "leaderboard_level_10_champions", nullptr);
    client.ReportScore(9001, "leaderboard_level_2_champions", nullptr);
    client.ReportScore(8500, "leaderboard_level_2_champions", nullptr);
    client.ReportProgress("achievement_the_tiny_crown_of_awesomeness", 100.0, nullptr);

    client.ShowLeaderboards();
    EXPECT_EQ(client.Screen()->title, "Leaderboards");
    EXPECT_EQ(client.Screen()->rows, (std::vector<std::string>{"Level 2  8.500 s", "Level 10  12.345 s"}));
    client.ShowLeaderboard("leaderboard_level_2_champions");
    EXPECT_EQ(client.Screen()->kind, "leaderboard");
    EXPECT_EQ(client.Screen()->title, "Level 2");
    EXPECT_EQ(client.Screen()->rows,
              (std::vector<std::string>{"1. Local player  8.500 s", "2. Local player  9.001 s"}));
    client.ShowAchievements();
    EXPECT_EQ(client.Screen()->rows, std::vector<std::string>{"The tiny crown of awesomeness  2023-11-14 22:13 UTC"});
    EXPECT_EQ(client.screensShown.size(), 4u);
    client.CloseScreen();
    EXPECT_FALSE(client.Screen().has_value());
}

TEST_F(LocalServicesTest, SigningInAnswersOnTheScreen) {
    LocalServices client = Client();
    client.Initialise();
    client.Authenticate(nullptr);
    ASSERT_TRUE(client.Screen().has_value());
    EXPECT_EQ(client.Screen()->rows, std::vector<std::string>{"Signed in as Local player"});
    client.CloseScreen();
    client.Authenticate(nullptr);
    EXPECT_EQ(client.Screen()->rows, std::vector<std::string>{"Already signed in as Local player"});
}

TEST(ReadableNameTest, BoardsAndAchievementsReadAsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"leaderboard_level_1_champions", "Level 1"},
        {"leaderboard_level_64_champions", "Level 64"},
        {"achievement_close_call", "Close call"},
        {"leaderboard_level_x_champions", "leaderboard_level_x_champions"},
        {"leaderboard_level__champions", "leaderboard_level__champions"},
        {"achievement_", "achievement_"},
        {"", ""},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(ReadableName(id), name) << id;
}

TEST_F(LocalServicesTest, AStoreThatCannotBeReadIsKeptAsideAndTheClientStartsEmpty) {
    const std::vector<std::string> bad{"",
                                       "something else\n",
                                       "nestbound services 1\nscore a\n",
                                       "nestbound services 1\nscore a b\n",
                                       "nestbound services 1\nscore a 12",
                                       "nestbound services 1\nachievement x 1\nachievement x 2\n",
                                       "nestbound services 1\nscore %zz 1\n"};
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i]);
        files.files["services.dat"] = Bytes(bad[i].begin(), bad[i].end());
        CaptureErrors errors;
        LocalServices client = Client();
        client.Initialise();
        EXPECT_TRUE(client.Store().scores.empty());
        const std::string aside = i == 0 ? "services.dat.unreadable" : "services.dat.unreadable." + std::to_string(i);
        ASSERT_EQ(files.files.count(aside), 1u);
        EXPECT_EQ(files.files.at(aside), Bytes(bad[i].begin(), bad[i].end()));
        EXPECT_NE(errors.Text().find(aside), std::string::npos) << errors.Text();
        files.files.erase("services.dat");
    }
}

TEST_F(LocalServicesTest, AReportBeforeTheSetUpNeverReplacesAStoreUnread) {
    {
        LocalServices first = Client();
        first.ReportScore(500, "b", nullptr);
    }
    LocalServices second = Client();
    second.ReportScore(400, "b", nullptr);
    EXPECT_EQ(second.Store().scores.at("b"), (std::vector<int64_t>{500, 400}));
}

// A store that cannot be looked at or read now keeps its scores: it is neither set aside nor
// written over by the reports of this run.
TEST_F(LocalServicesTest, AStoreThatCannotBeReadNowIsLeftAsItIs) {
    const std::string text = "nestbound services 1\nscore b 500\n";
    for (const bool onLook : {true, false}) {
        for (const int error : {EIO, ENOMEM, EACCES}) {
            SCOPED_TRACE(std::string(onLook ? "look: " : "read: ") + std::strerror(error));
            files.files.clear();
            files.files["services.dat"] = Bytes(text.begin(), text.end());
            if (onLook) {
                files.lookFaults["services.dat"] = {error};
            } else {
                files.readFaults["services.dat"] = {error, error, error};
            }
            CaptureErrors errors;
            LocalServices client = Client();
            client.Initialise();
            bool stored = true;
            client.ReportScore(400, "b", [&](bool ok) { stored = ok; });
            EXPECT_FALSE(stored);
            EXPECT_EQ(StoreText(), text);
            EXPECT_EQ(files.files.size(), 1u);
            EXPECT_NE(errors.Text().find("left as it is"), std::string::npos) << errors.Text();
        }
    }
}

// Each board keeps the times its screen shows, so the store stays far inside what its reader takes
// however many wins are reported; a store that would pass that is never written.
TEST_F(LocalServicesTest, EachBoardKeepsItsBestTimesAndTheStoreNeverOutgrowsItsReader) {
    LocalServices client = Client();
    client.Initialise();
    for (int64_t t = 2000; t > 0; t -= 7) client.ReportScore(t, "b", nullptr);
    client.ReportScore(5000, "b", nullptr);
    const std::vector<int64_t>& kept = client.Store().scores.at("b");
    ASSERT_EQ(kept.size(), LocalServices::BoardRows);
    EXPECT_EQ(kept.back(), 5);  // the best, reported last, among the kept ones in reported order
    EXPECT_EQ(*std::max_element(kept.begin(), kept.end()), 68);
    Result<ServicesStore> back = ReadServicesStore(StoreText());
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(back.Value(), client.Store());

    // A store near the reader's line limit: the report that would pass it is refused, the file kept.
    std::string full = "nestbound services 1\n";
    for (int k = 0; k < 999'999; ++k) full += "achievement a" + std::to_string(k) + " 1\n";
    files.files["services.dat"] = Bytes(full.begin(), full.end());
    CaptureErrors errors;
    LocalServices near = Client();
    near.Initialise();
    ASSERT_EQ(near.Store().unlocked.size(), 999'999u);
    bool stored = true;
    near.ReportScore(100, "new", [&](bool ok) { stored = ok; });
    EXPECT_FALSE(stored);
    EXPECT_EQ(StoreText(), full);
    EXPECT_NE(errors.Text().find("the store is full"), std::string::npos) << errors.Text();
    LocalServices again = Client();
    again.Initialise();
    EXPECT_EQ(again.Store().unlocked.size(), 999'999u);
}

// Every report the client kept comes back on the next run: a store it wrote is always one it can
// read, so nothing is moved aside and no score is lost.
TEST_F(LocalServicesTest, EveryStoreTheClientWritesReadsBack) {
    const std::vector<std::string> ids{"", " ", "leaderboard_level_1_champions", "a b%c"};
    for (const std::string& id : ids) {
        SCOPED_TRACE("id '" + id + "'");
        MemoryFiles disk;  // a store of its own for each identifier
        {
            LocalServices client(disk, [] { return int64_t{5}; });
            client.Initialise();
            client.ReportScore(12345, "leaderboard_level_2_champions", nullptr);
            client.ReportScore(777, id, nullptr);
            client.ReportProgress(id, 100.0, nullptr);
        }
        CaptureErrors errors;
        LocalServices again(disk, [] { return int64_t{6}; });
        again.Initialise();
        EXPECT_EQ(errors.Text(), "");
        EXPECT_FALSE(disk.Exists(again.StorePath() + ".unreadable"));
        ASSERT_EQ(again.Store().scores.count("leaderboard_level_2_champions"), 1u);
        EXPECT_EQ(again.Store().scores.at("leaderboard_level_2_champions"), std::vector<int64_t>{12345});
    }
}

}  // namespace
}  // namespace nb
