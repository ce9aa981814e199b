// Review cases for the start-up and the title screen: erasing the progress from the title's own
// options panel comes back to a title that takes input after its short pause.
#include <gtest/gtest.h>

#include <vector>

#include "StartupFixture.h"

namespace nb::startup {
namespace {

TEST_F(StartupTest, ReviewAnEraseFromTheTitleComesBackToAWorkingTitle) {
    AddLevels(3);
    PlayerData data;
    data.currentLevel = 2;
    data.levelInfo[0] = LevelInfo{true, 4, 80, false, 0};
    AddSave(data);
    Start();
    Seconds(0.6f);
    um().ShowMenu(2);
    ASSERT_TRUE(gm().menuOpen);
    // The second press starts the countdown; the first asks to be sure.
    Press(2, "erase");
    Press(2, "erase");
    Seconds(5.05f);
    ASSERT_EQ(ed().eraseButtonTMP->text, "RESET");

    EXPECT_EQ(Menus(), std::vector<int>{1});
    EXPECT_FALSE(gm().menuOpen);
    EXPECT_FALSE(gm().inGame);
    EXPECT_EQ(GameManager::curLevelNum, 0);
    EXPECT_EQ(GameManager::levelData.fileName, "L001");
    EXPECT_EQ(gm().levelTMP->text, "1");
    EXPECT_TRUE(um().rippleCo.Running());
    EXPECT_EQ(Saved().levelInfo[0], LevelInfo{});
    // The title's short pause holds the start, then the game starts on level 1.
    EXPECT_FALSE(ed().readyForInput);
    gm().StartGame();
    EXPECT_FALSE(gm().inGame);
    Seconds(0.55f);
    gm().StartGame();
    EXPECT_TRUE(gm().inGame);
    EXPECT_EQ(Menus(), std::vector<int>{0});
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 30));
    EXPECT_EQ(GameManager::curLevelNum, 0);
}

}  // namespace
}  // namespace nb::startup
