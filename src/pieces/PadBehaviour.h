// A floating pad: it dips under the water when the bird lands on it, and a bird still on it then
// drowns.
#pragma once

#include "platform/core/Component.h"

namespace nb {

class Animator;
class GameManager;
class PlayerController;

class PadBehaviour : public Component {
public:
    int x = 0, y = 0;
    Animator* animator = nullptr;
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    void PadRipple();
    void TagWater();
    void TagPad();
    void DipSound();
};

}  // namespace nb
