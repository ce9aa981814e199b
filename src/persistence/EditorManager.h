// The level manager: the level list from the packaged assets, loading a level by name or number,
// the save file with its disk icon and the erase countdown, and the notice that tells the player
// when a file could not be used.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelRecords.h"
#include "persistence/MyLevels.h"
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
    // A game may start from the title screen; held back for a moment after the title is set up.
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
    // Set when the save could not be read now (a failing disk, no permission, something other than
    // a file at its name) or could not be moved aside once found damaged: nothing is written over it
    // for the rest of the run.
    bool savesRefused = false;
    // Whether a level's board stands: until one has loaded there is no start to play from, and the
    // game does not begin.
    bool boardReady = false;
    // What the player is told of a file the game could not use, one line for the save and one for
    // the levels, shown on the title and the level select while either is not empty (the save's
    // first).
    std::string saveNotice;
    std::string levelNotice;
    Text* noticeTMP = nullptr;

    void Awake() override;
    void Update() override;
    bool Call(std::string_view operation, const CallArg& arg) override;
    void SetReadyForInput(bool ready);

    // The level list and level loading.
    void BuildLevelList();
    // A level picked by number: when it cannot be loaded the current number, the board and the
    // progress stay as they were, and the player is told why.
    void LoadLevelNumber(int levelNumber);
    // Loads a level by its name in the list. When the level that failed is the current one (the
    // game moving on by itself: the start-up, the next level after a win) the game goes on to the
    // next level in the list that loads, and says so. Returns whether a level was loaded.
    bool LoadLevel(const std::string& levelFileName);
    // The record of a level file of the assets, checked for play.
    Result<LevelData> ReadLevel(const std::string& levelFileName) const;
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
    // The player's own levels, read from the data folder when first asked for.
    MyLevels& Mine();

    // Tells the player (one of the notices) and standard error (the details) about a file that
    // could not be used.
    void Say(std::string& notice, const std::string& forPlayer, const std::string& details);

    // Whether the board can be played from the record: the level checks of play (a 10 x 10 grid of
    // known brushes, a start, eggs and items in play on the board, the four item entries with known
    // itemIDs, no value past what the board's arithmetic takes). A record that fails is refused like
    // a file that cannot be read.
    static Status CheckPlayable(const LevelData& level);

private:
    std::optional<MyLevels> myLevels;

    // The save cannot be used now: nothing is written over it this run, and the player is told.
    void RefuseSaves(const std::string& why);
};

}  // namespace nb
