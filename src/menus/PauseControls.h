// The options panel doubles as the pause panel: opened over a game (by the menu command or the
// pause button) it also offers to resume, restart the attempt, pick a level or go back to the
// title; opened from the title it is the options alone.
#pragma once

#include "platform/core/Component.h"

namespace nb {

class GameManager;
class GameObject;
class Text;

class PauseControls : public Component {
public:
    GameManager* gm = nullptr;
    GameObject* row = nullptr;    // the pause panel's own buttons
    Text* doneCaption = nullptr;  // "Done" on the title, "Resume" over a game

    void OnEnable() override;
};

}  // namespace nb
