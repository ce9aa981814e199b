// The title screen and the start of a game: the current level behind the title menu while the
// camera turns and ripples play, the game start from the title menu, the camera's home turn, and
// the poll for gamepads that switches the touch controls and the haptics.
#include "flow/AsideLevel.h"
#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "platform/core/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Haptics.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"
#include "platform/core/Renderer.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

constexpr float TitleMusicPitch = 0.9f;
constexpr float InGameMusicFactor = 0.05f;
constexpr float InGameMusicPitch = 0.45f;
constexpr float SplashStartAngle = 315;
constexpr float CameraPitch = -45;
constexpr float CameraHomeYaw = 315;

float VolumeSlider(const GameManager& gm) {
    if (gm.um != nullptr && gm.um->sliderVolume != nullptr) return gm.um->sliderVolume->Value();
    return gm.playerData.volumeSliderPosition;
}

}  // namespace

void GameManager::SplashSetup() {
    timerCo.Stop();
    timerCountdown.Stop();
    inGame = false;
    playing = false;
    if (mainCamera != nullptr) mainCamera->keepInViewNow = false;

    musicVolumeVar = 1;
    if (gameMusic != nullptr) {
        gameMusic->volume = VolumeSlider(*this) / 10 * musicVolumeVar;
        gameMusic->pitch = TitleMusicPitch;
    }

    // A level aside from the list gives way to the list's own behind the title.
    if (curLevelNum < 0 && aside != nullptr) aside->Left();
    // With no game in progress the load builds and resets the board but starts no attempt.
    if (ed != nullptr && curLevelNum >= 0 && static_cast<size_t>(curLevelNum) < levelFileNames.size()) {
        ed->LoadLevel(levelFileNames[static_cast<size_t>(curLevelNum)]);
    }
    if (um != nullptr) {
        um->ShowMenu(1);
        um->Ripples();
    }

    rotSplashCo.Stop();
    rotSplashCo = StartSequence(RotateSplashCam());
    GetPlatform().app.cursorVisible = true;
    RunSequence(ShortPause());
}

Sequence GameManager::RotateSplashCam() {
    splashRotationAngle = SplashStartAngle;
    for (;;) {
        splashRotationAngle -= splashRotationSpeed * Time().deltaTime;
        // Past 0 the turn starts again from 360, the overshoot dropped.
        if (splashRotationAngle < 0) splashRotationAngle = 360;
        if (camHandle != nullptr) camHandle->SetLocalEulerAngles({CameraPitch, splashRotationAngle, 0});
        co_await NextFrame();
    }
}

void GameManager::StartGame() {
    // Without a board there is no start to play from.
    if (ed != nullptr && (!ed->readyForInput || !ed->boardReady)) return;
    musicVolumeVar = InGameMusicFactor;
    if (gameMusic != nullptr) {
        gameMusic->volume = VolumeSlider(*this) / 10 * musicVolumeVar;
        gameMusic->pitch = InGameMusicPitch;
    }
    inGame = true;
    playing = true;
    menuOpen = false;
    if (mainCamera != nullptr) mainCamera->keepInViewNow = true;
    if (gameHandle != nullptr) gameHandle->SetActive(true);
    rotSplashCo.Stop();
    if (um != nullptr) um->CloseMenus(true);
    ResetCameraRotation();
    ResetLevel();
    ShowLevelName();
}

void GameManager::LeaveGame() {
    inGame = false;
}

void GameManager::StopForEditing() {
    timerCo.Stop();
    timerCountdown.Stop();
    rotSplashCo.Stop();
    timing = false;
    inGame = false;
    playing = false;
}

void GameManager::ResetCameraRotation() {
    if (pc != nullptr) pc->SetCameraTurn(CameraHomeYaw, 0);
    if (camHandle != nullptr) camHandle->SetLocalEulerAngles({CameraPitch, CameraHomeYaw, 0});
}

Sequence GameManager::CheckForController() {
    for (;;) {
        CheckForGamepads();
        co_await controllerCheckDelay;
    }
}

void GameManager::CheckForGamepads() {
    if (!inGame) return;
    Platform& platform = GetPlatform();
    const int n = platform.input.GamepadCount();
    gamepadController = n > 0;
    platform.haptics.SetEnabled(n <= 0);
    // An open menu has set the touch controls as it wants them.
    if (!menuOpen && um != nullptr && um->touchControls != nullptr) um->touchControls->SetActive(!gamepadController);
}

}  // namespace nb
