// The level editor's panel: the edited board built by the game's own board construction and seen at
// the game's angle with its camera turns, a cursor moved by the arrows and placed with A, a palette,
// undo and redo, the level's settings, and "Play", which tries the level and comes back to the same
// edit state. While it is open no game runs: the bird stands on its start, and nothing is scored.
// "Prove" runs the prover on the edit off the frame; "Save" keeps it in My levels; "Share" copies
// the code of a proved edit. The settings card's "Name" types the level's name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/LevelEditor.h"
#include "flow/AsideLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "solver/Prover.h"

namespace nb {

class Button;
class Canvas;
class EditorManager;
class GameManager;
class GameObject;
class GroundTouch;
class Image;
class Input;
class Text;
class UiManager;

class EditorPanel : public Component, public AsideLevel {
public:
    static constexpr int TimeLimitStep = 10;  // seconds, per press of "-" or "+"

    // What the panel says of the proof, a save and a share.
    static constexpr std::string_view ProvingWords = "Proving...";
    static constexpr std::string_view SavedWords = "Saved in My levels";
    static constexpr std::string_view CopiedWords = "Code copied";
    static constexpr std::string_view NotCopiedWords = "The code could not be copied.";
    static constexpr std::string_view UnprovedWords = "Prove the level before sharing it.";
    static constexpr std::string_view StillProvingWords = "The proof is still running.";
    static constexpr std::string_view NotWinnableWords = "Only a level with a win is shared.";
    // What the settings card's "Name" control shows before the name, and after it while typing.
    static constexpr std::string_view NameWords = "Name: ";
    static constexpr std::string_view CaretWords = "_";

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
    Text* nameCaption = nullptr;  // the settings card's "Name" control: the name, and the caret while typing
    Text* toolLabel = nullptr;
    Text* timeLabel = nullptr;
    Text* seedsCaption = nullptr;
    Text* facingCaption = nullptr;
    Text* proveCaption = nullptr;  // "Prove", or "Cancel" while a proof runs
    Text* shareCaption = nullptr;  // dimmed while there is nothing proved to share
    // The panel's line: the share searched while proving, then the verdict, or what a save or a share
    // did, until the next proof or edit.
    Text* proofLabel = nullptr;
    Color captionColor{1, 1, 1, 1};
    Color dimColor{1, 1, 1, 0.45f};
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
    // The slot of My levels the edit is kept in, once saved or opened from there; 0 for a new level.
    int slot = 0;
    // The bounds of the proofs the panel runs (a test may widen them); the prover is made on the first.
    ProofOptions proofOptions;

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
    // The "Name" control: starts typing the level's name (the platform's keyboard comes up where it
    // has one), or ends it keeping what was typed. While typing, the typed text goes into the name,
    // Enter ends it, Escape puts the old name back, and the keys neither move the cursor nor paint.
    // The rename is one step of the history; another control of the panel ends typing first.
    void TypeName();
    bool Typing() const { return typing; }
    // The name as typed so far, while typing.
    const std::string& TypedName() const { return typedName; }
    void ChangeTimeLimit(int seconds);
    void ToggleSeeds();
    void TurnStartFacing();
    void ClearBoard();
    // Plays the edited level at once, as a game without progress; a win comes back here.
    void TryLevel();
    // The game manager's call when a tried level is won; ignored once a level of the list is on.
    void TrialEnded();
    void Won() override { TrialEnded(); }

    // Starts the proof of the edit, or stops the one running.
    void Prove();
    bool Proving() const { return proving; }
    // 0 to 1, while proving.
    float ProofProgress() const { return proving && prover ? prover->Progress() : 0.0f; }
    // The verdict of the edit as it stands; none while proving, before a proof, or after an edit.
    const std::optional<ProofVerdict>& Proof() const { return proof; }
    // Keeps the edit in My levels: a new level the first time, the same slot after.
    void Save();
    // Copies the code of a proved edit to the clipboard; an edit not proved winnable is not shared.
    void Share();
    // What the panel's line says of a save or a share, or "".
    const std::string& Notice() const { return notice; }
    // Opens the editor on one of My levels, to be saved back into its slot.
    void EditMine(int mySlot, const LevelData& level);

private:
    // The board built from the record; `keepTurn` keeps the camera's quarter turn through the build.
    void ShowBoard(bool keepTurn);
    // The kept level, once per game, when there is one the game can play; otherwise the blank board.
    void LoadDraft();
    void SaveDraft();
    void Refresh();
    void ShowName();
    // This frame's typing: the text, Enter and Escape.
    void Type(const Input& input);
    // Typing ends: the typed name kept as one edit, or the old one left as it was.
    void EndTyping(bool keep);
    void PlaceCursorMarker();
    void Arrange(bool portrait);
    void Edited(bool changed);
    void ShowProof();
    void Notice(std::string_view words);
    // The verdict arrived: shown, and a perfect one's par kept with the saved level.
    void ProofEnded(ProofVerdict verdict);
    void KeepPar();

    bool editing = false;
    bool typing = false;
    std::string typedName;
    bool draftLoaded = false;
    bool trying = false;
    bool arranged = false;
    bool arrangedPortrait = false;
    int levelBeforeEditing = 0;
    bool proving = false;
    std::optional<Prover> prover;
    std::optional<ProofVerdict> proof;
    // The slot holds the edit as it stands (saved since the last edit).
    bool savedAsIs = false;
    std::string notice;
    int shownPercent = -1;
};

}  // namespace nb
