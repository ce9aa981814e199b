// A grass tile: once the bird has landed on it, its model narrows away over game time; then the cell
// is water (unless a bridge lies on it) and takes down the eggs, the boulders and the bird on it.
#include "pieces/TileBehaviour.h"

#include "board/TileKind.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "pieces/BoulderManager.h"
#include "pieces/EggManager.h"
#include "pieces/PieceSupport.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"

namespace nb {

void TileBehaviour::Awake() {
    if (gm == nullptr) gm = pieces::FindGameManager(*this);
    if (gm != nullptr) {
        if (pc == nullptr) pc = gm->pc;
        if (em == nullptr) em = gm->Object().GetComponent<EggManager>();
        if (bm == nullptr) bm = gm->Object().GetComponent<BoulderManager>();
    }
    if (ct == nullptr && Object().ChildCount() > 0) ct = &Object().Child(0);
    if (animator == nullptr) animator = Object().GetComponent<Animator>();
}

bool TileBehaviour::Call(std::string_view operation, const CallArg&) {
    if (operation == anim::grass::SeedRippple) {
        SeedRippple();
    } else if (operation == "ScaleTileModel") {
        ScaleTileModel();
    } else {
        return false;
    }
    return true;
}

// Runs over game time: from 1, at the default speed of 0.5 per second, the model takes about two
// seconds to vanish. The references are looked up again first, since Awake may have found no game
// manager. A tile without a model child skips the wait and goes under at once.
Sequence TileBehaviour::SinkTile() {
    if (gm != nullptr) {
        if (pc == nullptr) pc = gm->pc;
        if (em == nullptr) em = gm->Object().GetComponent<EggManager>();
        if (bm == nullptr) bm = gm->Object().GetComponent<BoulderManager>();
    }
    while (tileScale > 0 && ct != nullptr) {
        tileScale -= Time().deltaTime * tileScaleSpeed;
        ScaleTileModel();
        co_await NextFrame();
    }
    // The last subtraction can overshoot, say from 0.004 to -0.004, so the scale is pinned to
    // exactly zero before the tile counts as sunk.
    tileScale = 0;
    ScaleTileModel();
    tileSunk = true;

    if (gm != nullptr && gm->board.OnGrid(x, y)) {
        // A fallen log lying over the tile stays a bridge.
        if (!IsBridge(gm->board.KindAt(x, y))) gm->SetTileTag(x, y, TileKind::Water);
    }
    hasSeed = false;
    // The cell's tag is settled by now, so these checks run against the board as it is after the
    // sinking.
    if (em != nullptr) em->EggSplashDetection();
    if (bm != nullptr) bm->BoulderSplashDetection(x, y);
    if (gm != nullptr && pc != nullptr && pc->x == x && pc->y == y) gm->PlayerDead();
}

void TileBehaviour::ScaleTileModel() {
    if (ct != nullptr) ct->SetLocalScale({tileScale, 1, tileScale});
}

// Takes the child from the object itself, not from ct, so it also works before Awake has filled
// ct.
void TileBehaviour::ResetForAttempt(bool seeded) {
    if (Object().ChildCount() > 0) Object().Child(0).SetLocalScale({1, 1, 1});
    tileSunk = false;
    tileScale = 1;
    visited = false;
    hasSeed = seeded;
    if (animator != nullptr) animator->Play(anim::grass::SeedIdle);
}

void TileBehaviour::MarkVisited(bool seeded) {
    visited = true;
    if (seeded) seedReady = true;
}

// The trigger is acted on when the animator advances. hasSeed is left as it is, because the seed
// is now showing, not gone.
void TileBehaviour::PopUpSeed() {
    if (animator != nullptr) animator->SetTrigger(anim::grass::Popup);
    seedReady = false;
}

void TileBehaviour::PickSeed() {
    if (animator != nullptr) animator->Play(anim::grass::SeedIdle);
    hasSeed = false;
}

// Clears seedReady as well as hasSeed, because the seed may still be waiting to come up.
void TileBehaviour::LoseSeed() {
    seedReady = false;
    hasSeed = false;
    if (animator != nullptr) animator->Play(anim::grass::SeedIdle);
}

void TileBehaviour::SeedRippple() {
    if (gm != nullptr) gm->Ripple(x, y, 0.5f);
}

}  // namespace nb
