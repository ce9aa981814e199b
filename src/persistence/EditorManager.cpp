// The level manager: the level list from the packaged assets, loading a level by name or number,
// the save file in the data folder with its disk icon, the erase countdown, and the notice of a
// file that could not be used.
#include "persistence/EditorManager.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>

#include "board/BrushTable.h"
#include "board/LevelCheck.h"
#include "flow/GameManager.h"
#include "menus/MenuPanels.h"
#include "menus/UiManager.h"
#include "persistence/RecordCodec.h"
#include "platform/core/Audio.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Haptics.h"
#include "platform/core/Platform.h"
#include "platform/core/Renderer.h"
#include "platform/core/Ui.h"
#include "platform/core/Utf8.h"

namespace nb {

namespace {

constexpr std::string_view LevelExtension = ".dat";
constexpr int LevelButtonsFrom = menu::LevelSelectLeadingChildren;
// How often the disk icon looks again whether a save it shows for is written.
constexpr float DiskCheckSeconds = 0.1f;
constexpr std::string_view NotSavedNotice = "Progress could not be saved";
constexpr std::string_view UnreadNotice = "Progress cannot be read now: it is kept, and not saved";

}  // namespace

Status EditorManager::CheckPlayable(const LevelData& level) {
    const std::vector<std::string> problems = CheckLevelForPlay(level);
    if (problems.empty()) return Success();
    std::string text = problems.front();
    if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more)";
    return Error{text};
}

