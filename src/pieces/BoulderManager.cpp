// The boulders of the board: a push for a seed moves one a cell in the bird's facing (into water it
// sinks), a refused push ends in a peck, and every reset stands them on their start cells again.
#include "pieces/BoulderManager.h"

#include <cstddef>

#include "board/TileKind.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "pieces/BoulderBehaviour.h"
#include "pieces/EggManager.h"
#include "pieces/PieceSupport.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

bool BoulderMayGoOnto(TileKind tag) {
    return tag == TileKind::Grass || tag == TileKind::Rock || tag == TileKind::Target || tag == TileKind::Start ||
           tag == TileKind::Water;
}

void TakeReferences(BoulderManager& bm) {
    if (bm.gm == nullptr) bm.gm = bm.Object().GetComponent<GameManager>();
    if (bm.em == nullptr) bm.em = bm.Object().GetComponent<EggManager>();
    if (bm.pc == nullptr && bm.gm != nullptr) bm.pc = bm.gm->pc;
}

// Where a boulder stands on a cell: on the tile object's position, or the cell's when it has none.
Vec3 StandingPosition(GameManager& gm, int x, int y) {
    if (const GameObject* tile = gm.board.TileAt(x, y)) return tile->LocalPosition();
    return gm.board.CellPosition(x, y);
}

}  // namespace

void BoulderManager::Awake() {
    TakeReferences(*this);
}

void BoulderManager::ClearBoulderList() {
    // The slides of the old board's boulders end with it.
    StopBoulderSlides();
    if (!boulderBeList.empty()) boulderBeList.clear();
}

void BoulderManager::ChangeTagsUnderBoulders() {
    TakeReferences(*this);
    if (gm == nullptr) return;
    for (const BoulderBehaviour* b : boulderBeList) {
        if (b != nullptr && gm->board.OnGrid(b->x, b->y)) gm->board.tagMap.At(b->x, b->y) = TileKind::Block;
    }
}

void BoulderManager::ResetBoulderPositions() {
    TakeReferences(*this);
    // A slide still running (at a slow game speed it outlasts the bird's hop) would carry the
    // boulder away from the start cell it is put back on.
    StopBoulderSlides();
    if (gm == nullptr) return;
    for (BoulderBehaviour* b : boulderBeList) {
        if (b == nullptr) continue;
        if (b->boulderGO != nullptr) b->boulderGO->SetLocalPosition(StandingPosition(*gm, b->startX, b->startY));
        b->x = b->startX;
        b->y = b->startY;
        if (b->animator != nullptr) b->animator->SetBool(anim::boulder::Sink, false);
        b->sunk = false;
        b->oldTag = TileKind::Rock;
    }
}

void BoulderManager::BoulderCollisions(int x, int y) {
    TakeReferences(*this);
    if (gm == nullptr || pc == nullptr) return;
    for (size_t number = 0; number < boulderBeList.size(); ++number) {
        BoulderBehaviour* b = boulderBeList[number];
        if (b == nullptr || b->sunk || b->x != x || b->y != y) continue;

        gm->SetTileTag(x, y, b->oldTag);
        const pieces::CellStep step = pieces::StepOfFacing(static_cast<float>(pc->Facing()));
        const int nx = b->x + step.dx;
        const int ny = b->y + step.dy;
        const TileKind onto = gm->board.KindAt(nx, ny);

        const TileKind standing = gm->board.KindAt(pc->oldX, pc->oldY);
        const bool acrossBridge = pc->inside && ((standing == TileKind::LogX && !pc->movingOnXAxis) ||
                                                 (standing == TileKind::LogY && pc->movingOnXAxis));
        canMoveBoulder = gm->board.OnGrid(nx, ny) && pc->seeds > 0 && BoulderMayGoOnto(onto) && !acrossBridge;

        if (canMoveBoulder) {
            b->x = nx;
            b->y = ny;
            pc->UseSeed();
            if (em != nullptr) {
                const int slot = em->EggLogCollisionCheck(nx, ny);
                if (slot != EggManager::NoEgg) em->EggLost(slot);
            }
            if (onto == TileKind::Water) {
                if (b->animator != nullptr) b->animator->SetBool(anim::boulder::Sink, true);
                b->sunk = true;
            }
            pieces::PlaySound(gm, gm->timber, 1);
            const Vec3 from = b->boulderGO != nullptr ? b->boulderGO->LocalPosition() : StandingPosition(*gm, x, y);
            if (boulderSlides.size() <= number) boulderSlides.resize(number + 1);
            boulderSlides[number].Stop();
            boulderSlides[number] =
                StartSequence(MoveBoulder(static_cast<int>(number), from, StandingPosition(*gm, nx, ny)));
            b->oldTag = onto;
        } else {
            b->x = x;
            b->y = y;
            pc->Peck();
        }
        gm->SetTileTag(b->x, b->y, TileKind::Block);
        return;
    }
}

Sequence BoulderManager::MoveBoulder(int boulderNumber, Vec3 startPos, Vec3 targetPos) {
    float t = 0;
    do {
        t += Time().deltaTime * static_cast<float>(gm != nullptr ? gm->moveSpeed : 10);
        // The list is the current board's; a slide never reaches past it.
        if (boulderNumber < 0 || static_cast<size_t>(boulderNumber) >= boulderBeList.size()) co_return;
        BoulderBehaviour* b = boulderBeList[static_cast<size_t>(boulderNumber)];
        if (b == nullptr || b->boulderGO == nullptr) co_return;
        b->boulderGO->SetLocalPosition(Lerp(startPos, targetPos, t));
        co_await NextFrame();
    } while (t < 1);
}

void BoulderManager::BoulderSplashDetection(int x, int y) {
    TakeReferences(*this);
    for (BoulderBehaviour* b : boulderBeList) {
        if (b == nullptr || b->x != x || b->y != y) continue;
        if (gm != nullptr) pieces::PlaySound(gm, gm->timber, 1);
        if (b->animator != nullptr) b->animator->SetBool(anim::boulder::Sink, true);
        b->sunk = true;
    }
}

void BoulderManager::StopBoulderSlides() {
    for (SequenceHandle& slide : boulderSlides) slide.Stop();
    boulderSlides.clear();
}

}  // namespace nb
