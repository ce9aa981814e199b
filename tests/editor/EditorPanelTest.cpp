// The editor's panel in the whole game: opened from the level select, the board built from the
// edited record with no game running, the cursor and the tool driven by the player's presses, and
// a tried level that comes back to the same edit state without touching the player's progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BrushTable.h"
#include "board/LevelText.h"
#include "menus/EditorPalette.h"
#include "menus/EditorPanel.h"
#include "menus/MenuPanels.h"
#include "persistence/RecordCodec.h"
#include "platform/core/Ui.h"
#include "scene/StartupFixture.h"

namespace nb::startup {
namespace {

class EditorPanelTest : public StartupTest {
protected:
    void SetUp() override {
        AddLevels(3);
        PlayerData progress;
        progress.currentLevel = 1;
        AddSave(progress);
        Start();
        Seconds(0.6f);
        um().ShowMenu(menu::LevelSelect);
        Frames(1);
    }
    EditorPanel& Editor() { return *um().editor; }
    void Open() {
        Press(menu::LevelSelect, "heading/make");
        Frames(1);
        ASSERT_TRUE(Editor().Editing());
    }
    void PressAction(Action action) {
        platform.input.PressNextFrame(action);
        Frames(1);
    }
    std::string Tag(int x, int y) { return gm().LiveTag(x, y); }
    // A control of the editor's panel by its path ("actions/play"), pressed as a tap does.
    void PressOnEditor(std::string_view path) {
        GameObject* control = Editor().Object().Find(path);
        ASSERT_NE(control, nullptr) << path;
        Button* button = control->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
};

TEST_F(EditorPanelTest, MakeOpensTheEditorOverTheBlankBoardWithNoGameRunning) {
    ASSERT_EQ(GameManager::curLevelNum, 1);
    Open();
    EXPECT_TRUE(Menus().empty());
    EXPECT_FALSE(gm().inGame);
    EXPECT_FALSE(gm().playing);
    // The board is the game's own, built from the blank record.
    EXPECT_EQ(GameManager::levelData, LevelData());
    EXPECT_EQ(Tag(0, 0), "Start");
    EXPECT_EQ(Tag(9, 9), "Target");
    EXPECT_EQ(Tag(4, 4), "Grass");
    EXPECT_EQ(Tag(0, 4), "Water");
    EXPECT_EQ(pc().x, 0);
    // The presses that play a game do nothing to it here: no step, no menu.
    Seconds(1);
    PressAction(Action::Start);
    EXPECT_FALSE(Editor().Editing());                           // Start leaves the editor ...
    EXPECT_EQ(Menus(), (std::vector<int>{menu::LevelSelect}));  // ... for the level select
    EXPECT_EQ(GameManager::curLevelNum, 1);
    EXPECT_EQ(GameManager::levelData.fileName, "L002");
}

TEST_F(EditorPanelTest, MakeFromTheLevelSelectOverAGameStopsTheGame) {
    um().CloseMenus(true);
    StartGame();
    um().ShowMenu(menu::LevelSelect);  // the pause panel's "Levels"
    Open();
    EXPECT_FALSE(gm().inGame);
    EXPECT_FALSE(gm().playing);
    EXPECT_FALSE(gm().timing);
    const float clock = gm().timerTime;
    Seconds(2);
    EXPECT_EQ(gm().timerTime, clock);
    EXPECT_FALSE(gm().gameHandle->ActiveSelf());  // the head-up display goes with the game
    PressAction(Action::Start);
    EXPECT_EQ(Menus(), (std::vector<int>{menu::LevelSelect}));
    EXPECT_FALSE(gm().inGame);
    EXPECT_EQ(GameManager::curLevelNum, 1);
}

TEST_F(EditorPanelTest, TheArrowsMoveTheCursorAsTheCameraSeesThemAndAPutsTheTool) {
    Open();
    ASSERT_EQ(Editor().cursor, (EditorCell{4, 4}));
    struct Move {
        Action action;
        EditorCell after;
    };
    // At the home turn UP is +y and RIGHT +x, as for the bird; the board's edge stops the cursor.
    for (const Move& m : {Move{Action::UP, {4, 5}}, Move{Action::RIGHT, {5, 5}}, Move{Action::DOWN, {5, 4}},
                          Move{Action::LEFT, {4, 4}}}) {
        PressAction(m.action);
        EXPECT_EQ(Editor().cursor, m.after);
    }
    for (int i = 0; i < 7; ++i) PressAction(Action::LEFT);
    EXPECT_EQ(Editor().cursor, (EditorCell{0, 4}));
    // A quarter turn of the camera turns the arrows with it.
    PressAction(Action::RB);
    ASSERT_TRUE(RunUntil([this] { return !pc().movingParts; }, 120));
    ASSERT_EQ(pc().inputRotationIndex, 1);
    PressAction(Action::UP);
    EXPECT_EQ(Editor().cursor, (EditorCell{0, 4}));  // UP is now -x: the edge
    PressAction(Action::RIGHT);
    EXPECT_EQ(Editor().cursor, (EditorCell{0, 5}));

    // A puts the chosen tool; the board is built again from the record.
    Editor().Choose(PaletteIndex({EditorToolKind::Brush, 4}));
    const Vec3 turned = gm().camHandle->LocalEulerAngles();
    PressAction(Action::A);
    EXPECT_EQ(Editor().editor.BrushAt(0, 5), 4);
    EXPECT_EQ(Tag(0, 5), "Rock");
    // The board built again keeps the camera where the player turned it.
    EXPECT_EQ(pc().inputRotationIndex, 1);
    EXPECT_EQ(gm().camHandle->LocalEulerAngles().y, turned.y);
    // B goes on to the next tool in the palette.
    PressAction(Action::B);
    EXPECT_EQ(Editor().tool, (EditorTool{EditorToolKind::Brush, 5}));
    PressAction(Action::A);
    EXPECT_EQ(Tag(0, 5), "Pad");
    // Back undoes, step by step, and opens no menu as it does in a game.
    PressAction(Action::Back);
    EXPECT_EQ(Tag(0, 5), "Rock");
    EXPECT_TRUE(Menus().empty());
    PressAction(Action::Back);
    EXPECT_EQ(Tag(0, 5), "Water");
    EXPECT_FALSE(Editor().editor.CanUndo());
    EXPECT_TRUE(Editor().redoButton->interactable);
    EXPECT_FALSE(Editor().undoButton->interactable);
}

TEST_F(EditorPanelTest, OnAMirroredBoardTheCursorPaintsTheCellItStandsOn) {
    // Once the game is done the boards come back mirrored; the editor shows its board the same way.
    gm().playerData.flipX = true;
    Open();
    ASSERT_EQ(Tag(9, 0), "Start");  // the record's (0, 0)
    Editor().Choose(PaletteIndex({EditorToolKind::Brush, 4}));
    // The arrows follow the mirrored board's own turn of the camera, as the bird's steps do.
    ASSERT_EQ(pc().inputRotationIndex, 3);
    for (const Action a : {Action::RIGHT, Action::RIGHT}) PressAction(a);
    EXPECT_EQ(Editor().cursor, (EditorCell{4, 2}));
    Editor().cursor = {6, 4};
    PressAction(Action::A);
    EXPECT_EQ(Tag(6, 4), "Rock");
    EXPECT_EQ(Editor().editor.BrushAt(3, 4), 4);
}

TEST_F(EditorPanelTest, ATapOnTheBoardPutsTheToolOnTheCellUnderIt) {
    Open();
    GroundTouch* touch = Editor().Object().GetComponent<GroundTouch>();
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(touch->Enabled() && touch->onTouch);
    Editor().Choose(PaletteIndex({EditorToolKind::Brush, 4}));
    struct Tap {
        Vec3 ground;
        bool onBoard;
        EditorCell cell;
    };
    // A cell is 16 units; the tiles start at its corner.
    const Tap taps[] = {
        {{6 * 16 + 8, 0, 2 * 16 + 8}, true, {6, 2}},
        {{0.5f, 0, 159.5f}, true, {0, 9}},
        {{-0.5f, 0, 40}, false, {}},
        {{40, 0, 160.5f}, false, {}},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(testing::Message() << tap.ground.x << ", " << tap.ground.z);
        const EditorCell before = Editor().cursor;
        const size_t steps = Editor().editor.UndoSteps();
        touch->onTouch(tap.ground);
        if (tap.onBoard) {
            EXPECT_EQ(Editor().cursor, tap.cell);
            EXPECT_EQ(Tag(tap.cell.x, tap.cell.y), "Rock");
            EXPECT_EQ(Editor().editor.UndoSteps(), steps + 1);
        } else {
            EXPECT_EQ(Editor().cursor, before);
            EXPECT_EQ(Editor().editor.UndoSteps(), steps);
        }
    }
    // Outside the editor a tap paints nothing.
    PressAction(Action::Start);
    const LevelData kept = Editor().editor.Level();
    touch->onTouch({8, 0, 8});
    EXPECT_EQ(Editor().editor.Level(), kept);
}

TEST_F(EditorPanelTest, PlayTriesTheLevelAndAWinComesBackToTheSameEditState) {
    const PlayerData before = gm().playerData;
    Open();
    LevelEditor& e = Editor().editor;
    ASSERT_TRUE(e.Paint(3, 3, StartBrush));
    ASSERT_TRUE(e.Paint(5, 3, TargetBrush));
    ASSERT_TRUE(e.PlaceEgg(4, 3, 0));
    ASSERT_TRUE(e.SetName("Tried"));
    const LevelData edited = e.Level();
    const size_t steps = e.UndoSteps();

    PressOnEditor("actions/play");
    EXPECT_TRUE(Editor().Trying());
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 60));
    EXPECT_TRUE(gm().inGame);
    EXPECT_EQ(pc().x, 3);
    EXPECT_EQ(pc().y, 3);
    ASSERT_TRUE(RunUntil([this] { return !gm().postResetDelay; }, 120));
    for (const Action a : {Action::RIGHT, Action::RIGHT}) {
        PressAction(a);
        ASSERT_TRUE(RunUntil([this] { return !pc().moving; }, 120));
    }
    EXPECT_EQ(gm().statusTMP->text, "Well Done! :)");

