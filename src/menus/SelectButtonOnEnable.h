// On a menu panel: each time the panel opens, the chosen slider, or else the chosen button, takes
// the input focus.
#pragma once

#include "platform/core/Component.h"

namespace nb {

class Button;
class MenuFocus;
class Slider;

class SelectButtonOnEnable : public Component {
public:
    Slider* startOnThisSlider = nullptr;
    Button* startOnThisButton = nullptr;
    MenuFocus* focus = nullptr;

    void OnEnable() override;
};

}  // namespace nb
