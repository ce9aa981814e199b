// The crown's controls, the xButton and the on-screen "B", are there exactly when the game has been
// completed, from start-up on.
#include <gtest/gtest.h>

#include "menus/UiManager.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

TEST(CrownControlsTest, AreShownExactlyWhenTheGameHasBeenCompleted) {
    for (const bool completed : {false, true}) {
        StartupFixture game;
        game.AddLevels(1);
        PlayerData progress;
        progress.gameCompleted = completed;
        game.AddSave(progress);
        game.Start();
        game.Frames(2);
        ASSERT_NE(game.um().xButton, nullptr);
        GameObject* crownTouch = game.um().touchControls->Find("B");
        ASSERT_NE(crownTouch, nullptr);
        EXPECT_EQ(game.um().xButton->ActiveSelf(), completed) << completed;
        EXPECT_EQ(crownTouch->ActiveSelf(), completed) << completed;
        for (const char* other : {"UP", "LEFT", "DOWN", "RIGHT", "RB", "LB", "A"}) {
            EXPECT_TRUE(game.um().touchControls->Find(other)->ActiveSelf()) << other;
        }
    }
}

}  // namespace
}  // namespace nb::startup
