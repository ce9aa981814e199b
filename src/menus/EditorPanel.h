// The level editor's panel: the edited board built by the game's own board construction and seen at
// the game's angle with its camera turns, a cursor moved by the arrows and placed with A, a palette,
// undo and redo, the level's settings, and "Play", which tries the level and comes back to the same
// edit state. While it is open no game runs: the bird stands on its start, and nothing is scored.
#pragma once

#include <string>
#include <vector>

#include "editor/LevelEditor.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nb {

class Button;
class Canvas;
class EditorManager;
class GameManager;
class GameObject;
class GroundTouch;
class Image;
class Text;
class UiManager;

class EditorPanel : public Component {
public:
    static constexpr int TimeLimitStep = 10;  // seconds, per press of "-" or "+"

    GameManager* gm = nullptr;
    UiManager* um = nullptr;
    EditorManager* ed = nullptr;
    const Canvas* canvas = nullptr;  // the menus' canvas, whose shape the front end sets
    GameObject* palette = nullptr;   // one button per palette entry, in its order
    GameObject* actions = nullptr;   // undo, redo, settings, play
    GameObject* back = nullptr;
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;
    GameObject* settings = nullptr;  // the settings card, shown over the board
    Text* nameLabel = nullptr;
    Text* toolLabel = nullptr;
    Text* timeLabel = nullptr;
    Text* seedsCaption = nullptr;
    Text* facingCaption = nullptr;
    // The marker over the cursor's cell, made by the scene (it has a mesh) and placed like a piece, at
    // the cell's corner; hidden outside the editor.
    GameObject* cursorMarker = nullptr;
    GroundTouch* boardTouch = nullptr;  // its height follows the board's
    float cursorLift = 2;
    // The palette buttons' faces by entry, and the chosen one's.
    std::vector<Color> toolColors;
    Color chosenColor{1.0f, 0.80f, 0.10f, 1};

    LevelEditor editor;
    EditorTool tool{EditorToolKind::Brush, 3};
    EditorCell cursor{4, 4};  // in board cells as the player sees them (mirrored on a mirrored board)

    void Update() override;

    // The level being made is kept in the data folder under this name, in the level files' own record
    // format, after every edit; the editor opens on it again in a later game.
    static constexpr const char* DraftFileName = "editor.dat";
    std::string DraftPath() const;

    bool Editing() const { return editing; }
    bool Trying() const { return trying; }

    // From the level select's "Make": the game stops, the edited board is built and the panel opens.
    void OpenEditor();
    // Back to the level select, with the current level of the list built again.
    void CloseEditor();
    // The tool at the cursor; the board is built again when the level changed.
    void Put();
    // A tap on the board, at a point of the ground in world units: the cursor goes to that cell and
    // the tool is put there. A tap beside the board does nothing.
    void TouchAt(Vec3 ground);
    void Choose(int paletteIndex);
    void NextTool();
    void Undo();
    void Redo();
    void ToggleSettings();
    void ChangeTimeLimit(int seconds);
    void ToggleSeeds();
    void TurnStartFacing();
    void ClearBoard();
    // Plays the edited level at once, as a game without progress; a win comes back here.
    void TryLevel();
    // The game manager's call when a tried level is won; ignored once a level of the list is on.
    void TrialEnded();

private:
    // The board built from the record; `keepTurn` keeps the camera's quarter turn through the build.
    void ShowBoard(bool keepTurn);
    // The kept level, once per game, when there is one the game can play; otherwise the blank board.
    void LoadDraft();
    void SaveDraft();
    void Refresh();
    void PlaceCursorMarker();
    void Arrange(bool portrait);
    void Edited(bool changed);

    bool editing = false;
    bool draftLoaded = false;
    bool trying = false;
    bool arranged = false;
    bool arrangedPortrait = false;
    int levelBeforeEditing = 0;
};

}  // namespace nb
