// The start-up as a player sees it: the save read (or written at once on the first start), the
// level list, the stored settings applied, the title screen with the current level behind it and
// the turning camera, the start of a game, and the gamepad poll.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Audio.h"
#include "platform/core/Haptics.h"
#include "platform/headless/TempFolder.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

TEST_F(StartupTest, AFirstStartWritesTheSaveAtOnceAndShowsTheFirstLevelBehindTheTitle) {
    AddLevels(3);
    ASSERT_FALSE(SaveExists());
    Start();

    ASSERT_TRUE(SaveExists());
    PlayerData fresh;
    fresh.muteMusic = false;
    EXPECT_EQ(Saved(), fresh);
    EXPECT_EQ(gm().levelFileNames, (std::vector<std::string>{"L001", "L002", "L003"}));
    EXPECT_EQ(Menus(), std::vector<int>{1});
    EXPECT_EQ(um().lastMenu, 1);
    EXPECT_FALSE(gm().inGame);
    EXPECT_FALSE(gm().playing);
    EXPECT_EQ(GameManager::curLevelNum, 0);
    EXPECT_EQ(GameManager::levelData.fileName, "L001");
    EXPECT_EQ(gm().levelTMP->text, "1");
    EXPECT_EQ(gm().musicVolumeVar, 1);
    EXPECT_FLOAT_EQ(gm().gameMusic->volume, 0.5f);
    EXPECT_FLOAT_EQ(gm().gameMusic->pitch, 0.9f);
    EXPECT_FALSE(gm().gameMusic->mute);
    EXPECT_FALSE(um().xButton->ActiveSelf());
    EXPECT_FALSE(gm().gameHandle->ActiveSelf());
    EXPECT_EQ(LevelButtonCount(), 3);
    EXPECT_TRUE(platform.app.cursorVisible);
    // Nothing waits for input yet: the short pause holds the start for half a second.
    EXPECT_FALSE(ed().readyForInput);
    // The pools and the title's ripples.
    EXPECT_EQ(gm().ripplePool.size(), 32u);
    EXPECT_EQ(gm().boomPool.size(), 3u);
    EXPECT_FALSE(um().rippleCo.Empty());
}

TEST_F(StartupTest, TheStoredSettingsAreAppliedBeforeTheFirstFrameEnds) {
    AddLevels(4);
    PlayerData data;
    data.visualQuality = 2;
    data.muteMusic = true;
    data.speedSliderPosition = 5;
    data.volumeSliderPosition = 8;
    data.currentLevel = 2;
    data.gameCompleted = true;
    AddSave(data);
    Start();

    EXPECT_EQ(gm().playerData, data);
    EXPECT_EQ(platform.app.qualityLevel, 2);
    EXPECT_EQ(Get(um().QualityButtonPanel->Child(2)).color, um().buttonColorsForGfx[1]);
    EXPECT_EQ(Get(um().QualityButtonPanel->Child(0)).color, um().buttonColorsForGfx[0]);
    EXPECT_TRUE(gm().gameMusic->mute);
    EXPECT_FALSE(um().musicToggle->IsOn());
    EXPECT_FLOAT_EQ(scene.Time().timeScale, 0.5f);
    EXPECT_FLOAT_EQ(um().sliderSpeed->Value(), 5);
    EXPECT_FLOAT_EQ(um().sliderVolume->Value(), 8);
    EXPECT_FLOAT_EQ(gm().boomBox->volume, 0.8f);
    EXPECT_FLOAT_EQ(gm().gameMusic->volume, 0.8f);
    EXPECT_EQ(GameManager::curLevelNum, 2);
    EXPECT_EQ(GameManager::levelData.fileName, "L003");
    EXPECT_EQ(gm().levelTMP->text, "3");
    EXPECT_TRUE(um().xButton->ActiveSelf());
    // Putting the toggle into its stored state is no change of the setting, and the start-up's
    // slider positions give no beep: the only clip started is the looping track (muted here).
    EXPECT_TRUE(gm().playerData.muteMusic);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"music"});
}

TEST_F(StartupTest, ASaveNamingALevelPastTheEndShowsTheLastLevel) {
    AddLevels(2);
    PlayerData data;
    data.currentLevel = 40;
    AddSave(data);
    Start();
    EXPECT_EQ(GameManager::curLevelNum, 1);
    EXPECT_EQ(GameManager::levelData.fileName, "L002");
    EXPECT_EQ(gm().playerData.currentLevel, 40);  // the progress itself is kept
}

