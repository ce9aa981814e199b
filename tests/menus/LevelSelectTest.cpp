// The level-select panel: one button per level after the panel's six own controls, open once
// unlocked, coloured by the medal of the stored percentage and marked after a perfect finish, and
// the current level's button taking the focus when the panel opens; a level picked during a game
// gives no play before its first attempt, and one picked on the title stays behind the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuFocus.h"
#include "menus/SelectButtonOnEnable.h"
#include "menus/SelectCurrentLevelButton.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

class LevelSelectTest : public StartupTest {
protected:
    void StartWith(const PlayerData& data, int levels = 8) {
        AddLevels(levels);
        AddSave(data);
        Start();
    }
    std::vector<bool> Open() const {
        std::vector<bool> open;
        for (int k = 0; k < LevelButtonCount(); ++k) open.push_back(Get<Button>(LevelButton(k)).interactable);
        return open;
    }
    // The medal a button's colour shows, or -1.
    int Medal(int k) const {
        for (size_t m = 0; m < refs.um->starredButtonColors.size(); ++m) {
            if (Get(LevelButton(k)).color == refs.um->starredButtonColors[m]) return static_cast<int>(m);
        }
        return -1;
    }
    bool Mark(int k) const { return Get(LevelButton(k).Child(1)).Enabled(); }
    const MenuFocus& Focus() const { return *Get<SelectCurrentLevelButton>(Panel(3)).focus; }
};

