// The menu panels and the settings: what each title and options control does, the sliders' ranges,
// volume, game speed, quality and music as the controls change them, and the gamepad's way
// through the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menus/MenuFocus.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

// Each test starts 0.6 s after start-up with two levels and no save added, so the title is on show
// and the settings are at their defaults. Panels go by number: 0 is the one on show in play, 1 the
// title, 2 the options, 3 the level select, and 4 and 5 the end panels.
class MenusTest : public StartupTest {
protected:
    void SetUp() override {
        AddLevels(2);
        Start();
        Seconds(0.6f);
    }
};

// The controls are pressed by their path inside panel 1, and each effect is read from the state it
// leaves: the panels on show, the services' record of what was opened, or the game having begun.
TEST(TitleMenuTest, EveryTitleControlDoesItsJob) {
    struct Case {
        const char* control;
        // Evaluated straight after the press, with no further frames run by the test, so an effect
        // that came later would fail here.
        std::function<bool(StartupFixture&)> done;
    };
    const std::vector<Case> cases{
        {"levels", [](StartupFixture& g) { return g.Menus() == std::vector<int>{3}; }},
        {"options", [](StartupFixture& g) { return g.Menus() == std::vector<int>{2}; }},
        {"services/signIn", [](StartupFixture& g) { return g.platform.services.authenticated; }},
        {"services/leaderboards",
         [](StartupFixture& g) { return g.platform.services.shown == std::vector<std::string>{"leaderboards"}; }},
        {"services/achievements",
         [](StartupFixture& g) { return g.platform.services.shown == std::vector<std::string>{"achievements"}; }},
        {"start", [](StartupFixture& g) { return g.gm().inGame && g.Menus() == std::vector<int>{0}; }},
    };
    for (const Case& c : cases) {
        // A game of its own for each control.
        StartupFixture game;
        game.AddLevels(1);
        game.Start();
        game.Seconds(0.6f);
        game.Press(1, c.control);
        EXPECT_TRUE(c.done(game)) << c.control;
    }
}

// The write count must rise by exactly one, at the press itself and not when the game quits. The
// extra 0.05 s lets the two-second wait run out.
TEST_F(MenusTest, TheQuitControlSavesAndQuitsTwoSecondsLater) {
    const int before = platform.memoryFiles()->writeCount;
    Press(1, "quit");
    EXPECT_EQ(platform.memoryFiles()->writeCount, before + 1);
    Seconds(2.05f);
    EXPECT_TRUE(platform.app.quitRequested);
}

TEST_F(MenusTest, TheSlidersRunToTenInWholeStepsAndTheSpeedNeverStopsTheGame) {
    EXPECT_EQ(um().sliderVolume->minValue, 0);
    EXPECT_EQ(um().sliderSpeed->minValue, 1);
    // The value is clamped to the minimum of 1, and a tenth of that gives the time scale of 0.1.
    um().sliderSpeed->SetValue(0);
    EXPECT_FLOAT_EQ(scene.Time().timeScale, 0.1f) << "a game speed of 0 would freeze every wait";
    for (Slider* slider : {um().sliderVolume, um().sliderSpeed}) {
        EXPECT_EQ(slider->maxValue, 10);
        EXPECT_TRUE(slider->wholeNumbers);
        // Whole steps round 7.4 to 7, and 12 is held at the maximum of 10.
        slider->SetValue(7.4f);
        EXPECT_EQ(slider->Value(), 7);
        slider->SetValue(12);
        EXPECT_EQ(slider->Value(), 10);
    }
}

TEST_F(MenusTest, TheSpeedReadsAsAShareOfNormalSpeed) {
    um().ShowMenu(2);
    for (const auto& [value, words] :
         {std::pair{10.0f, "Speed 100%"}, std::pair{5.0f, "Speed 50%"}, std::pair{1.0f, "Speed 10%"}}) {
        // The words show the slider's value times ten, so 5 reads as 50%. They are read after a
        // frame has run.
        um().sliderSpeed->SetValue(value);
        Frames(1);
        const Text* label = Control(2, "speedLabel").GetComponent<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, words);
    }
}