    ASSERT_TRUE(RunUntil([this] { return Editor().Editing(); }, 200)) << "the win never came back to the editor";
    EXPECT_FALSE(gm().inGame);
    EXPECT_EQ(e.Level(), edited);
    EXPECT_EQ(e.UndoSteps(), steps);
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(e.Level().levelName, "New Level");
    // The tried level is no level of the list: the progress is as it was.
    EXPECT_EQ(gm().playerData.levelInfo, before.levelInfo);
    EXPECT_EQ(gm().playerData.currentLevel, before.currentLevel);
    PressAction(Action::Start);
    EXPECT_EQ(GameManager::curLevelNum, 1);
}

TEST_F(EditorPanelTest, ALevelOfTheListPickedDuringATryIsPlayedOnAsUsual) {
    // Level 1 can be won: an egg on the grass between the start and the nest.
    Result<LevelData> winnable = ReadLevelText(SmallLevel("S.N") + "egg 0: x=1 y=0\n");
    ASSERT_TRUE(winnable.Ok()) << winnable.ErrorMessage();
    platform.memoryAssets()->files["L001.dat"] = WriteLevelData(winnable.Value());
    Open();
    PressOnEditor("actions/play");
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 60));
    // The pause panel's level select, and the first level's button.
    ed().LoadLevelNumber(0);
    ASSERT_TRUE(RunUntil([this] { return gm().playing && !gm().postResetDelay; }, 200));
    ASSERT_EQ(GameManager::curLevelNum, 0);
    for (const Action a : {Action::RIGHT, Action::RIGHT}) {
        PressAction(a);
        ASSERT_TRUE(RunUntil([this] { return !pc().moving; }, 120));
    }
    ASSERT_TRUE(RunUntil([] { return GameManager::curLevelNum == 1; }, 200)) << "the win did not go on";
    EXPECT_TRUE(gm().playerData.levelInfo[0].done);
    EXPECT_FALSE(Editor().Editing());
}

