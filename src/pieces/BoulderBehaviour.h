// One boulder: the cell it stands on, where it started, whether it has sunk, and the events of its
// sink animation.
#pragma once

#include "board/TileKind.h"
#include "platform/core/Component.h"

namespace nb {

class Animator;
class GameManager;
class GameObject;

class BoulderBehaviour : public Component {
public:
    GameManager* gm = nullptr;
    int x = 0, y = 0;
    int startX = 0, startY = 0;
    bool sunk = false;
    GameObject* boulderGO = nullptr;
    Animator* animator = nullptr;
    TileKind oldTag = TileKind::Rock;

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    void BoulderSplash();
    void BoulderSplashTwo();
    void SetTagToWater();
};

}  // namespace nb
