// GameManager's creation and start-up steps, and the dispatch of the operations that animation
// events, delayed calls and the menu controls reach by name.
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
    // The progress first: every step after it reads the settings and the levels reached.
    if (startOnTitle && ed != nullptr) {
        ed->CheckForPlayerData();
        ed->BuildLevelList();
    }
    if (um != nullptr) um->SetQuality(playerData.visualQuality);

    // The music's mute and the toggle's look from the stored setting; the toggle's change handler
    // ignores this change.
    if (gameMusic != nullptr) gameMusic->mute = playerData.muteMusic;
    dontToggleMusic = true;
    if (um != nullptr && um->musicToggle != nullptr) um->musicToggle->SetIsOn(!playerData.muteMusic);
    dontToggleMusic = false;

    // The sliders take their stored positions without calling their change actions (no beep, no
    // pulse at start-up); speed and volume then follow the sliders' values (10 is normal speed and
    // full volume).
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
    SetupLevelButtons();
    GetScene().SetTimeScale(speed / 10);
    if (boomBox != nullptr) boomBox->volume = volume / 10;

    // A save may name a level past the end of a shorter list: the title then shows the last level.
    curLevelNum = playerData.currentLevel;
    const int levelCount = static_cast<int>(levelFileNames.size());
    if (curLevelNum >= levelCount) curLevelNum = levelCount - 1;
    if (curLevelNum < 0) curLevelNum = 0;
    ShowCrownControls(playerData.gameCompleted);

    if (em != nullptr) em->CreateEggPool();
    CreateRipplePool();
    CreateBoomPool();

    board.ClearTiles();
    board.tagMap.Fill(TileKind::None);
    sinkers.clear();

    if (startOnTitle) SplashSetup();
    if (GetPlatform().app.platform == RuntimePlatform::Android) RunSequence(CheckForController());
}

bool GameManager::Call(std::string_view operation, const CallArg& arg) {
    using Run = void (*)(GameManager&, const CallArg&);
    struct Named {
        std::string_view name;
        Run run;
    };
    static constexpr Named Operations[] = {
        // Operations without arguments.
        {"LetsGo", [](GameManager& gm, const CallArg&) { gm.LetsGo(); }},
        {"ResetLevel", [](GameManager& gm, const CallArg&) { gm.ResetLevel(); }},
        {"StartTimer", [](GameManager& gm, const CallArg&) { gm.StartTimer(); }},
        {"PopTimerOnReset", [](GameManager& gm, const CallArg&) { gm.PopTimerOnReset(); }},
        {"PlayerDead", [](GameManager& gm, const CallArg&) { gm.PlayerDead(); }},
        {"NextLevel", [](GameManager& gm, const CallArg&) { gm.NextLevel(); }},
        {"StartSinkTile", [](GameManager& gm, const CallArg&) { gm.StartSinkTile(); }},
        {"StopSinking", [](GameManager& gm, const CallArg&) { gm.StopSinking(); }},
        {"ResetSunkenTiles", [](GameManager& gm, const CallArg&) { gm.ResetSunkenTiles(); }},
        {"ResetLogs", [](GameManager& gm, const CallArg&) { gm.ResetLogs(); }},
        {"Boom", [](GameManager& gm, const CallArg&) { gm.Boom(); }},
        {"BuildLevel", [](GameManager& gm, const CallArg&) { gm.BuildLevel(); }},
        {"ResetCameraRotation", [](GameManager& gm, const CallArg&) { gm.ResetCameraRotation(); }},
        {"StartGame", [](GameManager& gm, const CallArg&) { gm.StartGame(); }},
        {"SplashSetup", [](GameManager& gm, const CallArg&) { gm.SplashSetup(); }},
        {"CheckForGamepads", [](GameManager& gm, const CallArg&) { gm.CheckForGamepads(); }},
        {"SetupLevelButtons", [](GameManager& gm, const CallArg&) { gm.SetupLevelButtons(); }},
        {"ToggleMusic", [](GameManager& gm, const CallArg&) { gm.ToggleMusic(); }},
        {"Signin", [](GameManager& gm, const CallArg&) { gm.Signin(); }},
        {"Leaderboards", [](GameManager& gm, const CallArg&) { gm.Leaderboards(); }},
        {"Leaderboard", [](GameManager& gm, const CallArg&) { gm.Leaderboard(); }},
        {"Achievements", [](GameManager& gm, const CallArg&) { gm.Achievements(); }},
        // Timed sequences, started on this component; nobody keeps their handles but the status's.
        {"ResetCoolDown", [](GameManager& gm, const CallArg&) { gm.RunSequence(gm.ResetCoolDown()); }},
        {"ShortPause", [](GameManager& gm, const CallArg&) { gm.RunSequence(gm.ShortPause()); }},
        {"CountDown", [](GameManager& gm, const CallArg&) { gm.RunSequence(gm.CountDown()); }},
        {"ShowStatus",
         [](GameManager& gm, const CallArg&) {
             gm.statusCo.Stop();
             gm.statusCo = gm.StartSequence(gm.ShowStatus());
         }},
        {"LevelEnded", [](GameManager& gm, const CallArg& a) { gm.RunSequence(gm.LevelEnded(a.intValue)); }},
        // Operations with one argument.
        {"UpdateSeedsText", [](GameManager& gm, const CallArg& a) { gm.UpdateSeedsText(a.intValue); }},
        {"UpdateTriesText", [](GameManager& gm, const CallArg& a) { gm.UpdateTriesText(a.intValue); }},
        {"UpdatePercentText", [](GameManager& gm, const CallArg& a) { gm.UpdatePercentText(a.intValue); }},
        {"ReportAchievement",
         [](GameManager& gm, const CallArg& a) {
             if (!a.stringValue.empty()) gm.ReportAchievement(std::string(a.stringValue));
         }},
    };
    for (const Named& named : Operations) {
        if (named.name == operation) {
            named.run(*this, arg);
            return true;
        }
    }
    return false;
}

// The crown's controls, the xButton and the on-screen "B", are there only once the game has been
// completed, when "B" has something to do.
void GameManager::ShowCrownControls(bool shown) {
    if (um == nullptr) return;
    if (um->xButton != nullptr) um->xButton->SetActive(shown);
    if (um->touchControls != nullptr) {
        if (GameObject* crownTouch = um->touchControls->Find("B")) crownTouch->SetActive(shown);
    }
}

}  // namespace nb
