// On the level-select panel: each time the panel opens, the current level's button takes the input
// focus, so that a gamepad moves on from there.
#pragma once

#include "platform/core/Component.h"

namespace nb {

class Button;
class MenuFocus;

class SelectCurrentLevelButton : public Component {
public:
    Button* currentLevelButton = nullptr;  // the button it selected last
    MenuFocus* focus = nullptr;

    void OnEnable() override;
};

}  // namespace nb