TEST_F(StartupTest, AtHalfSpeedEverythingFromTheFirstFrameRunsAtHalfSpeed) {
    AddLevels(1);
    PlayerData data;
    data.speedSliderPosition = 5;
    AddSave(data);
    Start();
    // The short pause lasts 0.5 s of game time: a whole second of real time.
    Frames(40);
    EXPECT_FALSE(ed().readyForInput);
    Frames(25);
    EXPECT_TRUE(ed().readyForInput);
    // The title's turn: 5 degrees a second of game time, from 315.
    const float before = gm().splashRotationAngle;
    Frames(120);
    EXPECT_NEAR(before - gm().splashRotationAngle, 5.0f, 0.05f);
}

TEST_F(StartupTest, TheTitleCameraTurnsFrom315DownToZeroThenJumpsTo360) {
    AddLevels(1);
    Start();
    EXPECT_NEAR(gm().splashRotationAngle, 315 - 5.0f / 60, 1e-3);
    EXPECT_NEAR(gm().camHandle->LocalEulerAngles().x, 315, 1e-3);  // -45 read back in [0, 360)
    Frames(60);
    EXPECT_NEAR(gm().splashRotationAngle, 315 - 5.0f * 61 / 60, 1e-2);
    EXPECT_NEAR(gm().camHandle->LocalEulerAngles().y, gm().splashRotationAngle, 1e-3);
    // Just above 0, the next frame's step goes below it: 360, not 360 minus the overshoot.
    gm().splashRotationAngle = 0.01f;
    Frames(1);
    EXPECT_EQ(gm().splashRotationAngle, 360);
    Frames(1);
    EXPECT_NEAR(gm().splashRotationAngle, 360 - 5.0f / 60, 1e-3);
}

TEST_F(StartupTest, StartGameIsRefusedForHalfASecondThenStartsTheGame) {
    AddLevels(2);
    Start();
    Seconds(0.4f);
    gm().StartGame();
    EXPECT_FALSE(gm().inGame);
    EXPECT_EQ(Menus(), std::vector<int>{1});

    Seconds(0.15f);
    gm().pc->camRotation = 45;
    gm().StartGame();
    EXPECT_TRUE(gm().inGame);
    EXPECT_FALSE(gm().menuOpen);
    EXPECT_EQ(Menus(), std::vector<int>{0});
    EXPECT_TRUE(gm().gameHandle->ActiveSelf());
    EXPECT_FLOAT_EQ(gm().musicVolumeVar, 0.05f);
    EXPECT_FLOAT_EQ(gm().gameMusic->volume, 0.5f * 0.05f);
    EXPECT_FLOAT_EQ(gm().gameMusic->pitch, 0.45f);
    EXPECT_EQ(pc().camRotation, 315);
    EXPECT_EQ(pc().inputRotationIndex, 0);
    EXPECT_NEAR(gm().camHandle->LocalEulerAngles().y, 315, 1e-3);
    // The turn has stopped, and the first attempt starts 0.2 s later.
    const float angle = gm().splashRotationAngle;
    ASSERT_TRUE(RunUntil([this] { return gm().playing && gm().timing; }, 30));
    EXPECT_EQ(gm().splashRotationAngle, angle);
    EXPECT_EQ(gm().tries, 2);  // the first attempt counted
}

TEST_F(StartupTest, AStartWithoutLevelFilesShowsTheTitleAndLoadsNothing) {
    CaptureErrors errors;
    Start();
    EXPECT_TRUE(gm().levelFileNames.empty());
    EXPECT_EQ(Menus(), std::vector<int>{1});
    EXPECT_EQ(LevelButtonCount(), 0);
    // Nothing to play, and nothing breaks when asked to.
    Seconds(0.6f);
    gm().StartGame();
    for (const Action action : {Action::RIGHT, Action::UP, Action::A, Action::Back, Action::Back}) {
        platform.input.PressNextFrame(action);
        Frames(20);
    }
    um().LoadLevelNumber(0);
    Seconds(3);
}

TEST_F(StartupTest, SettingsChangedInTheOptionsSurviveARestart) {
    const test::TempFolder folder;
    const auto play = [&](const std::function<void(StartupFixture&)>& body) {
        StartupFixture run(HeadlessOptions{folder.Path(), {}, 1});
        run.AddLevels(2);
        run.Start();
        body(run);
    };
    play([](StartupFixture& run) {
        run.Seconds(0.6f);
        run.um().ShowMenu(2);
        run.um().sliderSpeed->SetValue(7);
        run.um().sliderVolume->SetValue(3);
        run.um().musicToggle->SetIsOn(false);
        run.um().SetQuality(0);
        run.um().CloseMenus(true);
    });
    play([](StartupFixture& run) {
        EXPECT_FLOAT_EQ(run.scene.Time().timeScale, 0.7f);
        EXPECT_FLOAT_EQ(run.gm().boomBox->volume, 0.3f);
        EXPECT_TRUE(run.gm().gameMusic->mute);
        EXPECT_FALSE(run.um().musicToggle->IsOn());
        EXPECT_EQ(run.platform.app.qualityLevel, 0);
        EXPECT_EQ(run.gm().playerData.visualQuality, 0);
    });
}

