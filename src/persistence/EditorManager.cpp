// The level manager: the level list from the packaged assets, loading a level by name or number,
// the save file in the data folder with its disk icon, and the erase countdown.
#include "persistence/EditorManager.h"

#include <utility>

#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "persistence/RecordCodec.h"
#include "platform/core/Audio.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Haptics.h"
#include "platform/core/Platform.h"
#include "platform/core/Renderer.h"
#include "platform/core/Ui.h"

namespace nb {

namespace {

constexpr std::string_view LevelExtension = ".dat";

// The records in and out of their file form. Until the codec is built into the game, reading fails
// with a message and writing writes nothing.
Result<LevelData> DecodeLevel(const Bytes& bytes) {
#if defined(NB_HAS_RECORD_CODEC)
    return ReadLevelData(bytes);
#else
    static_cast<void>(bytes);
    return Error{"the record codec is not built into this program"};
#endif
}

Result<PlayerData> DecodePlayer(const Bytes& bytes) {
#if defined(NB_HAS_RECORD_CODEC)
    return ReadPlayerData(bytes);
#else
    static_cast<void>(bytes);
    return Error{"the record codec is not built into this program"};
#endif
}

Status WritePlayer(Files& files, const std::string& path, const PlayerData& player) {
#if defined(NB_HAS_RECORD_CODEC)
    const Bytes bytes = WritePlayerData(player);
    return files.WriteAll(path, bytes);
#else
    static_cast<void>(files);
    static_cast<void>(path);
    static_cast<void>(player);
    return Error{"the record codec is not built into this program"};
#endif
}

void SetShown(Text* label, bool shown) {
    if (label != nullptr) label->Object().SetActive(shown);
}

void SetText(Text* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

void EditorManager::Awake() {
    GetPlatform().assets.Initialise();
    if (gm == nullptr) gm = Object().GetComponent<GameManager>();
    if (um == nullptr && gm != nullptr) um = gm->Object().GetComponent<UiManager>();
    readyForInput = true;
    if (floorRndr == nullptr && gm != nullptr && gm->floor != nullptr)
        floorRndr = gm->floor->GetComponent<MeshRenderer>();
    countdownStrings = {"0", "1", "2", "3", "4", "5"};
}

bool EditorManager::Call(std::string_view operation, const CallArg& arg) {
    if (operation == "HideDisk") {
        HideDisk();
    } else if (operation == "ResetToggleDelay") {
        ResetToggleDelay();
    } else if (operation == "StartEraseTimer") {
        StartEraseTimer();
    } else if (operation == "LoadLevelNumber") {
        LoadLevelNumber(arg.intValue);
    } else if (operation == "SavePlayerData") {
        SavePlayerData();
    } else {
        return false;
    }
    return true;
}

void EditorManager::BuildLevelList() {
    if (gm == nullptr) return;
    gm->levelFileNames.clear();
    for (const std::string& path : GetPlatform().assets.ListRoot(LevelExtension)) {
        const size_t slash = path.find_last_of('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name.size() >= LevelExtension.size()) name.resize(name.size() - LevelExtension.size());
        gm->levelFileNames.push_back(std::move(name));
    }
}

void EditorManager::LoadLevelNumber(int levelNumber) {
    GetPlatform().haptics.Pulse(HapticKind::Medium);
    if (gm == nullptr || levelNumber < 0 || static_cast<size_t>(levelNumber) >= gm->levelFileNames.size()) return;
    GameManager::curLevelNum = levelNumber;
    LoadLevel(gm->levelFileNames[static_cast<size_t>(levelNumber)]);
}

void EditorManager::LoadLevel(const std::string& levelFileName) {
    // A file that is missing or not a level leaves the current level, the board and the menus as
    // they were.
    Result<Bytes> bytes = GetPlatform().assets.Open(levelFileName + std::string(LevelExtension));
    if (!bytes.Ok()) return;
    Result<LevelData> level = DecodeLevel(bytes.Value());
    if (!level.Ok()) return;
    PlayLevelRecord(std::move(level).Value(), levelFileName);
}

void EditorManager::PlayLevelRecord(LevelData level, const std::string& levelFileName) {
    if (gm == nullptr) return;
    GameManager::levelData = std::move(level);
    gm->playing = false;
    gm->BuildLevel();
    GameManager::levelData.fileName = levelFileName;
    if (gm->levelTMP != nullptr) {
        gm->levelTMP->format = "{0}";
        gm->levelTMP->SetNumber(GameManager::curLevelNum + 1);
    }
    if (um != nullptr) um->CloseMenus(true);
}

void EditorManager::CheckForPlayerData() {
    if (gm == nullptr) return;
    if (GetPlatform().files.Exists(SavePath())) {
        LoadPlayerData();
    } else {
        gm->playerData.muteMusic = false;
        SavePlayerData();
    }
}

void EditorManager::LoadPlayerData() {
    Files& files = GetPlatform().files;
    if (gm == nullptr || !files.Exists(SavePath())) return;
    ShowDisk();
    // A save that cannot be read, or holds something else, leaves the progress held as it was.
    Result<Bytes> bytes = files.ReadAll(SavePath());
    if (bytes.Ok()) {
        Result<PlayerData> player = DecodePlayer(bytes.Value());
        // Every rule indexes the 64 per-level entries; a record with another count is not taken.
        if (player.Ok() && player->levelInfo.size() == static_cast<size_t>(MaxLevelCount)) {
            gm->playerData = std::move(player).Value();
        }
    }
    WaitThenHideDisk();
}

void EditorManager::SavePlayerData() {
    if (gm == nullptr) return;
    ShowDisk();
    // A failed write keeps the old file whole (the platform writes through a temporary file).
    static_cast<void>(WritePlayer(GetPlatform().files, SavePath(), gm->playerData));
    WaitThenHideDisk();
}

void EditorManager::ShowDisk() {
    if (um != nullptr && um->diskImage != nullptr) um->diskImage->SetEnabled(true);
}

void EditorManager::HideDisk() {
    if (um != nullptr && um->diskImage != nullptr) um->diskImage->SetEnabled(false);
}

void EditorManager::WaitThenHideDisk() {
    Invoke("HideDisk", 0.5f);
}

void EditorManager::StartEraseTimer() {
    if (takeInput) return;
    StopEraseTimer();
    if (toggle) {
        GetPlatform().haptics.Pulse(HapticKind::Medium);
        SetShown(eraseCountdownTMP, false);
        SetText(eraseButtonTMP, " ");
    } else {
        GetPlatform().haptics.Pulse(HapticKind::Default);
        eraseCountdown = StartSequence(EraseCountDownTimer());
        SetShown(eraseCountdownTMP, true);
        SetText(eraseButtonTMP, "X");
    }
    takeInput = true;
    Invoke("ResetToggleDelay", 0.25f);
}

void EditorManager::StopEraseTimer() {
    if (!eraseCountdown.Empty()) eraseCountdown.Stop();
    SetShown(eraseCountdownTMP, false);
    SetText(eraseButtonTMP, " ");
}

void EditorManager::ResetToggleDelay() {
    takeInput = false;
    toggle = !toggle;
}

Sequence EditorManager::EraseCountDownTimer() {
    for (int n = 5; n > 0; --n) {
        SetText(eraseCountdownTMP, countdownStrings[static_cast<size_t>(n)]);
        if (gm != nullptr && gm->boomBox != nullptr) gm->boomBox->PlayOneShot(gm->beep, 1);
        co_await Wait(gm != nullptr ? gm->oneSecondDelay.seconds : 1.0f);
    }
    ErasePlayerData();
    SetShown(eraseCountdownTMP, false);
    SetText(eraseButtonTMP, "RESET");
}

void EditorManager::ErasePlayerData() {
    if (gm == nullptr) return;
    gm->inGame = false;
    if (GetPlatform().files.Exists(SavePath())) {
        PlayerData& data = gm->playerData;
        for (LevelInfo& info : data.levelInfo) info = LevelInfo{};
        data.gameCompleted = false;
        data.currentLevel = 0;
        GameManager::curLevelNum = 0;
        data.flipX = false;
        data.levelPack = 0;
        SavePlayerData();
    }
    const auto current = static_cast<size_t>(gm->playerData.currentLevel);
    if (current < gm->levelFileNames.size()) LoadLevel(gm->levelFileNames[current]);
}

std::string EditorManager::SavePath() const {
    return GetPlatform().files.PersistentDataPath() + "/save.dat";
}

}  // namespace nb