TEST_F(MenusTest, TheVolumeSliderSetsEffectsAndMusicAndIsStored) {
    StartGame();
    um().ShowMenu(2);
    // Sounds hands over what was heard since its last call, so this call discards earlier sounds
    // and the check below sees the slider's beep alone.
    Sounds();
    um().sliderVolume->SetValue(10);
    EXPECT_FLOAT_EQ(gm().boomBox->volume, 1);
    // Music is far quieter than the effects here: with the slider at 10 during a game, the effects
    // play at 1 and the music at 0.05.
    EXPECT_FLOAT_EQ(gm().gameMusic->volume, 0.05f);
    EXPECT_EQ(gm().playerData.volumeSliderPosition, 10);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"beep"});
}

TEST_F(MenusTest, TheSpeedSliderScalesGameTimeAndEveryWait) {
    um().ShowMenu(2);
    um().sliderSpeed->SetValue(5);
    EXPECT_FLOAT_EQ(scene.Time().timeScale, 0.5f);
    EXPECT_EQ(gm().playerData.speedSliderPosition, 5);
    // The quit's two seconds of game time take four of real time.
    um().QuitToDesktop();
    // At 60 frames a second and half speed, 230 frames make about 1.92 s of game time, just short
    // of the two seconds; the next 15 bring it to about 2.04 s.
    Frames(230);
    EXPECT_FALSE(platform.app.quitRequested);
    Frames(15);
    EXPECT_TRUE(platform.app.quitRequested);
}

// A change of 0 toggles mute: any sound goes to 0, and silence comes back at 0.5. Changes of 1 and
// -1 step by 0.1 and stop at 1 and 0.1, so stepping down never mutes. Another change, such as 7,
// leaves the volume as it was, yet the beep is heard in every case.
TEST_F(MenusTest, VolumeLevelStepsTheEffectsAlone) {
    struct Case {
        float from;
        int change;
        float to;
    };
    const std::vector<Case> cases{{0.3f, 0, 0},     {0, 0, 0.5f},     {0.5f, 1, 0.6f}, {1, 1, 1},
                                  {0.5f, -1, 0.4f}, {0.1f, -1, 0.1f}, {0.4f, 7, 0.4f}};
    for (const Case& c : cases) {
        gm().boomBox->volume = c.from;
        Sounds();
        um().VolumeLevel(c.change);
        EXPECT_NEAR(gm().boomBox->volume, c.to, 1e-5) << c.from << " by " << c.change;
        EXPECT_EQ(Sounds(), std::vector<std::string>{"beep"});
    }
    // The slider, its stored position and the music keep their starting values after all those
    // steps.
    EXPECT_EQ(um().sliderVolume->Value(), 5);
    EXPECT_EQ(gm().playerData.volumeSliderPosition, 5);
    EXPECT_FLOAT_EQ(gm().gameMusic->volume, 0.5f);
    // The options panel's three buttons call it.
    um().ShowMenu(2);
    // From 0.5, one step up and two down end at 0.4, which shows that each button passes its own
    // change.
    gm().boomBox->volume = 0.5f;
    Press(2, "effectsUp");
    Press(2, "effectsDown");
    Press(2, "effectsDown");
    EXPECT_NEAR(gm().boomBox->volume, 0.4f, 1e-5);
    Press(2, "effectsMute");
    EXPECT_EQ(gm().boomBox->volume, 0);
}

TEST_F(MenusTest, AQualityButtonPicksItsLevelAndColoursItAsChosen) {
    um().ShowMenu(2);
    Press(2, "QualityButtonPanel/quality2");
    EXPECT_EQ(platform.app.qualityLevel, 2);
    EXPECT_EQ(gm().playerData.visualQuality, 2);
    for (int q = 0; q < 3; ++q) {
        // Colour 1 marks the chosen button and colour 0 the other two, so picking a level must
        // also clear the earlier choice.
        EXPECT_EQ(Get(um().QualityButtonPanel->Child(q)).color, um().buttonColorsForGfx[q == 2 ? 1 : 0]) << q;
    }
    // There are three levels only.
    um().SetQuality(3);
    EXPECT_EQ(platform.app.qualityLevel, 2);
    EXPECT_EQ(gm().playerData.visualQuality, 2);
}

