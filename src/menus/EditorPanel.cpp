// The editor's mode of the game: the board stands built from the edited record with no game running,
// the player's presses move the cursor and put the tool, and a tried level comes back with its
// history whole.
#include "menus/EditorPanel.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "board/BoardGrid.h"
#include "board/ShareCode.h"
#include "flow/GameManager.h"
#include "menus/EditorPalette.h"
#include "menus/MenuPanels.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "persistence/MyLevels.h"
#include "persistence/RecordCodec.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"
#include "platform/core/Renderer.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"

namespace nb {
namespace {

// The arrows as the camera sees them, turned by the camera's quarter turns as the bird's steps are.
struct Step {
    int dx, dy;
};
constexpr std::array<Step, 4> Steps{{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};
constexpr std::array<Action, 4> StepActions{Action::UP, Action::LEFT, Action::DOWN, Action::RIGHT};

constexpr int QuarterTurn = 90;

std::string FacingName(int degrees) {
    switch (((degrees % 360) + 360) % 360) {
        case 0:
            return "Start facing: +y";
        case 90:
            return "Start facing: +x";
        case 180:
            return "Start facing: -y";
        default:
            return "Start facing: -x";
    }
}

// Where the palette's entry k stands: a block of four columns at the left of a wide screen, above the
// arrows; two rows of ten along the top of a tall one. Rows are a button's height apart, so that the
// front end sizes each as one of a grid.
constexpr float PaletteRowStep = 72;
constexpr float WideNameWidth = 560;
constexpr float UprightNameWidth = 400;
constexpr float UprightActionRowStep = 84;
Vec3 PalettePlace(int k, bool portrait) {
    const int columns = portrait ? 10 : 4;
    const float columnStep = portrait ? 78.0f : 80.0f;
    const int column = k % columns, row = k / columns;
    const float rows = portrait ? 2.0f : 5.0f;
    return {(static_cast<float>(column) - static_cast<float>(columns - 1) / 2.0f) * columnStep,
            ((rows - 1) / 2.0f - static_cast<float>(row)) * PaletteRowStep, 0};
}

}  // namespace

void EditorPanel::Update() {
    if (canvas != nullptr && (!arranged || canvas->portraitLayout != arrangedPortrait)) Arrange(canvas->portraitLayout);
    // The proof runs on its own thread: the frame only looks at how far it has come.
    if (proving) {
        if (std::optional<ProofVerdict> verdict = prover->Running() ? std::nullopt : prover->Verdict()) {
            ProofEnded(std::move(*verdict));
        } else {
            ShowProof();
        }
    }
    if (!editing || gm == nullptr) return;
    const Input& input = GetPlatform().input;
    // While typing the keys are the name's: they move no cursor, put no tool and leave nothing.
    if (typing) return Type(input);
    const int turn = gm->pc != nullptr ? gm->pc->inputRotationIndex : 0;
    for (size_t i = 0; i < StepActions.size(); ++i) {
        if (!input.GetButtonDown(StepActions[i])) continue;
        const Step& step = Steps[(i + static_cast<size_t>(turn)) % Steps.size()];
        const int x = cursor.x + step.dx, y = cursor.y + step.dy;
        if (OnBoard(x, y)) cursor = {x, y};
        PlaceCursorMarker();
    }
    if (input.GetButtonDown(Action::A)) Put();
    if (input.GetButtonDown(Action::B)) NextTool();
    if (input.GetButtonDown(Action::Back)) Undo();
    if (gm->pc != nullptr && !gm->pc->movingParts) {
        if (input.GetButtonDown(Action::RB)) gm->pc->RotateCamRight();
        if (input.GetButtonDown(Action::LB)) gm->pc->RotateCamLeft();
    }
    if (input.GetButtonDown(Action::Start)) CloseEditor();
}

void EditorPanel::OpenEditor() {
    if (gm == nullptr || um == nullptr) return;
    // A level of the list is put back when the editor closes; a tried level is none of the list's.
    if (GameManager::curLevelNum >= 0) levelBeforeEditing = GameManager::curLevelNum;
    trying = false;
    gm->aside = nullptr;
    gm->StopForEditing();
    um->CloseMenus(false);
    um->StopRipples();
    gm->SetMenuOpen(false);
    if (gm->gameHandle != nullptr) gm->gameHandle->SetActive(false);
    if (um->touchControls != nullptr) um->touchControls->SetActive(!gm->gamepadController);
    // The presses are the editor's: the bird's own (Start and Back open menus) wait for a game.
    if (gm->pc != nullptr) gm->pc->SetEnabled(false);
    // No progress is kept for a board of the editor: no entry of the list has a negative number.
    GameManager::curLevelNum = -1;
    LoadDraft();
    editing = true;
    Object().SetActive(true);
    if (settings != nullptr) settings->SetActive(false);
    if (canvas != nullptr) Arrange(canvas->portraitLayout);
    gm->ResetCameraRotation();
    ShowBoard(false);
    Refresh();
}

void EditorPanel::CloseEditor() {
    EndTyping(true);
    if (!editing || gm == nullptr || um == nullptr) return;
    editing = false;
    Object().SetActive(false);
    if (cursorMarker != nullptr) cursorMarker->SetActive(false);
    if (um->touchControls != nullptr) um->touchControls->SetActive(false);
    gm->aside = nullptr;
    if (gm->pc != nullptr) gm->pc->SetEnabled(true);
    GameManager::curLevelNum = levelBeforeEditing;
    // The title's turning board with the list's level on it, and the level select over it.
    gm->SplashSetup();
    um->ShowMenu(menu::LevelSelect);
}

void EditorPanel::Put() {
    EndTyping(true);
    if (!editing || gm == nullptr) return;
    Edited(editor.Apply(tool, gm->FlipX(cursor.x), cursor.y));
}

void EditorPanel::TouchAt(Vec3 ground) {
    if (!editing || gm == nullptr || gm->board.spacing <= 0) return;
    const float s = static_cast<float>(gm->board.spacing);
    const float fx = std::floor(ground.x / s), fy = std::floor(ground.z / s);
    if (fx < 0 || fy < 0 || fx >= static_cast<float>(BoardCells) || fy >= static_cast<float>(BoardCells)) return;
    cursor = {static_cast<int>(fx), static_cast<int>(fy)};
    Put();
}

void EditorPanel::Choose(int paletteIndex) {
    const auto entries = EditorPalette();
    if (paletteIndex < 0 || static_cast<size_t>(paletteIndex) >= entries.size()) return;
    tool = entries[static_cast<size_t>(paletteIndex)].tool;
    Refresh();
}

void EditorPanel::NextTool() {
    const int count = static_cast<int>(EditorPalette().size());
    Choose((PaletteIndex(tool) + 1) % count);
}

void EditorPanel::Undo() {
    EndTyping(true);
    Edited(editor.Undo());
}

void EditorPanel::Redo() {
    EndTyping(true);
    Edited(editor.Redo());
}

void EditorPanel::ToggleSettings() {
    EndTyping(true);
    if (settings != nullptr) settings->SetActive(!settings->ActiveSelf());
}

void EditorPanel::TypeName() {
    if (!editing) return;
    if (typing) return EndTyping(true);
    typing = true;
    typedName = editor.Level().levelName.value_or("");
    GetPlatform().input.SetTyping(true);
    ShowName();
}

void EditorPanel::Type(const Input& input) {
    // Escape is both the menus' cancel and Start; a gamepad's B and Start do the same.
    if (input.GetUiDown(UiCommand::Cancel) || input.GetButtonDown(Action::Start)) return EndTyping(false);
    if (const std::string_view text = input.TypedText(); !text.empty()) {
        typedName = LevelEditor::TypeInto(typedName, text);
        ShowName();
    }
    if (input.GetUiDown(UiCommand::Submit)) EndTyping(true);
}

void EditorPanel::EndTyping(bool keep) {
    if (!typing) return;
    typing = false;
    GetPlatform().input.SetTyping(false);
    const std::string typed = std::move(typedName);
    typedName.clear();
    // The whole rename is one step; a name typed back as it was is none.
    if (keep && typed != editor.Level().levelName.value_or("")) {
        Edited(editor.SetName(typed));
    } else {
        ShowName();
    }
}

void EditorPanel::ChangeTimeLimit(int seconds) {
    EndTyping(true);
    Edited(editor.SetTimeLimit(editor.Level().timeLimit + seconds));
}

void EditorPanel::ToggleSeeds() {
    EndTyping(true);
    Edited(editor.SetHasSeeds(!editor.Level().hasSeeds));
}

void EditorPanel::TurnStartFacing() {
    EndTyping(true);
    Edited(editor.SetStartFacing(editor.Level().startRot + QuarterTurn));
}

void EditorPanel::ClearBoard() {
    EndTyping(true);
    Edited(editor.Clear());
}

void EditorPanel::TryLevel() {
    EndTyping(true);
    if (!editing || gm == nullptr || um == nullptr) return;
    editing = false;
    trying = true;
    Object().SetActive(false);
    if (cursorMarker != nullptr) cursorMarker->SetActive(false);
    gm->aside = this;
    if (gm->pc != nullptr) gm->pc->SetEnabled(true);
    GameManager::curLevelNum = -1;
    GameManager::levelData = editor.Level();
    gm->BuildLevel();
    gm->StartGame();
    // The level label numbers the levels of the list; a tried level has none.
    if (gm->levelTMP != nullptr) gm->levelTMP->SetText("");
}

void EditorPanel::TrialEnded() {
    // A level of the list loaded since (from the pause panel's level select) is no try.
    if (!trying || GameManager::curLevelNum >= 0) return;
    OpenEditor();
}

void EditorPanel::ShowBoard(bool keepTurn) {
    if (gm == nullptr) return;
    GameManager::levelData = editor.Level();
    // A build turns the camera home; an edit keeps the turn the player chose.
    PlayerController* const bird = gm->pc;
    const float camRotation = bird != nullptr ? bird->camRotation : 0;
    const int rotationIndex = bird != nullptr ? bird->inputRotationIndex : 0;
    const Vec3 holder = gm->camHandle != nullptr ? gm->camHandle->LocalEulerAngles() : Vec3{};
    gm->BuildLevel();
    if (keepTurn && bird != nullptr) {
        bird->SetCameraTurn(camRotation, rotationIndex);
        if (gm->camHandle != nullptr) gm->camHandle->SetLocalEulerAngles(holder);
    }
    // The whole board stays in sight, water and all, so that every cell can be reached and painted.
    if (gm->mainCamera != nullptr && gm->gridHandle != nullptr) {
        const float h = gm->gridHandle->LocalPosition().y;
        const float side = static_cast<float>(gm->board.spacing * BoardCells);
        gm->mainCamera->keepInView = {{0, h, 0}, {side, h, 0}, {0, h, side}, {side, h, side}};
        gm->mainCamera->keepInViewNow = true;
    }
    if (boardTouch != nullptr && gm->gridHandle != nullptr) boardTouch->height = gm->gridHandle->LocalPosition().y;
}

std::string EditorPanel::DraftPath() const {
    return GetPlatform().files.PersistentDataPath() + "/" + DraftFileName;
}

void EditorPanel::LoadDraft() {
    if (draftLoaded) return;
    draftLoaded = true;
    const std::string path = DraftPath();
    if (!GetPlatform().files.Exists(path)) return;
    const Result<Bytes> bytes = GetPlatform().files.ReadAll(path);
    if (!bytes) return;
    Result<LevelData> level = ReadLevelData(bytes.Value());
    // A damaged draft, or one the game could not build, leaves the blank board; the next edit
    // writes over it.
    if (!level || !EditorManager::CheckPlayable(level.Value())) return;
    editor = LevelEditor(std::move(level).Value());
}

void EditorPanel::SaveDraft() {
    // Written off the frame where the platform can; a failure then is told with the data folder's
    // other failed writes, one at once here.
    const Status written = GetPlatform().files.WriteSoon(DraftPath(), WriteLevelData(editor.Level()));
    if (!written && ed != nullptr) {
        ed->Say(ed->levelNotice, "The level being made could not be kept", DraftPath() + ": " + written.ErrorMessage());
    }
}

void EditorPanel::Edited(bool changed) {
    if (changed) {
        ShowBoard(true);
        SaveDraft();
        // A proof tells of the board it was run on: an edit leaves nothing proved.
        if (proving) prover->Cancel();
        proving = false;
        proof.reset();
        savedAsIs = false;
        Notice("");
    }
    Refresh();
}

void EditorPanel::Prove() {
    EndTyping(true);
    if (!editing) return;
    if (proving) {
        prover->Cancel();
        return;
    }
    proof.reset();
    proving = true;
    shownPercent = -1;
    Notice("");
    if (!prover) prover.emplace(proofOptions);
    prover->Start(editor.Level());
    Refresh();
}

void EditorPanel::ProofEnded(ProofVerdict verdict) {
    proving = false;
    notice.clear();
    proof = std::move(verdict);
    if (savedAsIs) KeepPar();
    Refresh();
}

void EditorPanel::KeepPar() {
    if (ed == nullptr || slot <= 0 || !proof || proof->kind != ProofVerdict::Kind::Perfect) return;
    if (const Status kept = ed->Mine().SetPar(slot, static_cast<float>(proof->par)); !kept) Notice(kept.ErrorMessage());
}

void EditorPanel::Save() {
    EndTyping(true);
    if (!editing || ed == nullptr) return;
    MyLevels& mine = ed->Mine();
    // A slot erased since the edit began takes the level as a new one.
    Status saved = Success();
    if (slot > 0 && mine.Get(slot).Ok()) {
        saved = mine.Replace(slot, editor.Level());
    } else if (Result<int> added = mine.Add(editor.Level())) {
        slot = added.Value();
    } else {
        saved = added.GetError();
    }
    if (!saved) {
        Notice(saved.ErrorMessage());
        return;
    }
    savedAsIs = true;
    KeepPar();
    Notice(SavedWords);
}

void EditorPanel::Share() {
    EndTyping(true);
    if (!editing) return;
    if (proving) return Notice(StillProvingWords);
    if (!proof) return Notice(UnprovedWords);
    if (proof->kind != ProofVerdict::Kind::Perfect && proof->kind != ProofVerdict::Kind::Winnable) {
        return Notice(NotWinnableWords);
    }
    const Result<std::string> code = EncodeShareCode(editor.Level());
    if (!code) return Notice(code.ErrorMessage());
    Notice(GetPlatform().clipboard.Copy(code.Value()) ? CopiedWords : NotCopiedWords);
}

void EditorPanel::EditMine(int mySlot, const LevelData& level) {
    EndTyping(false);
    if (proving) prover->Cancel();
    proving = false;
    proof.reset();
    draftLoaded = true;
    editor = LevelEditor(level);
    slot = mySlot;
    savedAsIs = true;
    Notice("");
    OpenEditor();
    SaveDraft();
}

void EditorPanel::Notice(std::string_view words) {
    notice = words;
    ShowProof();
}

void EditorPanel::ShowProof() {
    if (proofLabel != nullptr) {
        if (proving) {
            const int percent = static_cast<int>(ProofProgress() * 100.0f);
            if (percent != shownPercent) {
                proofLabel->SetText(std::string(ProvingWords) + " " + std::to_string(percent) + "%");
                shownPercent = percent;
            }
        } else if (!notice.empty()) {
            proofLabel->SetText(notice);
        } else {
            proofLabel->SetText(proof ? proof->text : "");
        }
        if (toolLabel != nullptr) toolLabel->Object().SetActive(!(arrangedPortrait && !proofLabel->text.empty()));
    }
}

void EditorPanel::Refresh() {
    const LevelData& level = editor.Level();
    ShowName();
    const int chosen = PaletteIndex(tool);
    if (toolLabel != nullptr && chosen >= 0) {
        toolLabel->SetText(std::string(EditorPalette()[static_cast<size_t>(chosen)].caption));
    }
    if (palette != nullptr) {
        for (int i = 0; i < palette->ChildCount(); ++i) {
            Image* face = palette->Child(i).GetComponent<Image>();
            if (face == nullptr) continue;
            const bool isChosen = i == chosen;
            face->color = isChosen                                     ? chosenColor
                          : static_cast<size_t>(i) < toolColors.size() ? toolColors[static_cast<size_t>(i)]
                                                                       : Color{1, 1, 1, 1};
        }
    }
    if (undoButton != nullptr) undoButton->interactable = editor.CanUndo();
    if (redoButton != nullptr) redoButton->interactable = editor.CanRedo();
    if (timeLabel != nullptr) timeLabel->SetText("Time limit: " + std::to_string(level.timeLimit) + " s");
    if (seedsCaption != nullptr) seedsCaption->SetText(level.hasSeeds ? "Seeds on grass" : "No seeds on grass");
    if (facingCaption != nullptr) facingCaption->SetText(FacingName(level.startRot));
    if (proveCaption != nullptr) proveCaption->SetText(proving ? "Cancel" : "Prove");
    if (shareCaption != nullptr) {
        const bool offered =
            proof && (proof->kind == ProofVerdict::Kind::Perfect || proof->kind == ProofVerdict::Kind::Winnable);
        shareCaption->faceColor = offered ? captionColor : dimColor;
    }
    ShowProof();
    PlaceCursorMarker();
}

void EditorPanel::ShowName() {
    const std::string name = typing ? typedName : editor.Level().levelName.value_or("");
    const std::string caret = typing ? std::string(CaretWords) : std::string();
    if (nameLabel != nullptr) nameLabel->SetText(name + caret);
    if (nameCaption != nullptr) nameCaption->SetText(std::string(NameWords) + name + caret);
}

void EditorPanel::PlaceCursorMarker() {
    if (cursorMarker == nullptr || gm == nullptr) return;
    cursorMarker->SetActive(editing);
    const float s = static_cast<float>(gm->board.spacing);
    const float h = gm->gridHandle != nullptr ? gm->gridHandle->LocalPosition().y : 0;
    cursorMarker->SetLocalPosition(
        {static_cast<float>(cursor.x) * s, h + cursorLift, static_cast<float>(cursor.y) * s});
}

void EditorPanel::Arrange(bool portrait) {
    arranged = true;
    arrangedPortrait = portrait;
    if (palette != nullptr) {
        palette->SetLocalPosition(portrait ? Vec3{0, 200, 0} : Vec3{-476, 98, 0});
        for (int i = 0; i < palette->ChildCount(); ++i) palette->Child(i).SetLocalPosition(PalettePlace(i, portrait));
    }
    // Under the board on a tall screen, whose top holds the actions and the palette.
    if (nameLabel != nullptr) {
        nameLabel->Object().SetLocalPosition(portrait ? Vec3{0, -286, 0} : Vec3{0, 322, 0});
        // A long name is drawn smaller rather than reach the touch buttons below the board, or the
        // back button and the actions beside the top.
        nameLabel->fitWidth = portrait ? UprightNameWidth : WideNameWidth;
    }
    // On a tall screen the line stands in the chosen tool's place while it has something to say (the
    // palette shows the chosen tool as well); the touch buttons leave no other row wide enough.
    if (proofLabel != nullptr) proofLabel->Object().SetLocalPosition(portrait ? Vec3{0, -328, 0} : Vec3{0, -282, 0});
    ShowProof();
    if (actions != nullptr) {
        // Two columns beside the board on a wide screen, two rows along the top of a tall one: the
        // board's actions, then those of the level as a whole.
        actions->SetLocalPosition(portrait ? Vec3{60, 320, 0} : Vec3{470, 290, 0});
        static constexpr std::array<const char*, 4> First{"play", "undo", "redo", "settings"};
        static constexpr std::array<const char*, 3> Second{"prove", "save", "share"};
        const auto place = [&](const char* name, float along, float line) {
            if (GameObject* button = actions->Find(name)) {
                button->SetLocalPosition(portrait ? Vec3{along * 150.0f, -line * UprightActionRowStep, 0}
                                                  : Vec3{(line - 0.5f) * 140.0f, -along * PaletteRowStep, 0});
            }
        };
        for (size_t i = 0; i < First.size(); ++i)
            place(First[i], portrait ? static_cast<float>(i) - 1.5f : static_cast<float>(i), 0);
        for (size_t i = 0; i < Second.size(); ++i)
            place(Second[i], portrait ? static_cast<float>(i) - 1.0f : static_cast<float>(i), 1);
    }
}

}  // namespace nb
