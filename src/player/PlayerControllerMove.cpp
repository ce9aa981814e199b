// The bird's hop and dash: an accepted step slides the bird from cell to cell in real time and
// hands the landing to the landing rules and the egg checks; a refused step puts it back, maybe
// with a peck.
#include <string_view>

#include "board/TileKind.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"
#include "player/PlayerSupport.h"

namespace nb {

void PlayerController::CheckDashTargetTile() {
    if (gm == nullptr) return;
    switch (Facing()) {
        case 0:
            midDashY += 1;
            dashY += 2;
            break;
        case 90:
            midDashX += 1;
            dashX += 2;
            break;
        case 180:
            midDashY -= 1;
            dashY -= 2;
            break;
        default:
            midDashX -= 1;
            dashX -= 2;
            break;
    }
    if (!gm->board.OnGrid(dashX, dashY)) return;
    if (gm->board.KindAt(midDashX, midDashY) != TileKind::Water) return;

    const TileKind landing = gm->board.KindAt(dashX, dashY);
    dashing = landing != TileKind::Block && landing != TileKind::Water && landing != TileKind::Log &&
              !(landing == TileKind::LogX && !movingOnXAxis) && !(landing == TileKind::LogY && movingOnXAxis);
}

void PlayerController::MovingOrDashing() {
    if (gm == nullptr) return;
    if (moving || dashing) {
        startPos = gm->board.CellPosition(oldX, oldY);
        if (dashing) {
            targetPos = gm->board.CellPosition(dashX, dashY);
            player::PlaySound(*gm, gm->dash, 0.5f);
            x = dashX;
            y = dashY;
            UseSeed();
            dashCo = StartSequence(DashPlayer());
        } else {
            targetPos = gm->board.CellPosition(x, y);
            player::PlaySound(*gm, gm->jump, 0.1f);
            moveCo = StartSequence(MovePlayer());
        }

        // After a hop this is the tile the bird left, whose seed shows itself on the first leave;
        // a dash has already moved (oldX, oldY) to the water cell it jumps over.
        TileBehaviour* left = gm->board.GrassAt(oldX, oldY);
        if (left != nullptr && left->seedReady) {
            left->PopUpSeed();
            player::PlaySound(*gm, gm->seedPop, 0.2f);
        }
    } else {
        x = oldX;
        y = oldY;
        if (pecking) Peck();
    }

    inside = IsBridge(gm->board.KindAt(x, y));

    // The halo or the crown is hidden while the bird stands on a bridge.
    if (accessAnimator != nullptr) {
        if (seeds >= 1 && seeds <= 98) {
            accessAnimator->SetBool(anim::accessory::Halo, !inside);
        } else if (gm->infiniteSeeds) {
            accessAnimator->SetBool(anim::accessory::Crown, !inside);
        }
    }

    if (im != nullptr) im->ItemCollisions();
}

// The slide counts real time, so the hop keeps its pace whatever the game speed. A reset during the
// slide clears `moving`; the slide then ends where it is, without landing, and leaves the bird on the
// cell the reset put it on.
Sequence PlayerController::MovePlayer() {
    float i = 0;
    while (true) {
        i += Time().unscaledDeltaTime * static_cast<float>(gm->moveSpeed);
        Object().SetLocalPosition(Lerp(startPos, targetPos, i));
        co_await EndOfFrame();
        if (!moving) co_return;
        if (i >= 1) break;
    }
    moving = false;
    FloorCollisionCheck(x, y);
    if (em != nullptr) em->EggCollisions(x, y);
    if (!inside) gm->Ripple(x, y, 1);
}

Sequence PlayerController::DashPlayer() {
    // From here on the cell the bird came from is the water cell it jumps over.
    oldX = midDashX;
    oldY = midDashY;
    if (em != nullptr) em->EggCollisions(midDashX, midDashY);
    float i = 0;
    gm->Boom();
    while (true) {
        i += Time().unscaledDeltaTime * static_cast<float>(gm->moveSpeed);
        Object().SetLocalPosition(Lerp(startPos, targetPos, i));
        co_await EndOfFrame();
        if (!moving) {
            dashing = false;
            co_return;
        }
        if (i >= 1) break;
    }
    dashing = false;
    moving = false;
    FloorCollisionCheck(x, y);
    if (em != nullptr) em->EggCollisions(x, y);

    co_await Wait(0.6f);
    if (em != nullptr) em->EggSplashDetection();
    gm->Ripple(x, y, 1);
}

void PlayerController::Peck() {
    if (gm != nullptr) player::PlaySound(*gm, gm->peck, 0.5f);
    if (!inside && animator != nullptr) animator->SetTrigger(anim::bird::Peck);
}

void PlayerController::StopMovementSequences() {
    moveCo.Stop();
    dashCo.Stop();
}

}  // namespace nb
