// A standing log: hit by the bird it shakes, or, for a seed, falls across the next cells and
// becomes a bridge, losing the eggs it lands on.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace nb {

class Animator;
class EggManager;
class GameManager;
class GameObject;
class PlayerController;

class LogBehaviour : public Component {
public:
    int height = 1;
    int x = 0, y = 0;
    bool fallen = false;
    Animator* animator = nullptr;
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;
    EggManager* em = nullptr;
    GameObject* basePivot = nullptr;
    GameObject* modelPivot = nullptr;
    std::vector<int> eggSplatList;
    // The bird is held by this log's fall until AllowPlayerToMove gives it back.
    bool holdingBird = false;

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    void LogHitByPlayer();
    void SetLogDirection();
    void Timber();
    void LogSplatsEggs();
    void AllowPlayerToMove();
    // A reset stands the log up again.
    void StandUp();
    void OnDisable() override;

private:
    // Gives the bird back if a reset stands the log up before its fall has ended.
    Sequence ReleaseIfStoodUp();
};

}  // namespace nb
