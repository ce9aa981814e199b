// GameManager's creation and start-up steps, the camera's home turn, the start of a game, and the
// dispatch of the operations that animation events and delayed calls reach by name.
#include "flow/GameManager.h"

#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "pieces/BoulderManager.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"
#include "services/GPG.h"

namespace nb {

void GameManager::Awake() {
    Platform& platform = GetPlatform();
    if (platform.app.platform == RuntimePlatform::Android) platform.app.targetFrameRate = 60;

    // The scene may have wired these already; otherwise they are found where they live.
    if (pc == nullptr && player != nullptr) pc = player->GetComponent<PlayerController>();
    const GameObject& controller = Object();
    if (um == nullptr) um = controller.GetComponent<UiManager>();
    if (em == nullptr) em = controller.GetComponent<EggManager>();
    if (im == nullptr) im = controller.GetComponent<ItemManager>();
    if (ed == nullptr) ed = controller.GetComponent<EditorManager>();
    if (bm == nullptr) bm = controller.GetComponent<BoulderManager>();

    // One sinking per grass cell at most: the list never grows during play.
    sinkers.reserve(static_cast<size_t>(BoardCells * BoardCells));

    GPG::Setup(platform.services);
}

void GameManager::Start() {
    // The settings of the player's progress: game speed and effects volume from the sliders' stored
    // positions (10 is normal speed and full volume), and the music's mute.
    float speed = playerData.speedSliderPosition;
    float volume = playerData.volumeSliderPosition;
    if (um != nullptr && um->sliderSpeed != nullptr) {
        um->sliderSpeed->SetValueWithoutNotify(speed);
        speed = um->sliderSpeed->Value();
    }
    if (um != nullptr && um->sliderVolume != nullptr) {
        um->sliderVolume->SetValueWithoutNotify(volume);
        volume = um->sliderVolume->Value();
    }
    GetScene().SetTimeScale(speed / 10);
    if (boomBox != nullptr) boomBox->volume = volume / 10;
    if (gameMusic != nullptr) gameMusic->mute = playerData.muteMusic;

    curLevelNum = playerData.currentLevel;
    if (um != nullptr && um->xButton != nullptr) um->xButton->SetActive(playerData.gameCompleted);

    if (em != nullptr) em->CreateEggPool();
    CreateRipplePool();
    CreateBoomPool();

    for (auto& column : tiles) column.fill(nullptr);
    for (auto& column : tileBe) column.fill(nullptr);
    for (auto& column : tagMap) column.fill(std::string());
    sinkers.clear();
}

void GameManager::ResetCameraRotation() {
    if (pc != nullptr) pc->camRotation = 315;
    const float yaw = pc != nullptr ? pc->camRotation : 315;
    if (camHandle != nullptr) camHandle->SetLocalEulerAngles({-45, yaw, 0});
    if (pc != nullptr) pc->inputRotationIndex = 0;
}

void GameManager::StartGame() {
    if (ed != nullptr && !ed->readyForInput) return;
    musicVolumeVar = 0.05f;
    if (gameMusic != nullptr) {
        const float slider =
            um != nullptr && um->sliderVolume != nullptr ? um->sliderVolume->Value() : playerData.volumeSliderPosition;
        gameMusic->volume = slider / 10 * musicVolumeVar;
        gameMusic->pitch = 0.45f;
    }
    inGame = true;
    playing = true;
    menuOpen = false;
    if (gameHandle != nullptr) gameHandle->SetActive(true);
    rotSplashCo.Stop();
    if (um != nullptr) um->CloseMenus(true);
    ResetCameraRotation();
    ResetLevel();
}

bool GameManager::Call(std::string_view operation, const CallArg& arg) {
    // Operations without arguments.
    if (operation == "LetsGo") {
        LetsGo();
    } else if (operation == "ResetLevel") {
        ResetLevel();
    } else if (operation == "StartTimer") {
        StartTimer();
    } else if (operation == "PopTimerOnReset") {
        PopTimerOnReset();
    } else if (operation == "PlayerDead") {
        PlayerDead();
    } else if (operation == "NextLevel") {
        NextLevel();
    } else if (operation == "StartSinkTile") {
        StartSinkTile();
    } else if (operation == "StopSinking") {
        StopSinking();
    } else if (operation == "ResetSunkenTiles") {
        ResetSunkenTiles();
    } else if (operation == "ResetLogs") {
        ResetLogs();
    } else if (operation == "Boom") {
        Boom();
    } else if (operation == "BuildLevel") {
        BuildLevel();
    } else if (operation == "ResetCameraRotation") {
        ResetCameraRotation();
    } else if (operation == "StartGame") {
        StartGame();
    } else if (operation == "SplashSetup") {
        SplashSetup();
    } else if (operation == "CheckForGamepads") {
        CheckForGamepads();
    } else if (operation == "SetupLevelButtons") {
        SetupLevelButtons();
    } else if (operation == "ToggleMusic") {
        ToggleMusic();
    } else if (operation == "Signin") {
        Signin();
    } else if (operation == "Leaderboards") {
        Leaderboards();
    } else if (operation == "Leaderboard") {
        Leaderboard();
    } else if (operation == "Achievements") {
        Achievements();
    }
    // Timed sequences, started on this component; nobody keeps their handles.
    else if (operation == "ResetCoolDown") {
        RunSequence(ResetCoolDown());
    } else if (operation == "ShortPause") {
        RunSequence(ShortPause());
    } else if (operation == "CountDown") {
        RunSequence(CountDown());
    } else if (operation == "ShowStatus") {
        statusCo.Stop();
        statusCo = StartSequence(ShowStatus());
    } else if (operation == "LevelEnded") {
        RunSequence(LevelEnded(arg.intValue));
    }
    // Operations with one argument.
    else if (operation == "UpdateSeedsText") {
        UpdateSeedsText(arg.intValue);
    } else if (operation == "UpdateTriesText") {
        UpdateTriesText(arg.intValue);
    } else if (operation == "UpdatePercentText") {
        UpdatePercentText(arg.intValue);
    } else if (operation == "ReportAchievement") {
        if (!arg.stringValue.empty()) ReportAchievement(std::string(arg.stringValue));
    } else {
        return false;
    }
    return true;
}

}  // namespace nb
