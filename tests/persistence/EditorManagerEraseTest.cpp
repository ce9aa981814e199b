// The erase control on the options panel: a press guard of a quarter second, presses that
// alternate between starting and cancelling, and a five-second countdown that erases the progress
// (not the settings) and goes back to the title screen with level 1 behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Haptics.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

class EraseTest : public StartupTest {
protected:
    // Progress on three of four levels, the game completed once, odd settings.
    void StartWithProgress() {
        AddLevels(4);
        PlayerData data;
        for (int k = 0; k < 3; ++k) data.levelInfo[static_cast<size_t>(k)] = LevelInfo{true, 5 + k, 90, true, 11};
        data.levelInfo[63].tries = 2;
        data.gameCompleted = true;
        data.currentLevel = 3;
        data.flipX = true;
        data.levelPack = 4;
        data.visualQuality = 0;
        data.muteMusic = true;
        data.speedSliderPosition = 9;
        data.volumeSliderPosition = 3;
        AddSave(data);
        Start();
        StartGame();
        um().ShowMenu(2);
    }
    void PressErase() { Press(2, "erase"); }
    // The countdown starts on the second press: the first only asks to be sure.
    void StartErase() {
        PressErase();
        PressErase();
    }
    Text& EraseLabel() { return *ed().eraseButtonTMP; }
    std::string Explained() {
        const Text* label = Control(2, "eraseLabel").GetComponent<Text>();
        return label != nullptr ? label->text : std::string("(no label)");
    }
    Text& CountdownLabel() { return *ed().eraseCountdownTMP; }
    bool CountdownShown() { return CountdownLabel().Object().ActiveInHierarchy(); }
    int Beeps() {
        const std::vector<std::string> sounds = Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), "beep"));
    }
};

TEST_F(EraseTest, OnePressOnlyAsksToBeSureAndClosingThePanelForgetsIt) {
    StartWithProgress();
    PressErase();
    EXPECT_FALSE(ed().eraseCountdown.Running());
    Frames(1);
    EXPECT_EQ(Explained(), "Sure? Press again");
    Frames(1);
    um().ShowMenu(2);
    um().ShowMenu(2);
    PressErase();
    EXPECT_FALSE(ed().eraseCountdown.Running());
    PressErase();
    EXPECT_TRUE(ed().eraseCountdown.Running());
    Frames(1);
    EXPECT_EQ(Explained(), "Erasing... X stops it");
}

TEST_F(EraseTest, APressWithinAQuarterSecondOfTheLastIsIgnored) {
    StartWithProgress();
    StartErase();
    EXPECT_EQ(EraseLabel().text, "X");
    EXPECT_TRUE(CountdownShown());
    Seconds(0.2f);
    PressErase();
    // Still counting: the second press did nothing.
    EXPECT_EQ(EraseLabel().text, "X");
    EXPECT_TRUE(CountdownShown());
    EXPECT_TRUE(ed().takeInput);
}

TEST_F(EraseTest, ASecondPressAfterTheGuardCancelsAndNothingIsErased) {
    StartWithProgress();
    const PlayerData before = gm().playerData;
    platform.haptics.pulses.clear();
    StartErase();
    EXPECT_EQ(platform.haptics.pulses, std::vector<HapticKind>{HapticKind::Default});
    Seconds(0.3f);
    PressErase();
    EXPECT_EQ(platform.haptics.pulses.back(), HapticKind::Medium);
    EXPECT_EQ(EraseLabel().text, " ");
    EXPECT_FALSE(CountdownShown());
    Seconds(6);
    EXPECT_EQ(gm().playerData, before);
    EXPECT_TRUE(gm().inGame);
}

TEST_F(EraseTest, TheCountdownShowsFiveToOneWithABeepEachThenErasesAndShowsReset) {
    StartWithProgress();
    Sounds();
    StartErase();
    std::vector<std::string> shown{CountdownLabel().text};
    EXPECT_EQ(Beeps(), 1);
    for (int second = 1; second < 5; ++second) {
        Seconds(1);
        shown.push_back(CountdownLabel().text);
        EXPECT_EQ(Beeps(), 1) << "second " << second;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(gm().playerData.levelInfo[0].tries, 5);  // not yet

    Seconds(1);
    EXPECT_EQ(EraseLabel().text, "RESET");
    EXPECT_FALSE(CountdownShown());

    // All 64 entries zero, in memory and in the file; the settings are kept.
    const PlayerData saved = Saved();
    for (const PlayerData& data : {gm().playerData, saved}) {
        for (const LevelInfo& info : data.levelInfo) EXPECT_EQ(info, LevelInfo{});
        EXPECT_FALSE(data.gameCompleted);
        EXPECT_EQ(data.currentLevel, 0);
        EXPECT_FALSE(data.flipX);
        EXPECT_EQ(data.levelPack, 0);
        EXPECT_EQ(data.visualQuality, 0);
        EXPECT_TRUE(data.muteMusic);
        EXPECT_EQ(data.speedSliderPosition, 9);
        EXPECT_EQ(data.volumeSliderPosition, 3);
    }

    // The title screen, with level 1 behind it.
    EXPECT_FALSE(gm().inGame);
    EXPECT_EQ(GameManager::curLevelNum, 0);
    EXPECT_EQ(GameManager::levelData.fileName, "L001");
    EXPECT_TRUE(Panel(1).ActiveSelf());
    EXPECT_FALSE(Panel(0).ActiveSelf());

    // The level buttons are made again: after the frame's end only the new ones are left, and only
    // the first of them opens.
    Frames(1);
    ASSERT_EQ(LevelButtonCount(), 4);
    ASSERT_EQ(Panel(3).ChildCount(), 6 + 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Get<Button>(LevelButton(k)).interactable, k == 0) << k;
        EXPECT_EQ(Get(LevelButton(k)).color, Get(LevelButton(3)).color) << "no medal left on " << k;
        EXPECT_FALSE(Get(LevelButton(k).Child(1)).Enabled()) << "no bonus mark left on " << k;
    }
}

TEST_F(EraseTest, ClosingTheMenusStopsTheCountdownAndTheNextPressCancels) {
    StartWithProgress();
    StartErase();
    Seconds(2);
    um().CloseMenus(true);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(EraseLabel().text, " ");
    Seconds(4);
    EXPECT_TRUE(gm().playerData.gameCompleted);

    // Presses alternate whatever became of the countdown: this one cancels, the next two start it.
    um().ShowMenu(2);
    PressErase();
    EXPECT_EQ(EraseLabel().text, " ");
    EXPECT_FALSE(CountdownShown());
    Seconds(0.3f);
    StartErase();
    EXPECT_EQ(EraseLabel().text, "X");
    EXPECT_TRUE(CountdownShown());
}

// Erasing the progress from the title's own options panel comes back to a title that takes input
// after its short pause.
TEST_F(EraseTest, AnEraseFromTheTitleComesBackToAWorkingTitle) {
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
    StartErase();
    Seconds(5.05f);
    ASSERT_EQ(EraseLabel().text, "RESET");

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
