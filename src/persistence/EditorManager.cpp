// The level manager: the level list from the packaged assets, loading a level by name or number,
// the save file in the data folder with its disk icon, and the erase countdown.
#include "persistence/EditorManager.h"

#include <iostream>
#include <string>
#include <utility>

#include "board/BrushTable.h"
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

namespace nb {

namespace {

constexpr std::string_view LevelExtension = ".dat";
constexpr int LevelButtonsFrom = menu::LevelSelectLeadingChildren;

}  // namespace

// A record that would crash or mislead the board's construction is refused like a file that cannot
// be read: the grid must be 10 x 10 of known brushes, and the four item slots must all be there
// with known item templates.
Status EditorManager::CheckPlayable(const LevelData& level) {
    const TileGrid& grid = level.tileData;
    if (grid.lengthX != BoardCells || grid.lengthY != BoardCells ||
        grid.cells.size() != static_cast<size_t>(BoardCells * BoardCells)) {
        return Error{"the tile grid is " + std::to_string(grid.lengthX) + " x " + std::to_string(grid.lengthY) +
                     ", expected 10 x 10"};
    }
    for (int x = 0; x < BoardCells; ++x) {
        for (int y = 0; y < BoardCells; ++y) {
            const int brush = grid.At(x, y);
            if (FindBrush(brush) == nullptr) {
                return Error{"cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds brush " +
                             std::to_string(brush) + ", which is not a brush (0 to " +
                             std::to_string(Brushes().size() - 1) + ")"};
            }
        }
    }
    constexpr size_t ItemSlots = 4;
    if (level.itemData.size() < ItemSlots) {
        return Error{"it has " + std::to_string(level.itemData.size()) + " item entries, expected at least 4"};
    }
    for (size_t i = 0; i < level.itemData.size(); ++i) {
        const int id = level.itemData[i].itemID;
        if (FindItemTemplate(id) == nullptr) {
            return Error{"item entry " + std::to_string(i) + " has itemID " + std::to_string(id) +
                         ", which is not an item (0 to " + std::to_string(ItemTemplates().size() - 1) + ")"};
        }
    }
    return Success();
}

namespace {

Result<LevelData> DecodeLevel(const Bytes& bytes) {
    Result<LevelData> level = ReadLevelData(bytes);
    if (!level) return level;
    if (Status playable = EditorManager::CheckPlayable(*level); !playable) return playable.GetError();
    return level;
}

// Every rule indexes the 64 per-level entries: a record with another count is not a save of ours.
Result<PlayerData> DecodePlayer(const Bytes& bytes) {
    Result<PlayerData> player = ReadPlayerData(bytes);
    if (!player) return player;
    if (player->levelInfo.size() != static_cast<size_t>(MaxLevelCount)) {
        return Error{"its levelInfo holds " + std::to_string(player->levelInfo.size()) + " entries, expected 64"};
    }
    return player;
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
        // The save keeps progress for 64 levels; a level past those would have nowhere to keep it.
        if (gm->levelFileNames.size() == static_cast<size_t>(MaxLevelCount)) {
            std::cerr << "level list: " << path << " and the files after it are left out: the game plays at most "
                      << MaxLevelCount << " levels\n";
            break;
        }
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
    // A file that is missing, unreadable or not a playable level leaves the current level, the
    // board and the menus as they were; only standard error hears of it.
    const std::string file = levelFileName + std::string(LevelExtension);
    Result<Bytes> bytes = GetPlatform().assets.Open(file);
    if (!bytes) {
        std::cerr << "level " << file << " not loaded: " << bytes.ErrorMessage() << "\n";
        return;
    }
    Result<LevelData> level = DecodeLevel(bytes.Value());
    if (!level) {
        std::cerr << "level " << file << " not loaded: " << level.ErrorMessage() << "\n";
        return;
    }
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
    // Closing the menus gives play back during a game, but the new level's first attempt has not
    // begun: the bird takes no commands until it does (the build's reset starts it 0.2 s later).
    gm->playing = false;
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
    const std::string path = SavePath();
    if (gm == nullptr || !files.Exists(path)) return;
    ShowDisk();
    Result<Bytes> bytes = files.ReadAll(path);
    Result<PlayerData> player = bytes ? DecodePlayer(bytes.Value()) : Result<PlayerData>(bytes.GetError());
    if (player) {
        gm->playerData = std::move(player).Value();
        WaitThenHideDisk();
        return;
    }
    // A save that cannot be read is kept where the player can find it, never written over: it is
    // moved aside and the game goes on with the record it holds, as if there had been no file.
    Result<std::string> aside = MoveAside(files, path);
    if (aside) {
        std::cerr << path << " could not be read (" << player.ErrorMessage() << "); it is kept as " << *aside
                  << " and the game starts with fresh progress\n";
        gm->playerData.muteMusic = false;
        SavePlayerData();
    } else {
        savesRefused = true;
        std::cerr << path << " could not be read (" << player.ErrorMessage() << ") nor moved aside ("
                  << aside.ErrorMessage() << "); the game starts with fresh progress and saves nothing\n";
        WaitThenHideDisk();
    }
}

void EditorManager::SavePlayerData() {
    if (gm == nullptr) return;
    ShowDisk();
    // The platform writes a temporary file in the same folder, flushes it and renames it over the
    // save, so a write that fails half-way leaves the progress on disk as it was.
    if (!savesRefused) {
        const Bytes bytes = WritePlayerData(gm->playerData);
        if (Status written = GetPlatform().files.WriteAll(SavePath(), bytes); !written) {
            std::cerr << "progress not saved: " << written.ErrorMessage() << "\n";
        }
    }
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
        co_await (gm != nullptr ? gm->oneSecondDelay : WaitForSeconds{1.0f});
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

std::string EditorManager::SavePath() const {
    return GetPlatform().files.PersistentDataPath() + "/save.dat";
}

}  // namespace nb
