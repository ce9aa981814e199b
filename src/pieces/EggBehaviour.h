// One egg of the pool: its cell, whether it has been delivered or lost, and the two operations its
// animations call.
#pragma once

#include "platform/core/Component.h"

namespace nb {

class Animator;
class GameManager;
class PlayerController;

class EggBehaviour : public Component {
public:
    int x = 0, y = 0;
    bool isCollected = false;
    bool isLost = false;
    Animator* animator = nullptr;
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    void Beater();
    void SplashRipple();
};

}  // namespace nb
