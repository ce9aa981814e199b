// Review cases for the menus: what closing the menus gives back to play while a level is loading,
// and the level select's press during a game.
#include <gtest/gtest.h>

#include <vector>

#include "flow/StartupFixture.h"

namespace nb::startup {
namespace {

class ReviewMenusTest : public StartupTest {
protected:
    void SetUp() override {
        AddLevels(3);
        PlayerData data;
        data.currentLevel = 2;
        AddSave(data);
        Start();
        StartGame();
    }
};

// A level loaded during a game closes the menus, which would give play back at once; the bird
// still takes no commands until the new level's first attempt begins 0.2 s later.
TEST_F(ReviewMenusTest, ALevelPickedDuringAGameGivesNoPlayBeforeItsFirstAttempt) {
    struct Case {
        const char* how;
        void (*load)(ReviewMenusTest&);
    };
    const std::vector<Case> cases{
        {"level button",
         [](ReviewMenusTest& t) {
             t.um().ShowMenu(3);
             ASSERT_EQ(t.Menus(), std::vector<int>{3});
             Get<Button>(t.LevelButton(1)).Press();
         }},
        {"LoadLevelNumber", [](ReviewMenusTest& t) { t.um().LoadLevelNumber(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.load(*this);
        EXPECT_EQ(Menus(), std::vector<int>{0});
        EXPECT_FALSE(gm().menuOpen);
        EXPECT_FALSE(gm().playing) << "play given back before the attempt began";
        // A step pressed now is not taken.
        const int x = pc().x;
        const int y = pc().y;
        platform.input.PressNextFrame(Action::RIGHT);
        Frames(1);
        EXPECT_FALSE(pc().moving);
        EXPECT_EQ(pc().x, x);
        EXPECT_EQ(pc().y, y);
        // The attempt begins by itself and play comes back with the clock.
        ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 30));
    }
}

// On the title screen the same load leaves play off, and the title is the panel on show.
TEST_F(ReviewMenusTest, ALevelPickedOnTheTitleStaysBehindTheTitle) {
    StartupFixture title;
    title.AddLevels(3);
    PlayerData data;
    data.currentLevel = 2;
    title.AddSave(data);
    title.Start();
    title.Seconds(0.6f);
    title.um().ShowMenu(3);
    Get<Button>(title.LevelButton(2)).Press();
    EXPECT_EQ(title.Menus(), std::vector<int>{1});
    EXPECT_EQ(GameManager::levelData.fileName, "L003");
    title.Seconds(0.5f);
    EXPECT_FALSE(title.gm().playing);
    EXPECT_FALSE(title.gm().inGame);
}

}  // namespace
}  // namespace nb::startup
