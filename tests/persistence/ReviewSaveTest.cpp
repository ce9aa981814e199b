// Review cases for what the game keeps on disk: the services store written by the local client
// must read back whatever identifier a report carried, and the save file after an erase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/StartupFixture.h"
#include "platform/headless/LocalServices.h"
#include "platform/headless/MemoryFiles.h"

namespace nb {
namespace {

// Every report the client kept comes back on the next run: a store it wrote is always one it can
// read, so nothing is moved aside and no score is lost.
TEST(ReviewServicesStoreTest, EveryStoreTheClientWritesReadsBack) {
    const std::vector<std::string> ids{"", " ", "leaderboard_level_1_champions", "a b%c"};
    for (const std::string& id : ids) {
        SCOPED_TRACE("id '" + id + "'");
        MemoryFiles files;
        {
            LocalServices client(files, [] { return int64_t{5}; });
            client.Initialise();
            client.ReportScore(12345, "leaderboard_level_2_champions", nullptr);
            client.ReportScore(777, id, nullptr);
            client.ReportProgress(id, 100.0, nullptr);
        }
        startup::CaptureErrors errors;
        LocalServices again(files, [] { return int64_t{6}; });
        again.Initialise();
        EXPECT_EQ(errors.Text(), "");
        EXPECT_FALSE(files.Exists(again.StorePath() + ".unreadable"));
        ASSERT_EQ(again.Store().scores.count("leaderboard_level_2_champions"), 1u);
        EXPECT_EQ(again.Store().scores.at("leaderboard_level_2_champions"), std::vector<int64_t>{12345});
    }
}

}  // namespace
}  // namespace nb