TEST_F(MenusTest, TheMusicToggleMutesAndIsStoredButNotWhileTheStartUpSetsIt) {
    um().musicToggle->SetIsOn(false);
    EXPECT_TRUE(gm().gameMusic->mute);
    EXPECT_TRUE(gm().playerData.muteMusic);
    um().musicToggle->SetIsOn(true);
    EXPECT_FALSE(gm().gameMusic->mute);
    EXPECT_FALSE(gm().playerData.muteMusic);
    // With this flag set, turning the toggle off must leave the music playing, so that setting the
    // control at start-up does not count as the player's choice.
    gm().dontToggleMusic = true;
    um().musicToggle->SetIsOn(false);
    EXPECT_FALSE(gm().gameMusic->mute);
}

TEST_F(MenusTest, TheEndPanelsAndTheOptionsCloseBackToTheGame) {
    StartGame();
    for (const int m : {4, 5}) {
        um().ShowMenu(m);
        EXPECT_FALSE(gm().playing);
        Press(m, "continue");
        EXPECT_EQ(Menus(), std::vector<int>{0});
        EXPECT_TRUE(gm().playing);
    }
    Press(0, "options");
    EXPECT_EQ(Menus(), std::vector<int>{2});
    // Counted once the options are open, so the single write expected below belongs to "done".
    const int before = platform.memoryFiles()->writeCount;
    Press(2, "done");
    EXPECT_EQ(Menus(), std::vector<int>{0});
    EXPECT_EQ(platform.memoryFiles()->writeCount, before + 1);
}

TEST_F(MenusTest, TheLevelBoardControlShowsTheCurrentLevelsBoard) {
    // Level numbers count from 0 while the leaderboard names count from 1, so level 1 opens the
    // board of level 2.
    GameManager::curLevelNum = 1;
    um().ShowMenu(2);
    Press(2, "levelBoard");
    EXPECT_EQ(platform.services.shown, std::vector<std::string>{"leaderboard:leaderboard_level_2_champions"});
}

TEST_F(MenusTest, AGamepadMovesThroughTheTitleAndPressesWhatItSelects) {
    // Opening the title selected its start control; down goes to the level select's control.
    um().ShowMenu(1);
    um().ShowMenu(1);
    platform.input.PressUiNextFrame(UiCommand::Down);
    Frames(1);
    // Submit goes in a frame of its own because it presses whatever the Down of the frame before
    // selected.
    platform.input.PressUiNextFrame(UiCommand::Submit);
    Frames(1);
    EXPECT_EQ(Menus(), std::vector<int>{3});
}

TEST_F(MenusTest, AMoveOfTheFocusAndAPressClickSoftlyAndNothingElseDoes) {
    um().ShowMenu(1);
    Sounds();
    // The cases run in order on one game: Submit opens the level select only because the Down
    // before it moved the focus there. Reordering them changes what is pressed.
    const struct {
        const char* what;
        std::optional<UiCommand> command;
        int clicks;
    } cases[] = {
        {"a frame with nothing pressed", std::nullopt, 0},
        {"the focus moved to the next control", UiCommand::Down, 1},
        {"a cancel on the title, which does nothing", UiCommand::Cancel, 0},
        {"a press, which opens the level select", UiCommand::Submit, 1},
    };
    for (const auto& c : cases) {
        if (c.command) platform.input.PressUiNextFrame(*c.command);
        Frames(1);
        const std::vector<std::string> heard = Sounds();
        // Only "menuClick" is counted, so other sounds in the same frame do not matter.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "menuClick"), c.clicks) << c.what;
    }
    // A press by touch or mouse is counted by the focus, and clicks the same.
    MenuFocus* focus = scene.Root().GetComponentInChildren<MenuFocus>();
    ASSERT_NE(focus, nullptr);
    focus->focus.NotePress();
    Frames(1);
    const std::vector<std::string> heard = Sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "menuClick"), 1);
}

// Submit would press the selected control if a menu were open; in play it must neither open a
// panel nor stop the game.
TEST_F(MenusTest, InPlayTheNavigationCommandsAreLeftAlone) {
    StartGame();
    platform.input.PressUiNextFrame(UiCommand::Submit);
    Frames(1);
    EXPECT_EQ(Menus(), std::vector<int>{0});
    EXPECT_TRUE(gm().playing);
}

}  // namespace
}  // namespace nb::startup
