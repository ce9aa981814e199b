// One egg of the pool: its idle beat and the splash ripple its animations ask for.
#include "pieces/EggBehaviour.h"

#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "pieces/PieceSupport.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"

namespace nb {

// The bird is reached through the game manager, so gm has to be looked up before pc. References
// that are already set are kept.
void EggBehaviour::Awake() {
    if (animator == nullptr) animator = Object().GetComponent<Animator>();
    if (gm == nullptr) gm = pieces::FindGameManager(*this);
    if (pc == nullptr && gm != nullptr) pc = gm->pc;
}

// Returns false for a name that is neither of the two egg operations, and true once one has run.
bool EggBehaviour::Call(std::string_view operation, const CallArg&) {
    if (operation == anim::egg::Beater) {
        Beater();
    } else if (operation == anim::egg::SplashRipple) {
        SplashRipple();
    } else {
        return false;
    }
    return true;
}

void EggBehaviour::Beater() {
    if (animator != nullptr) animator->SetTrigger(anim::egg::Beat);
}

void EggBehaviour::SplashRipple() {
    if (gm == nullptr) return;
    // EggManager rewrites x and y when it places or swaps the egg, so the ripple appears on its
    // latest cell.
    gm->Ripple(x, y, 1);
    pieces::PlaySound(gm, gm->plop, 0.5f);
}

}  // namespace nb
