// The boulders of the board: pushes for a seed, refusals with a peck, sinking in water.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"

namespace nb {

class BoulderBehaviour;
class EggManager;
class GameManager;
class PlayerController;

class BoulderManager : public Component {
public:
    const Template* boulderModel = nullptr;
    bool canMoveBoulder = false;
    std::vector<BoulderBehaviour*> boulderBeList;
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;
    EggManager* em = nullptr;
    // The running slide of each boulder, by boulder number; a reset or a new board stops them.
    std::vector<SequenceHandle> boulderSlides;

    void Awake() override;

    void ClearBoulderList();
    void ChangeTagsUnderBoulders();
    void ResetBoulderPositions();
    void BoulderCollisions(int x, int y);
    Sequence MoveBoulder(int boulderNumber, Vec3 startPos, Vec3 targetPos);
    void BoulderSplashDetection(int x, int y);
    void StopBoulderSlides();
};

}  // namespace nb