TEST_F(LevelSelectTest, FreshProgressOpensOnlyTheFirstButtonAndShowsNoMedals) {
    StartWith(PlayerData{});
    EXPECT_EQ(Open(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(Medal(k), -1) << k;
        EXPECT_FALSE(Mark(k)) << k;
        EXPECT_EQ(Get<Text>(LevelButton(k).Child(0)).text, std::to_string(k + 1));
    }
}

TEST_F(LevelSelectTest, TheButtonsUpToTheCurrentLevelOpenAndAllOnceCompleted) {
    PlayerData data;
    data.currentLevel = 5;
    StartWith(data);
    EXPECT_EQ(Open(), (std::vector<bool>{true, true, true, true, true, true, false, false}));

    StartupFixture completed;
    data.currentLevel = 1;
    data.gameCompleted = true;
    completed.AddLevels(8);
    completed.AddSave(data);
    completed.Start();
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(Get<Button>(completed.LevelButton(k)).interactable) << k;
}

TEST_F(LevelSelectTest, TheMedalsOfTheBuiltButtonsAndOfAWinDifferAtTheEdges) {
    struct Case {
        float percent;
        int built;
        int afterWin;
    };
    const std::vector<Case> cases{{75, 0, 0}, {75.5f, 0, 1}, {76, 1, 1}, {98.9f, 1, 1}, {99, 2, 1}, {100, 2, 2}};
    PlayerData data;
    data.gameCompleted = true;
    for (size_t k = 0; k < cases.size(); ++k) data.levelInfo[k] = LevelInfo{true, 1, cases[k].percent, false, 0};
    StartWith(data, static_cast<int>(cases.size()));
    for (size_t k = 0; k < cases.size(); ++k) {
        EXPECT_EQ(Medal(static_cast<int>(k)), cases[k].built) << cases[k].percent;
        GameManager::curLevelNum = static_cast<int>(k);
        EXPECT_EQ(gm().GetMedalColor(), cases[k].afterWin) << cases[k].percent;
    }
}

TEST_F(LevelSelectTest, TheBonusMarkFollowsAPerfectFinishWhateverTheTemplateShows) {
    PlayerData data;
    data.levelInfo[0] = LevelInfo{true, 1, 100, true, 3};
    data.levelInfo[1] = LevelInfo{true, 1, 80, false, 0};
    AddLevels(3);
    AddSave(data);
    refs = BuildGameScene(scene);
    // A template whose bonus mark shows: a won level that was not perfect still hides it.
    Template marked = *gm().levelButton;
    const auto build = marked.build;
    marked.build = [build](GameObject& obj) {
        build(obj);
        obj.Child(1).GetComponent<Image>()->SetEnabled(true);
    };
    gm().levelButton = &marked;
    Frames(1);
    EXPECT_TRUE(Mark(0));
    EXPECT_FALSE(Mark(1));
    EXPECT_TRUE(Mark(2));  // never won: the template's look
    EXPECT_EQ(Medal(0), 2);
    EXPECT_EQ(Medal(1), 1);
    EXPECT_EQ(Medal(2), -1);
}

TEST_F(LevelSelectTest, APressLoadsItsLevelAndClosesTheMenus) {
    PlayerData data;
    data.currentLevel = 3;
    StartWith(data, 4);
    Seconds(0.6f);
    um().ShowMenu(3);
    Get<Button>(LevelButton(2)).Press();
    EXPECT_EQ(GameManager::curLevelNum, 2);
    EXPECT_EQ(GameManager::levelData.fileName, "L003");
    EXPECT_EQ(Menus(), std::vector<int>{1});
    // A closed button does nothing.
    Get<Button>(LevelButton(3)).interactable = false;
    Get<Button>(LevelButton(3)).Press();
    EXPECT_EQ(GameManager::curLevelNum, 2);
}

TEST_F(LevelSelectTest, OpeningThePanelFocusesTheCurrentLevelsButton) {
    PlayerData data;
    data.currentLevel = 4;
    StartWith(data, 6);
    um().ShowMenu(3);
    EXPECT_EQ(Focus().focus.SelectedObject(), &LevelButton(4));  // the level shown at start-up
    um().ShowMenu(3);
    GameManager::curLevelNum = 0;
    um().ShowMenu(3);
    EXPECT_EQ(Focus().focus.SelectedObject(), &LevelButton(0));
    um().ShowMenu(3);
    GameManager::curLevelNum = 2;
    um().ShowMenu(3);
    EXPECT_EQ(Focus().focus.SelectedObject(), &LevelButton(2));
    EXPECT_EQ(Get<SelectCurrentLevelButton>(Panel(3)).currentLevelButton, &Get<Button>(LevelButton(2)));
    // The pad moves on from there and presses.
    platform.input.PressUiNextFrame(UiCommand::Right);
    Frames(1);
    EXPECT_EQ(Focus().focus.SelectedObject(), &LevelButton(3));
    Seconds(0.6f);
    platform.input.PressUiNextFrame(UiCommand::Submit);
    Frames(1);
    EXPECT_EQ(GameManager::curLevelNum, 3);
    EXPECT_EQ(Menus(), std::vector<int>{1});
}

TEST_F(LevelSelectTest, APanelFocusesItsSliderFirstElseItsButtonElseNothing) {
    StartWith(PlayerData{});
    const MenuFocus& focus = Focus();
    um().ShowMenu(2);
    EXPECT_EQ(focus.focus.SelectedObject(), &um().sliderVolume->Object());
    um().ShowMenu(2);

    SelectButtonOnEnable& options = Get<SelectButtonOnEnable>(Panel(2));
    options.startOnThisSlider = nullptr;
    options.startOnThisButton = &Get<Button>(Control(2, "done"));
    um().ShowMenu(2);
    EXPECT_EQ(focus.focus.SelectedObject(), &Control(2, "done"));
    um().ShowMenu(2);

    options.startOnThisButton = nullptr;
    um().ShowMenu(3);
    um().ShowMenu(2);
    EXPECT_EQ(focus.focus.SelectedObject(), &LevelButton(0));  // kept from the level select
}

// A level loaded during a game closes the menus, which would give play back at once; the bird
// still takes no commands until the new level's first attempt begins 0.2 s later.
TEST_F(LevelSelectTest, ALevelPickedDuringAGameGivesNoPlayBeforeItsFirstAttempt) {
    PlayerData data;
    data.currentLevel = 2;
    StartWith(data, 3);
    StartGame();
    struct Case {
        const char* how;
        void (*load)(LevelSelectTest&);
    };
    const std::vector<Case> cases{
        {"level button",
         [](LevelSelectTest& t) {
             t.um().ShowMenu(3);
             ASSERT_EQ(t.Menus(), std::vector<int>{3});
             Get<Button>(t.LevelButton(1)).Press();
         }},
        {"LoadLevelNumber", [](LevelSelectTest& t) { t.um().LoadLevelNumber(2); }},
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
TEST_F(LevelSelectTest, ALevelPickedOnTheTitleStaysBehindTheTitle) {
    PlayerData data;
    data.currentLevel = 2;
    StartWith(data, 3);
    Seconds(0.6f);
    um().ShowMenu(3);
    Get<Button>(LevelButton(2)).Press();
    EXPECT_EQ(Menus(), std::vector<int>{1});
    EXPECT_EQ(GameManager::levelData.fileName, "L003");
    Seconds(0.5f);
    EXPECT_FALSE(gm().playing);
    EXPECT_FALSE(gm().inGame);
}

}  // namespace
}  // namespace nb::startup