namespace {

Result<LevelData> DecodeLevel(const Bytes& bytes) {
    Result<LevelData> level = ReadLevelData(bytes);
    if (!level) return level;
    if (Status playable = EditorManager::CheckPlayable(*level); !playable) return playable.GetError();
    return level;
}

// A try count past this is held there: each reset adds one, and no count a player reaches comes near.
constexpr int32_t MaxTries = 1'000'000'000;

// Every rule indexes the 64 per-level entries: a record with another count is not a save of ours.
Result<PlayerData> DecodePlayer(const Bytes& bytes) {
    Result<PlayerData> player = ReadPlayerData(bytes);
    if (!player) return player;
    if (player->levelInfo.size() != static_cast<size_t>(MaxLevelCount)) {
        return Error{"its levelInfo holds " + std::to_string(player->levelInfo.size()) + " entries, expected 64"};
    }
    for (LevelInfo& info : player->levelInfo) info.tries = std::clamp(info.tries, 0, MaxTries);
    return player;
}

// A level's place in the list as the player reads it.
std::string LevelWord(size_t index) {
    return "Level " + std::to_string(index + 1);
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

void EditorManager::SetReadyForInput(bool ready) {
    readyForInput = ready;
}

void EditorManager::Update() {
    // A save written off the frame tells of its failure here, a frame or more after it was handed over.
    for (const Error& failed : GetPlatform().files.TakeWriteFailures()) {
        Say(saveNotice, std::string(NotSavedNotice), "progress not saved: " + failed.message);
    }
    if (noticeTMP == nullptr) return;
    const auto panelShown = [&](int panel) {
        return um != nullptr && static_cast<size_t>(panel) < um->uiMenus.size() && um->uiMenus[panel] != nullptr &&
               um->uiMenus[panel]->ActiveInHierarchy();
    };
    // One line: what concerns the progress comes before what concerns a level.
    const std::string& line = saveNotice.empty() ? levelNotice : saveNotice;
    const bool shown = !line.empty() && (panelShown(menu::Title) || panelShown(menu::LevelSelect));
    if (noticeTMP->Object().ActiveSelf() != shown) noticeTMP->Object().SetActive(shown);
    if (shown && noticeTMP->text != line) noticeTMP->SetText(line);
}

void EditorManager::Say(std::string& notice, const std::string& forPlayer, const std::string& details) {
    std::cerr << details << "\n";
    notice = forPlayer;
}

bool EditorManager::Call(std::string_view operation, const CallArg& arg) {
    if (operation == "HideDisk") {
        HideDisk();
    } else if (operation == "ResetToggleDelay") {
        ResetToggleDelay();
    } else if (operation == "StartEraseTimer") {
        StartEraseTimer();
    } else if (operation == "StopEraseTimer") {
        StopEraseTimer();
    } else if (operation == "LoadLevelNumber") {
        LoadLevelNumber(arg.intValue);
    } else if (operation == "SavePlayerData") {
        SavePlayerData();
    } else if (operation == "LoadPlayerData") {
        LoadPlayerData();
    } else if (operation == "CheckForPlayerData") {
        CheckForPlayerData();
    } else if (operation == "ErasePlayerData") {
        ErasePlayerData();
    } else if (operation == "ShowDisk") {
        ShowDisk();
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
        // A name is bytes on the disk, but the game shows and writes its level names as text.
        if (!IsUtf8(name)) {
            std::cerr << "level list: " << PrintableName(path) << " is left out: its name is not UTF-8 text\n";
            continue;
        }
        // The save keeps progress for 64 levels; a level past those would have nowhere to keep it.
        if (gm->levelFileNames.size() == static_cast<size_t>(MaxLevelCount)) {
            std::cerr << "level list: " << path << " and the files after it are left out: the game plays at most "
                      << MaxLevelCount << " levels\n";
            break;
        }
        gm->levelFileNames.push_back(std::move(name));
    }
}

Result<LevelData> EditorManager::ReadLevel(const std::string& levelFileName) const {
    const std::string file = levelFileName + std::string(LevelExtension);
    Result<Bytes> bytes = GetPlatform().assets.Open(file);
    if (!bytes) return bytes.GetError();
    return DecodeLevel(bytes.Value());
}

void EditorManager::LoadLevelNumber(int levelNumber) {
    GetPlatform().haptics.Pulse(HapticKind::Medium);
    if (gm == nullptr || levelNumber < 0 || static_cast<size_t>(levelNumber) >= gm->levelFileNames.size()) return;
    const std::string& name = gm->levelFileNames[static_cast<size_t>(levelNumber)];
    // The number changes only with the board: a level that does not load leaves the one in play.
    Result<LevelData> level = ReadLevel(name);
    if (!level) {
        Say(levelNotice, LevelWord(static_cast<size_t>(levelNumber)) + " could not be loaded",
            "level " + PrintableName(name) + std::string(LevelExtension) + " not loaded: " + level.ErrorMessage());
        return;
    }
    GameManager::curLevelNum = levelNumber;
    levelNotice.clear();
    PlayLevelRecord(std::move(level).Value(), name);
}

bool EditorManager::LoadLevel(const std::string& levelFileName) {
    // A file that is missing, unreadable or not a playable level leaves the current level, the
    // board and the menus as they were.
    Result<LevelData> level = ReadLevel(levelFileName);
    if (level) {
        levelNotice.clear();
        PlayLevelRecord(std::move(level).Value(), levelFileName);
        return true;
    }
    const std::string details =
        "level " + PrintableName(levelFileName) + std::string(LevelExtension) + " not loaded: " + level.ErrorMessage();
    const std::vector<std::string>* names = gm != nullptr ? &gm->levelFileNames : nullptr;
    const int current = GameManager::curLevelNum;
    const bool isCurrent = names != nullptr && current >= 0 && static_cast<size_t>(current) < names->size() &&
                           (*names)[static_cast<size_t>(current)] == levelFileName;
    if (!isCurrent) {
        Say(levelNotice, PrintableName(levelFileName) + " could not be loaded", details);
        return false;
    }
    // The game was moving on to this level by itself: the next one that loads is played instead.
    const auto from = static_cast<size_t>(current);
    std::cerr << details << "\n";
    for (size_t step = 1; step < names->size(); ++step) {
        const size_t k = (from + step) % names->size();
        Result<LevelData> next = ReadLevel((*names)[k]);
        if (!next) {
            std::cerr << "level " << PrintableName((*names)[k]) << LevelExtension
                      << " not loaded: " << next.ErrorMessage() << "\n";
            continue;
        }
        levelNotice = LevelWord(from) + " could not be loaded: playing " + LevelWord(k);
        GameManager::curLevelNum = static_cast<int>(k);
        PlayLevelRecord(std::move(next).Value(), (*names)[k]);
        return true;
    }
    levelNotice = boardReady ? LevelWord(from) + " could not be loaded" : "No level could be loaded";
    return false;
}

void EditorManager::PlayLevelRecord(LevelData level, const std::string& levelFileName) {
    if (gm == nullptr) return;
    GameManager::levelData = std::move(level);
    gm->HoldPlay();
    gm->BuildLevel();
    boardReady = true;
    GameManager::levelData.fileName = levelFileName;
    if (gm->levelTMP != nullptr) {
        gm->levelTMP->format = "{0}";
        gm->levelTMP->SetNumber(GameManager::curLevelNum + 1);
    }
    if (um != nullptr) um->CloseMenus(true);
    // Closing the menus gives play back during a game, but the new level's first attempt has not
    // begun: the bird takes no commands until it does (the build's reset starts it 0.2 s later).
    gm->HoldPlay();
}

void EditorManager::CheckForPlayerData() {
    if (gm == nullptr) return;
    // Only "nothing there" makes a first start: a look that fails is no proof that the save is gone.
    const Result<bool> there = GetPlatform().files.Look(SavePath());
    if (!there) {
        RefuseSaves(there.ErrorMessage());
    } else if (*there) {
        LoadPlayerData();
    } else {
        gm->playerData.muteMusic = false;
        SavePlayerData();
    }
}

void EditorManager::RefuseSaves(const std::string& why) {
    savesRefused = true;
    Say(saveNotice, std::string(UnreadNotice),
        SavePath() + " cannot be used now (" + why + "); it is left as it is and the game saves nothing this run");
}

void EditorManager::LoadPlayerData() {
    Files& files = GetPlatform().files;
    const std::string path = SavePath();
    if (gm == nullptr) return;
    const Result<bool> there = files.Look(path);
    if (!there) {
        RefuseSaves(there.ErrorMessage());
        return;
    }
    if (!*there) return;
    ShowDisk();
    // A read that fails is no damage: the file stays where it is, never written over this run.
    Result<Bytes> bytes = ReadAllRetrying(files, path);
    if (!bytes) {
        RefuseSaves(bytes.ErrorMessage());
        WaitThenHideDisk();
        return;
    }
    Result<PlayerData> player = DecodePlayer(bytes.Value());
    if (player) {
        gm->playerData = std::move(player).Value();
        WaitThenHideDisk();
        return;
    }
    // A save read whole that does not decode is damaged. It is kept where the player can find it,
    // never written over: it is moved aside and the game goes on with fresh progress.
    Result<std::string> aside = MoveAside(files, path);
    if (aside) {
        Say(saveNotice, "Saved progress was damaged: kept aside, starting afresh",
            path + " could not be read (" + player.ErrorMessage() + "); it is kept as " + *aside +
                " and the game starts with fresh progress");
        gm->playerData.muteMusic = false;
        SavePlayerData();
    } else {
        savesRefused = true;
        Say(saveNotice, "Saved progress was damaged, and is not saved over",
            path + " could not be read (" + player.ErrorMessage() + ") nor moved aside (" + aside.ErrorMessage() +
                "); the game starts with fresh progress and saves nothing");
        WaitThenHideDisk();
    }
}

void EditorManager::SavePlayerData() {
    if (gm == nullptr) return;
    ShowDisk();
    // The platform writes a temporary file in the same folder, flushes it and renames it over the
    // save, so a write that fails half-way leaves the progress on disk as it was; it does so off the
    // frame where it can, so that no frame waits for the disk.
    if (!savesRefused) {
        if (Status written = GetPlatform().files.WriteSoon(SavePath(), WritePlayerData(gm->playerData)); !written) {
            Say(saveNotice, std::string(NotSavedNotice), "progress not saved: " + written.ErrorMessage());
        } else if (saveNotice == NotSavedNotice) {
            saveNotice.clear();
        }
    }
    WaitThenHideDisk();
}

void EditorManager::ShowDisk() {
    if (um != nullptr && um->diskImage != nullptr) um->diskImage->SetEnabled(true);
}

void EditorManager::HideDisk() {
    // The icon stays while a save is still on its way to the disk.
    if (GetPlatform().files.WritesPending()) {
        Invoke("HideDisk", DiskCheckSeconds);
        return;
    }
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
        co_await (gm != nullptr ? gm->oneSecondDelay : WaitForSeconds{1.0f});
    }
    ErasePlayerData();
    SetShown(eraseCountdownTMP, false);
    SetText(eraseButtonTMP, "RESET");
}

void EditorManager::ErasePlayerData() {
    if (gm == nullptr) return;
    gm->LeaveGame();
    if (GetPlatform().files.Exists(SavePath())) {
        PlayerData& data = gm->playerData;
        for (LevelInfo& info : data.levelInfo) info = LevelInfo{};
        // The old buttons go at the end of the frame, after the new ones have been added, so that
        // the new ones then stand from child 6 on.
        if (GameObject* panel = gm->levelButtonHandle) {
            const int count = static_cast<int>(gm->levelFileNames.size());
            for (int k = 0; k < count && k + LevelButtonsFrom < panel->ChildCount(); ++k) {
                panel->Child(k + LevelButtonsFrom).Destroy();
            }
        }
        data.gameCompleted = false;
        data.currentLevel = 0;
        GameManager::curLevelNum = 0;
        data.flipX = false;
        data.levelPack = 0;
        SavePlayerData();
        gm->SetupLevelButtons();
    }
    const auto current = static_cast<size_t>(gm->playerData.currentLevel);
    if (current < gm->levelFileNames.size()) LoadLevel(gm->levelFileNames[current]);
    gm->SplashSetup();
}

MyLevels& EditorManager::Mine() {
    if (!myLevels) myLevels.emplace(GetPlatform().files);
    return *myLevels;
}

std::string EditorManager::SavePath() const {
    return GetPlatform().files.PersistentDataPath() + "/save.dat";
}

}  // namespace nb
