// GameManager's operations that serve the menus: the level-select buttons with their medals and
// bonus marks, the music toggle, and the pause of play while a menu is open.
#include <cmath>
#include <cstddef>

#include "flow/GameManager.h"
#include "menus/LevelGrid.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "platform/core/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"

namespace nb {

namespace {

// The medal of a stored percentage when the buttons are built: the whole part decides, so 75.5
// counts as 75 and 99.0 already as gold.
int BuiltMedal(float percent) {
    const float whole = std::trunc(percent);
    if (whole >= 99) return 2;
    if (whole > 75) return 1;
    return 0;
}

}  // namespace

void GameManager::SetupLevelButtons() {
    if (levelButton == nullptr || levelButtonHandle == nullptr) return;
    Scene& scene = GetScene();
    for (size_t k = 0; k < levelFileNames.size(); ++k) {
        GameObject& obj = scene.Instantiate(*levelButton, *levelButtonHandle);
        obj.SetLocalPosition(LevelGrid::Position(k, false));
        const int level = static_cast<int>(k);
        if (Button* button = obj.GetComponent<Button>()) {
            EditorManager* editor = ed;
            button->onClick = [editor, level] {
                if (editor != nullptr) editor->LoadLevelNumber(level);
            };
            button->interactable = playerData.currentLevel >= level || playerData.gameCompleted;
        }
        if (obj.ChildCount() > 0) {
            if (Text* number = obj.Child(0).GetComponent<Text>()) {
                number->format = "{0}";
                number->SetNumber(level + 1);
            }
        }
        if (k >= playerData.levelInfo.size() || !playerData.levelInfo[k].done) continue;
        const LevelInfo& info = playerData.levelInfo[k];
        if (obj.ChildCount() > 1) {
            if (Image* mark = obj.Child(1).GetComponent<Image>()) mark->SetEnabled(info.plus);
        }
        const auto medal = static_cast<size_t>(BuiltMedal(info.percent));
        if (Image* image = obj.GetComponent<Image>();
            image != nullptr && um != nullptr && medal < um->starredButtonColors.size()) {
            image->color = um->starredButtonColors[medal];
        }
    }
}

void GameManager::ToggleMusic() {
    // The start-up puts the toggle into its stored state without muting anything.
    if (dontToggleMusic || gameMusic == nullptr) return;
    gameMusic->mute = !gameMusic->mute;
    playerData.muteMusic = gameMusic->mute;
}

void GameManager::HoldPlay() {
    playing = false;
}

void GameManager::ResumePlay() {
    if (inGame) playing = true;
}

void GameManager::SetMenuOpen(bool open) {
    menuOpen = open;
}

}  // namespace nb
