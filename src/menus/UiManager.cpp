// The menus: one panel at a time over a paused game with random ripples behind it, the default
// panel (in-game or title) when none is open, and the player's settings as the controls change them.
#include "menus/UiManager.h"

#include <string_view>

#include "flow/GameManager.h"
#include "menus/DailyPlay.h"
#include "menus/EditorPanel.h"
#include "persistence/EditorManager.h"
#include "platform/core/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Haptics.h"
#include "platform/core/Platform.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"

namespace nb {

namespace {

// Quality levels run from 0 to this number, and each is also the index of its button in
// QualityButtonPanel.
constexpr int MaxQualityLevel = 2;

// The nearest component of that kind on this object or above it.
template <class T>
T* FindAbove(const GameObject& obj) {
    // The search begins with the object itself, so a component there wins over one on a parent.
    // Past the topmost object the result is null.
    for (const GameObject* o = &obj; o != nullptr; o = o->Parent()) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

// The editor's controls by name, for scripts: what its buttons and the palette do.
bool EditorCall(EditorPanel& editor, std::string_view operation, const CallArg& arg) {
    if (operation == "EditorOpen") {
        editor.OpenEditor();
    } else if (operation == "EditorClose") {
        editor.CloseEditor();
    } else if (operation == "EditorChoose") {
        editor.Choose(arg.intValue);
    } else if (operation == "EditorUndo") {
        editor.Undo();
    } else if (operation == "EditorRedo") {
        editor.Redo();
    } else if (operation == "EditorSettings") {
        editor.ToggleSettings();
    } else if (operation == "EditorName") {
        editor.TypeName();
    } else if (operation == "EditorPlay") {
        editor.TryLevel();
    } else if (operation == "EditorProve") {
        editor.Prove();
    } else if (operation == "EditorSave") {
        editor.Save();
    } else if (operation == "EditorShare") {
        editor.Share();
    } else {
        // An unknown editor name gives false, which Call hands on to its own caller.
        return false;
    }
    return true;
}

// The sign is tested before the cast, since -1 as size_t would become a huge index. An empty slot
// counts as invalid too, so callers may use the panel directly.
bool ValidPanel(const std::vector<GameObject*>& panels, int m) {
    return m >= 0 && static_cast<size_t>(m) < panels.size() && panels[static_cast<size_t>(m)] != nullptr;
}

}  // namespace

// Only links not already set are looked up. Either may remain null, which is why the methods below
// test them before use.
void UiManager::Awake() {
    if (gm == nullptr) gm = FindAbove<GameManager>(Object());
    if (ed == nullptr) ed = FindAbove<EditorManager>(Object());
}

// True means the name was recognised, not that anything changed: SetVolume without a slider still
// gives true. PlayDaily without daily, and editor names without an editor, end in false like
// unknown names.
bool UiManager::Call(std::string_view operation, const CallArg& arg) {
    if (operation == "ShowMenu") {
        ShowMenu(arg.intValue);
    } else if (operation == "CloseMenus") {
        // Without an argument the default panel comes back, and an explicit 0 leaves every panel
        // closed.
        CloseMenus(arg.present ? arg.intValue != 0 : true);
    } else if (operation == "LoadLevelNumber") {
        LoadLevelNumber(arg.intValue);
    } else if (operation == "SetVolume") {
        SetVolume();
    } else if (operation == "SetGameSpeed") {
        SetGameSpeed();
    } else if (operation == "SetQuality") {
        SetQuality(arg.intValue);
    } else if (operation == "VolumeLevel") {
        VolumeLevel(arg.intValue);
    } else if (operation == "QuitToDesktop") {
        QuitToDesktop();
    } else if (operation == "ReallyQuit") {
        ReallyQuit();
    } else if (operation == "Ripples") {
        Ripples();
    } else if (operation == "StartRipples") {
        StartRipples();
    } else if (operation == "StopRipples") {
        StopRipples();
    } else if (operation == "MenuDefaults") {
        MenuDefaults();
    } else if (operation == "PlayDaily" && daily != nullptr) {
        daily->Play();
    } else if (operation.starts_with("Editor") && editor != nullptr) {
        return EditorCall(*editor, operation, arg);
    } else {
        return false;
    }
    return true;
}

// Works as a toggle: asking for the panel that is already open closes it and returns to the
// default one. In a game, a second ShowMenu(2) hides panel 2 and shows panel 0.
void UiManager::ShowMenu(int m) {
    GetPlatform().haptics.Pulse(HapticKind::Medium);
    // CloseMenus reads this number later to decide whether the settings need saving.
    lastMenu = m;
    if (!ValidPanel(uiMenus, m)) return;
    GameObject& panel = *uiMenus[static_cast<size_t>(m)];
    if (panel.ActiveSelf()) {
        panel.SetActive(false);
        MenuDefaults();
        StopRipples();
        if (gm != nullptr) gm->SetMenuOpen(false);
    } else {
        // The other panels close first, with false so that the default panel does not appear
        // beneath the new one. During a game this call also stops the ripples and marks the menu
        // closed, so StartRipples and SetMenuOpen(true) have to come after it.
        CloseMenus(false);
        panel.SetActive(true);
        StartRipples();
        if (gm != nullptr) gm->SetMenuOpen(true);
    }
}

void UiManager::MenuDefaults() {
    // Without a game manager the title panel is the default.
    const int panel = gm != nullptr && gm->inGame ? 0 : 1;
    if (ValidPanel(uiMenus, panel)) uiMenus[static_cast<size_t>(panel)]->SetActive(true);
}

void UiManager::CloseMenus(bool menuDefaults) {
    GetPlatform().haptics.Pulse(HapticKind::Medium);
    for (GameObject* panel : uiMenus) {
        if (panel != nullptr) panel->SetActive(false);
    }
    if (ed != nullptr) ed->StopEraseTimer();
    if (menuDefaults) MenuDefaults();
    // On the title the ripples go on behind the panels and the menu state is left alone.
    if (gm != nullptr && gm->inGame) {
        StopRipples();
        gm->SetMenuOpen(false);
    }
    // Panel 2 is the options. Switching from one panel to another passes false and so writes
    // nothing here.
    if (lastMenu == 2 && menuDefaults && ed != nullptr) ed->SavePlayerData();
}

void UiManager::StartRipples() {
    if (gm == nullptr) return;
    gm->HoldPlay();
    if (!gm->gamepadController && touchControls != nullptr) touchControls->SetActive(false);
    if (hud != nullptr) hud->SetEnabled(false);
    // On the title, moving between panels does not stop the old sequence, so it is stopped here to
    // keep a single one running.
    rippleCo.Stop();
    rippleCo = StartSequence(gm->RandomRipples());
}

void UiManager::StopRipples() {
    if (gm != nullptr) gm->ResumePlay();
    // The touch controls and the head-up display belong to a game: a menu closed on the title
    // leaves them hidden.
    const bool inGame = gm != nullptr && gm->inGame;
    // With a gamepad in use the touch controls are left as they are, as in StartRipples.
    if (inGame && !gm->gamepadController && touchControls != nullptr) touchControls->SetActive(true);
    if (inGame && hud != nullptr) hud->SetEnabled(true);
    rippleCo.Stop();
}

void UiManager::Ripples() {
    StartRipples();
}

void UiManager::LoadLevelNumber(int levelNumber) {
    if (ed != nullptr) ed->LoadLevelNumber(levelNumber);
}

void UiManager::SetVolume() {
    GetPlatform().haptics.Pulse(HapticKind::Medium);
    if (gm == nullptr || sliderVolume == nullptr) return;
    const float v = sliderVolume->Value();
    // The slider's 0 to 10 becomes 0 to 1, and the music is scaled once more by its own factor:
    // position 7 with a factor of 0.5 gives 0.35, while boomBox gets 0.7.
    if (gm->gameMusic != nullptr) gm->gameMusic->volume = v / 10 * gm->musicVolumeVar;
    if (gm->boomBox != nullptr) {
        gm->boomBox->volume = v / 10;
        // Played after the volume is set, so the player hears the new loudness.
        gm->boomBox->PlayOneShot(gm->beep);
    }
    gm->playerData.volumeSliderPosition = v;
}

void UiManager::SetGameSpeed() {
    GetPlatform().haptics.Pulse(HapticKind::Medium);
    if (gm == nullptr || sliderSpeed == nullptr) return;
    const float value = sliderSpeed->Value();
    // Position 10 is normal speed and 5 gives a time scale of 0.5. The stored setting is the
    // slider's position, not the scale.
    GetScene().SetTimeScale(value / 10);
    gm->playerData.speedSliderPosition = value;
}

void UiManager::SetQuality(int quality) {
    GetPlatform().haptics.Pulse(HapticKind::Medium);
    // There are three levels; any other number (from a save of unknown origin, say) changes nothing.
    if (quality < 0 || quality > MaxQualityLevel) return;
    GetPlatform().app.qualityLevel = quality;
    if (QualityButtonPanel != nullptr) {
        // All the buttons get the plain colour first, then the chosen one gets the second colour,
        // so just one stands out. The child count is tested because the panel may hold fewer than
        // three.
        for (int i = 0; i < 3 && i < QualityButtonPanel->ChildCount(); ++i) {
            if (auto* image = QualityButtonPanel->Child(i).GetComponent<Image>()) image->color = buttonColorsForGfx[0];
        }
        if (quality >= 0 && quality < QualityButtonPanel->ChildCount()) {
            if (auto* image = QualityButtonPanel->Child(quality).GetComponent<Image>())
                image->color = buttonColorsForGfx[1];
        }
    }
    if (gm != nullptr) gm->playerData.visualQuality = quality;
}

void UiManager::VolumeLevel(int change) {
    if (gm == nullptr || gm->boomBox == nullptr) return;
    // Works from the current volume of boomBox; neither the slider nor the saved position follows.
    float v = gm->boomBox->volume;
    if (change == 1) {
        if (v < 1.0f) v += 0.1f;
    } else if (change == 0) {
        // Zero switches the sound off or on. The earlier volume is not remembered: 0.8 goes to 0,
        // and the next press gives 0.5.
        v = v > 0 ? 0 : 0.5f;
    } else if (change == -1) {
        if (v > 0.1f) v -= 0.1f;
    }
    gm->boomBox->volume = v;
    gm->boomBox->PlayOneShot(gm->beep);
}

void UiManager::QuitToDesktop() {
    // The save comes before the delayed quit is requested, because ReallyQuit itself saves
    // nothing.
    if (ed != nullptr) ed->SavePlayerData();
    Invoke("ReallyQuit", 2);
}

void UiManager::ReallyQuit() {
    GetPlatform().app.Quit();
}

}  // namespace nb
