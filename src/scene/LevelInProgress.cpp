// A level played as a game in progress, for the runner's --level and the tests.
#include "scene/LevelInProgress.h"

#include <utility>

#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "platform/core/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Renderer.h"
#include "platform/core/Ui.h"

namespace nb {

void LevelInProgress::Awake() {
    // Before the game's own start-up: no title screen and no save written by it. The progress and
    // the one-level list are in place before that start-up runs, so that it applies the stored
    // settings (speed, volume, music, quality) and builds the level button as the game's own does.
    if (gm == nullptr) return;
    gm->startOnTitle = false;
    if (ed != nullptr && loadSave) ed->LoadPlayerData();
    if (progress) gm->playerData = *progress;
    gm->levelFileNames = {levelFileName};
}

void LevelInProgress::Start() {
    if (gm == nullptr || ed == nullptr) return;
    GameManager::curLevelNum = 0;

    // What the start of a game does before its first reset: the quiet, low music of a game in
    // progress, the game's objects on, the title's camera turn stopped. Loading the level then
    // builds the board and resets it as a counted try, and the first attempt follows 0.2 s later.
    gm->musicVolumeVar = 0.05f;
    if (gm->gameMusic != nullptr) {
        const float slider = gm->um != nullptr && gm->um->sliderVolume != nullptr ? gm->um->sliderVolume->Value()
                                                                                  : gm->playerData.volumeSliderPosition;
        gm->gameMusic->volume = slider / 10 * gm->musicVolumeVar;
        gm->gameMusic->pitch = 0.45f;
    }
    gm->inGame = true;
    gm->menuOpen = false;
    if (gm->mainCamera != nullptr) gm->mainCamera->keepInViewNow = true;
    if (gm->gameHandle != nullptr) gm->gameHandle->SetActive(true);
    gm->rotSplashCo.Stop();
    ed->readyForInput = true;
    ed->PlayLevelRecord(std::move(level), levelFileName);
}

}  // namespace nb