TEST_F(StartupTest, AWholeGameRunsFromTheTitleThroughTheLastLevelTwice) {
    // Two levels: the start, an egg on grass, the nest.
    for (const char* name : {"L001.dat", "L002.dat"}) {
        Result<LevelData> level = ReadLevelText(SmallLevel("S.N") + "egg 0: x=1 y=0\n");
        ASSERT_TRUE(level.Ok()) << level.ErrorMessage();
        platform.memoryAssets()->files[name] = WriteLevelData(level.Value());
    }
    Start();
    StartGame();
    // The step towards the nest: +x, or -x on the mirrored board, through the camera's quarter turn.
    const auto hopTowardsTheNest = [this] {
        const int wanted = gm().playerData.flipX ? 1 : 3;  // the direction -x or +x
        static constexpr Action Steps[4] = {Action::UP, Action::LEFT, Action::DOWN, Action::RIGHT};
        platform.input.PressNextFrame(Steps[((wanted - pc().inputRotationIndex) % 4 + 4) % 4]);
        Frames(1);
        ASSERT_TRUE(RunUntil([this] { return !pc().moving; }, 120));
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int level = 0; level < 2; ++level) {
            SCOPED_TRACE("pass " + std::to_string(pass) + ", level " + std::to_string(level));
            ASSERT_TRUE(RunUntil([this] { return gm().playing && !pc().moving; }, 120));
            ASSERT_EQ(GameManager::curLevelNum, level);
            hopTowardsTheNest();
            hopTowardsTheNest();
            EXPECT_EQ(gm().statusTMP->text, "Perfect! :)");
            ASSERT_TRUE(RunUntil([this, level] { return GameManager::curLevelNum != level; }, 200));
        }
        // The list starts again from level 1, mirrored, with the end panel of this completion.
        EXPECT_EQ(GameManager::curLevelNum, 0);
        EXPECT_EQ(GameManager::levelData.fileName, "L001");
        EXPECT_TRUE(gm().playerData.gameCompleted);
        EXPECT_EQ(gm().playerData.flipX, pass == 0);
        EXPECT_EQ(Saved().flipX, pass == 0);
        EXPECT_TRUE(Saved().gameCompleted);
        EXPECT_TRUE(gm().infiniteSeeds);  // put on at the first completion, left on at the second
        EXPECT_EQ(Menus(), std::vector<int>{pass == 0 ? 4 : 5});
        EXPECT_EQ(gm().LiveTag(pass == 0 ? 9 : 0, 0), "Start");
        um().CloseMenus(true);
    }
    int crowns = 0;
    for (const ProgressReport& r : platform.services.achievements) {
        crowns += r.achievementId == "achievement_the_tiny_crown_of_awesomeness" ? 1 : 0;
    }
    EXPECT_EQ(crowns, 2);
}

class GamepadPollTest : public StartupTest {
protected:
    void StartOn(RuntimePlatform where) {
        platform.app.platform = where;
        AddLevels(1);
        Start();
    }
};

TEST_F(GamepadPollTest, OnAndroidAGamepadInAGameHidesTheTouchControlsAndStopsHaptics) {
    StartOn(RuntimePlatform::Android);
    EXPECT_EQ(platform.app.targetFrameRate, 60);
    platform.input.SetGamepadCount(1);
    // On the title screen the poll changes nothing.
    Seconds(2.5f);
    EXPECT_FALSE(gm().gamepadController);
    EXPECT_TRUE(platform.haptics.Enabled());

    StartGame();
    EXPECT_TRUE(um().touchControls->ActiveSelf());
    Seconds(2.05f);
    EXPECT_TRUE(gm().gamepadController);
    EXPECT_FALSE(platform.haptics.Enabled());
    EXPECT_FALSE(um().touchControls->ActiveSelf());

    // With a menu open the canvas stays as the menu set it.
    platform.input.SetGamepadCount(0);
    gm().menuOpen = true;
    um().touchControls->SetActive(false);
    Seconds(2.05f);
    EXPECT_FALSE(gm().gamepadController);
    EXPECT_TRUE(platform.haptics.Enabled());
    EXPECT_FALSE(um().touchControls->ActiveSelf());
    gm().menuOpen = false;
    Seconds(2.05f);
    EXPECT_TRUE(um().touchControls->ActiveSelf());
}

TEST_F(GamepadPollTest, ElsewhereThereIsNoPollAndNoFrameRateTarget) {
    StartOn(RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(platform.app.targetFrameRate, -1);
    StartGame();
    platform.input.SetGamepadCount(2);
    Seconds(4.5f);
    EXPECT_FALSE(gm().gamepadController);
    EXPECT_TRUE(um().touchControls->ActiveSelf());
}

}  // namespace
}  // namespace nb::startup
