// Sign-in and the service's screens as the game asks for them: a screen asked for while signed out
// signs in first and is shown when the sign-in ends, also when it failed; a signed-in player sees
// it at once; the current level's board is its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/StartupFixture.h"
#include "services/GPG.h"
#include "services/GPGSIds.h"

namespace nb::startup {
namespace {

class GPGTest : public StartupTest {
protected:
    void SetUp() override {
        AddLevels(3);
        Start();
    }
    HeadlessServices& Client() { return platform.services; }
};

TEST_F(GPGTest, TheClientIsSetUpOnceAndNobodyIsSignedInUntilAsked) {
    EXPECT_EQ(Client().initialiseCount, 1);
    EXPECT_EQ(Client().activateCount, 1);
    EXPECT_EQ(Client().authenticateCount, 0);
    gm().Signin();
    EXPECT_EQ(Client().authenticateCount, 1);
    EXPECT_TRUE(Client().authenticated);
    EXPECT_TRUE(Client().shown.empty());
}

TEST_F(GPGTest, AScreenAskedForWhileSignedOutSignsInFirstThenShows) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> ask;
        const char* screen;
    };
    const std::vector<Case> cases{
        {"all boards", [](GameManager& gm) { gm.Leaderboards(); }, "leaderboards"},
        {"the level's board", [](GameManager& gm) { gm.Leaderboard(); }, "leaderboard:leaderboard_level_1_champions"},
        {"achievements", [](GameManager& gm) { gm.Achievements(); }, "achievements"},
    };
    for (const bool signInWorks : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (signInWorks ? ", sign-in works" : ", sign-in fails"));
            Client().authenticated = false;
            Client().signInSucceeds = signInWorks;
            Client().shown.clear();
            const int before = Client().authenticateCount;
            c.ask(gm());
            EXPECT_EQ(Client().authenticateCount, before + 1);
            EXPECT_EQ(Client().shown, std::vector<std::string>{c.screen});
            // Signed in now (when it worked): the next ask shows at once.
            if (signInWorks) {
                c.ask(gm());
                EXPECT_EQ(Client().authenticateCount, before + 1);
                EXPECT_EQ(Client().shown.size(), 2u);
            }
        }
    }
}

TEST_F(GPGTest, TheLevelBoardIsTheOneOfTheCurrentLevel) {
    Client().authenticated = true;
    GameManager::curLevelNum = 2;
    gm().Leaderboard();
    EXPECT_EQ(Client().shown, std::vector<std::string>{"leaderboard:leaderboard_level_3_champions"});
}

TEST(GPGSIdsTest, TheDefaultsAreTheReadableNamesInLevelOrder) {
    EXPECT_EQ(GPGSIds::LevelBoards.front(), "leaderboard_level_1_champions");
    EXPECT_EQ(GPGSIds::LevelBoards.back(), "leaderboard_level_64_champions");
    EXPECT_EQ(GPGSIds::achievement_close_call, "achievement_close_call");
    // The game's own board list agrees: entry k + 1 is the board of level index k.
    const std::vector<std::string> boards = GameManager::DefaultLeaderboards();
    ASSERT_EQ(boards.size(), 65u);
    for (size_t k = 0; k < GPGSIds::LevelBoards.size(); ++k) EXPECT_EQ(boards[k + 1], GPGSIds::LevelBoards[k]);
    const auto ids = GameManager::DefaultAchievementIds();
    ASSERT_EQ(ids.size(), GPGSIds::Achievements.size());
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i].second, GPGSIds::Achievements[i]);
}

}  // namespace
}  // namespace nb::startup