TEST_F(EditorPanelTest, TheLevelBeingMadeIsKeptInTheDataFolderAfterEveryEdit) {
    Open();
    ASSERT_TRUE(Editor().editor.SetName("Kept"));
    PressAction(Action::A);  // grass on grass: no edit, nothing written
    EXPECT_FALSE(platform.files().Exists(Editor().DraftPath()));
    Editor().Choose(PaletteIndex({EditorToolKind::Brush, 4}));
    PressAction(Action::A);
    platform.files().Flush();
    Result<Bytes> bytes = platform.files().ReadAll(Editor().DraftPath());
    ASSERT_TRUE(bytes.Ok()) << bytes.ErrorMessage();
    Result<LevelData> kept = ReadLevelData(bytes.Value());
    ASSERT_TRUE(kept.Ok()) << kept.ErrorMessage();
    EXPECT_EQ(kept.Value(), Editor().editor.Level());
    EXPECT_EQ(kept.Value().levelName, "Kept");
}

class EditorDraftTest : public StartupTest {};

TEST_F(EditorDraftTest, ALaterGameOpensOnTheKeptLevelAndADamagedOneGivesTheBlankBoard) {
    LevelData made;
    made.tileData.At(4, 4) = 4;
    made.levelName = "Made before";
    LevelData unplayable;
    unplayable.tileData.At(4, 4) = 99;
    struct Case {
        const char* name;
        Bytes draft;
        LevelData opens;
    };
    const Bytes level = WriteLevelData(made);
    const Case cases[] = {
        {"a kept level", level, made},
        {"a cut file", Bytes(level.begin(), level.begin() + static_cast<long>(level.size() / 2)), LevelData()},
        {"not a level at all", Bytes{'n', 'o', 'p', 'e'}, LevelData()},
        {"a brush the game has no tile for", WriteLevelData(unplayable), LevelData()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupFixture game;
        ASSERT_TRUE(
            game.platform.files()
                .WriteAll(game.platform.files().PersistentDataPath() + "/" + EditorPanel::DraftFileName, c.draft)
                .Ok());
        game.AddLevels(1);
        game.Start();
        game.um().editor->OpenEditor();
        game.Frames(1);
        EXPECT_TRUE(game.um().editor->Editing());
        EXPECT_EQ(game.um().editor->editor.Level(), c.opens);
        EXPECT_EQ(GameManager::levelData.tileData, c.opens.tileData);
    }
}

TEST_F(EditorPanelTest, ThePaletteHasEveryBrushAndItemOnceAndTheSettingsChangeTheRecord) {
    for (const BrushInfo& brush : Brushes()) EXPECT_GE(PaletteIndex({EditorToolKind::Brush, brush.number}), 0);
    for (const ItemTemplateInfo& item : ItemTemplates()) EXPECT_GE(PaletteIndex({EditorToolKind::Item, item.id}), 0);
    for (int slot = 0; slot < LevelEditor::EggSlots; ++slot) EXPECT_GE(PaletteIndex({EditorToolKind::Egg, slot}), 0);
    EXPECT_EQ(EditorPalette().size(), Brushes().size() + ItemTemplates().size() + LevelEditor::EggSlots + 1);

    Open();
    PressOnEditor("actions/settings");
    ASSERT_TRUE(Editor().settings->ActiveSelf());
    PressOnEditor("settingsCard/timeUp");
    PressOnEditor("settingsCard/seeds");
    PressOnEditor("settingsCard/facing");
    const LevelData& level = Editor().editor.Level();
    EXPECT_EQ(level.timeLimit, 60 + EditorPanel::TimeLimitStep);
    EXPECT_FALSE(level.hasSeeds);
    EXPECT_EQ(level.startRot, 180);
    EXPECT_EQ(Editor().timeLabel->text, "Time limit: 70 s");
    EXPECT_EQ(Editor().seedsCaption->text, "No seeds on grass");
    EXPECT_EQ(Editor().facingCaption->text, "Start facing: -y");
    // The board shows them at once: the bird faces -y, and no seed counter waits.
    EXPECT_EQ(GameManager::levelData.startRot, 180);
    PressOnEditor("settingsCard/done");
    EXPECT_FALSE(Editor().settings->ActiveSelf());
}

}  // namespace
}  // namespace nb::startup
