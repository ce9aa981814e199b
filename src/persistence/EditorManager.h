// The level manager: the level list from the packaged assets, loading a level by name or number,
// and the save file with its disk icon and the erase countdown.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/LevelRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Renderer.h"
#include "platform/core/Result.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"

namespace nb {

class GameManager;
class MeshRenderer;
class Text;
class UiManager;

class EditorManager : public Component {
public:
    GameManager* gm = nullptr;
    UiManager* um = nullptr;
    bool readyForInput = true;
    Text* eraseButtonTMP = nullptr;
    Text* eraseCountdownTMP = nullptr;
    std::vector<Template> tileTemplates;  // by brush number
    std::vector<Template> itemTemplates;  // by itemID
    std::vector<Material> floorMaterials;
    MeshRenderer* floorRndr = nullptr;
    SequenceHandle eraseCountdown;
    bool takeInput = false;
    bool toggle = false;
    std::array<std::string, 6> countdownStrings{};
    // Set when a save that could not be read could not be moved aside either: nothing is written
    // over it for the rest of the run.
    bool savesRefused = false;

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    // The level list and level loading.
    void BuildLevelList();
    void LoadLevelNumber(int levelNumber);
    void LoadLevel(const std::string& levelFileName);
    // The steps of LoadLevel after the file has been read: the record becomes the current level, the
    // board is built, the level label is set and the menus close. The runner's --level and the tests
    // come in here with a record of their own.
    void PlayLevelRecord(LevelData level, const std::string& levelFileName);

    // The save file.
    void CheckForPlayerData();
    void LoadPlayerData();
    void SavePlayerData();
    void ShowDisk();
    void HideDisk();
    void WaitThenHideDisk();

    // Erasing the progress.
    void StartEraseTimer();
    void StopEraseTimer();
    void ResetToggleDelay();
    Sequence EraseCountDownTimer();
    void ErasePlayerData();

    // The save file's path in the data folder.
    std::string SavePath() const;

    // Whether the board can be built from the record: a 10 x 10 grid of known brushes and at least
    // the four item entries, each with a known itemID. A record that fails is refused like a file
    // that cannot be read.
    static Status CheckPlayable(const LevelData& level);
};

}  // namespace nb
