// One boulder: the ripples and the return of the water that its sink animation asks for.
#include "pieces/BoulderBehaviour.h"

#include "board/TileKind.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "pieces/PieceSupport.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"

namespace nb {

void BoulderBehaviour::Awake() {
    if (gm == nullptr) gm = pieces::FindGameManager(*this);
    if (boulderGO == nullptr) boulderGO = &Object();
    if (animator == nullptr) animator = Object().GetComponent<Animator>();
    if (animator == nullptr) animator = Object().GetComponentInChildren<Animator>();
}

bool BoulderBehaviour::Call(std::string_view operation, const CallArg&) {
    if (operation == anim::boulder::BoulderSplash) {
        BoulderSplash();
    } else if (operation == anim::boulder::BoulderSplashTwo) {
        BoulderSplashTwo();
    } else if (operation == anim::boulder::SetTagToWater) {
        SetTagToWater();
    } else {
        return false;
    }
    return true;
}

// The sink animation's events only count while the boulder is sunk: after a reset has stood it on
// its start cell again, a late event must not splash there or turn that cell to water.
void BoulderBehaviour::BoulderSplash() {
    if (gm != nullptr && sunk) gm->Ripple(x, y, 1.5f);
}

void BoulderBehaviour::BoulderSplashTwo() {
    if (gm != nullptr && sunk) gm->Ripple(x, y, 1);
}

void BoulderBehaviour::SetTagToWater() {
    if (gm != nullptr && sunk && gm->board.OnGrid(x, y)) gm->SetTileTag(x, y, TileKind::Water);
}

}  // namespace nb
