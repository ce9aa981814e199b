// The options panel as the pause panel over a game: its own row (resume, restart, levels, title),
// hidden on the title; the head-up display and the touch controls behind any open menu; and the
// title's menus never bringing up the touch controls of a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Ui.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

class PauseTest : public StartupTest {
protected:
    void SetUp() override {
        AddLevels(2);
        Start();
    }
    bool HudShown() { return um().hud != nullptr && um().hud->Enabled(); }
    std::string DoneCaption() {
        const Text* caption = Control(2, "done/caption").GetComponent<Text>();
        return caption != nullptr ? caption->text : std::string("(no caption)");
    }
};

TEST_F(PauseTest, OnTheTitleTheOptionsAreTheOptionsAlone) {
    Seconds(0.6f);
    um().ShowMenu(2);
    EXPECT_FALSE(Control(2, "pause").ActiveSelf());
    EXPECT_EQ(DoneCaption(), "Done");
}

TEST_F(PauseTest, TheMenuCommandTwiceOnTheTitleLeavesTheTouchControlsHidden) {
    Seconds(0.6f);
    for (int i = 0; i < 2; ++i) {
        platform.input.PressNextFrame(Action::Start);
        Frames(1);
    }
    EXPECT_EQ(Menus(), std::vector<int>{1});
    EXPECT_FALSE(um().touchControls->ActiveSelf());
    EXPECT_FALSE(HudShown());
}

TEST_F(PauseTest, OverAGameThePanelPausesAndHidesTheHud) {
    StartGame();
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(um().touchControls->ActiveSelf());
    Press(0, "options");
    EXPECT_EQ(Menus(), std::vector<int>{2});
    EXPECT_TRUE(Control(2, "pause").ActiveSelf());
    EXPECT_EQ(DoneCaption(), "Resume");
    EXPECT_FALSE(gm().playing);
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(um().touchControls->ActiveSelf());
    Press(2, "done");
    EXPECT_EQ(Menus(), std::vector<int>{0});
    EXPECT_TRUE(gm().playing);
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(um().touchControls->ActiveSelf());
}

TEST_F(PauseTest, RestartIsTheGamesOwnRestart) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return !gm().postResetDelay; }, 120));
    const int tries = gm().tries;
    Press(0, "options");
    Press(2, "pause/restart");
    EXPECT_EQ(Menus(), std::vector<int>{0});
    // A counted try, as the restart command makes.
    EXPECT_TRUE(RunUntil([&] { return gm().tries == tries + 1; }, 60));
}

TEST_F(PauseTest, LevelsAndTitleLeaveTheGame) {
    StartGame();
    Press(0, "options");
    Press(2, "pause/levels");
    EXPECT_EQ(Menus(), std::vector<int>{3});
    um().ShowMenu(2);
    Press(2, "pause/title");
    EXPECT_FALSE(gm().inGame);
    EXPECT_EQ(Menus(), std::vector<int>{1});
    EXPECT_FALSE(um().touchControls->ActiveSelf());
    EXPECT_FALSE(HudShown());
    // And a game starts again from there.
    Seconds(0.6f);
    Press(1, "start");
    EXPECT_TRUE(gm().inGame);
    EXPECT_TRUE(HudShown());
}

}  // namespace
}  // namespace nb::startup
