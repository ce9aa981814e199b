// Plays one level record as level index 0 of a game already in progress, as if the title menu's
// start had been pressed on it: no title screen, and the first attempt starts 0.2 s of game time
// later. It acts in its first frame, right after the game's own start-up, so it is added to the
// controller object after the managers.
#pragma once

#include <optional>
#include <string>

#include "board/LevelRecords.h"
#include "persistence/PlayerRecords.h"
#include "platform/core/Component.h"

namespace nb {

class EditorManager;
class GameManager;

class LevelInProgress : public Component {
public:
    GameManager* gm = nullptr;
    EditorManager* ed = nullptr;
    LevelData level;
    std::string levelFileName = "level";
    // The progress to play with instead of the one the game holds.
    std::optional<PlayerData> progress;
    // Read the progress from the save file in the data folder first, when there is one.
    bool loadSave = false;

    void Awake() override;
    void Start() override;
};

}  // namespace nb
