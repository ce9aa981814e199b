// A standing log: hit without seeds it shakes; hit with a seed it falls across the cells ahead and
// lies there as a bridge along the bird's axis, leaving rock where it stood.
#include "pieces/LogBehaviour.h"

#include "board/TileKind.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "pieces/EggBehaviour.h"
#include "pieces/EggManager.h"
#include "pieces/PieceSupport.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

// The first child of the first child of a node, or null.
GameObject* GrandChild(GameObject* node) {
    if (node == nullptr || node->ChildCount() == 0) return nullptr;
    GameObject& child = node->Child(0);
    return child.ChildCount() > 0 ? &child.Child(0) : nullptr;
}

bool LogMayLieOn(TileKind tag) {
    return tag == TileKind::Water || tag == TileKind::Grass || tag == TileKind::Rock || tag == TileKind::Target ||
           tag == TileKind::Start;
}

}  // namespace

void LogBehaviour::Awake() {
    if (gm == nullptr) gm = pieces::FindGameManager(*this);
    if (gm != nullptr) {
        if (pc == nullptr) pc = gm->pc;
        if (em == nullptr) em = gm->Object().GetComponent<EggManager>();
    }
    if (basePivot == nullptr) basePivot = GrandChild(&Object());
    if (modelPivot == nullptr) modelPivot = GrandChild(basePivot);
    if (animator == nullptr) animator = Object().GetComponent<Animator>();
    eggSplatList.clear();
}

bool LogBehaviour::Call(std::string_view operation, const CallArg&) {
    if (operation == anim::logFall::LogSplatsEggs) {
        LogSplatsEggs();
    } else if (operation == anim::logFall::AllowPlayerToMove) {
        AllowPlayerToMove();
    } else if (operation == "LogHitByPlayer") {
        LogHitByPlayer();
    } else {
        return false;
    }
    return true;
}

void LogBehaviour::LogHitByPlayer() {
    if (pc == nullptr && gm != nullptr) pc = gm->pc;
    if (pc == nullptr) return;
    if (pc->seeds > 0) {
        SetLogDirection();
        Timber();
        return;
    }
    if (!fallen) {
        SetLogDirection();
        if (animator != nullptr) animator->SetTrigger(anim::logFall::Bump);
    }
}

void LogBehaviour::SetLogDirection() {
    if (pc == nullptr || pc->playerModelTrans == nullptr) return;
    const Vec3 facing = pc->playerModelTrans->LocalEulerAngles();
    if (basePivot != nullptr) basePivot->SetLocalEulerAngles(facing);
    if (modelPivot != nullptr) modelPivot->SetLocalEulerAngles(facing);
}

void LogBehaviour::Timber() {
    if (gm == nullptr || pc == nullptr) return;
    eggSplatList.clear();
    fallen = true;

    const float yaw = basePivot != nullptr ? basePivot->LocalEulerAngles().y : static_cast<float>(pc->Facing());
    const pieces::CellStep step = pieces::StepOfFacing(yaw);

    for (int row = 1; row <= height; ++row) {
        const int cx = x + row * step.dx;
        const int cy = y + row * step.dy;
        if (em != nullptr) {
            const int slot = em->EggLogCollisionCheck(cx, cy);
            if (slot != EggManager::NoEgg) eggSplatList.push_back(slot);
        }
        if (!gm->board.OnGrid(cx, cy) || !LogMayLieOn(gm->board.KindAt(cx, cy))) {
            // The log stays up and no egg is marked by the attempt.
            fallen = false;
            eggSplatList.clear();
            return;
        }
    }

    pc->UseSeed();
    pieces::PlaySound(gm, gm->timber, 1);
    if (animator != nullptr) animator->SetBool(anim::logFall::Timber, true);
    pc->HoldForMovingParts(true);
    holdingBird = true;
    gm->SetTileTag(x, y, TileKind::Rock);
    const TileKind bridge = pc->movingOnXAxis ? TileKind::LogX : TileKind::LogY;
    for (int row = 1; row <= height; ++row) gm->SetTileTag(x + row * step.dx, y + row * step.dy, bridge);

    if (animator == nullptr) {
        // Without a fall animation the trunk lands at once.
        LogSplatsEggs();
        AllowPlayerToMove();
        return;
    }
    RunSequence(ReleaseIfStoodUp());
}

void LogBehaviour::LogSplatsEggs() {
    // After a reset the log stands again and the eggs it had marked are back in play.
    // An egg marked at the hit may have gone under with its sinking tile before the trunk landed;
    // it is lost once only.
    if (fallen && em != nullptr) {
        for (const int slot : eggSplatList) {
            const EggBehaviour* egg = slot >= 0 && static_cast<size_t>(slot) < em->eggBe.size()
                                          ? em->eggBe[static_cast<size_t>(slot)]
                                          : nullptr;
            if (egg != nullptr && !egg->isLost && !egg->isCollected) em->EggLost(slot);
        }
    }
    eggSplatList.clear();
}

void LogBehaviour::AllowPlayerToMove() {
    holdingBird = false;
    if (pc != nullptr) pc->HoldForMovingParts(false);
}

void LogBehaviour::StandUp() {
    if (animator != nullptr) animator->SetBool(anim::logFall::Timber, false);
    fallen = false;
}

void LogBehaviour::OnDisable() {
    // A board torn down in the middle of a fall must not keep the bird frozen.
    if (holdingBird) AllowPlayerToMove();
}

Sequence LogBehaviour::ReleaseIfStoodUp() {
    while (holdingBird) {
        co_await NextFrame();
        if (holdingBird && !fallen) {
            eggSplatList.clear();
            AllowPlayerToMove();
        }
    }
}

}  // namespace nb
