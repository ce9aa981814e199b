// A floating pad: its dip animation turns the cell to water for a moment (a bird still on it
// drowns) and brings it back up as a pad.
#include "pieces/PadBehaviour.h"

#include "board/TileKind.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "pieces/PieceSupport.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

// The pad's own tag, through the board when the pad is the tile of its cell.
void TagPadObject(PadBehaviour& pad, TileKind kind) {
    GameManager* gm = pad.gm;
    if (gm != nullptr && gm->board.TileAt(pad.x, pad.y) == &pad.Object()) {
        gm->SetTileTag(pad.x, pad.y, kind);
    } else {
        pad.Object().tag = TagOfKind(kind);
    }
}

}  // namespace

void PadBehaviour::Awake() {
    if (animator == nullptr) animator = Object().GetComponent<Animator>();
    if (gm == nullptr) gm = pieces::FindGameManager(*this);
    if (pc == nullptr && gm != nullptr) pc = gm->pc;
    Object().tag = TagOfKind(TileKind::Pad);
}

bool PadBehaviour::Call(std::string_view operation, const CallArg&) {
    if (operation == anim::pad::PadRipple) {
        PadRipple();
    } else if (operation == anim::pad::TagWater) {
        TagWater();
    } else if (operation == anim::pad::TagPad) {
        TagPad();
    } else if (operation == anim::pad::DipSound) {
        DipSound();
    } else {
        return false;
    }
    return true;
}

void PadBehaviour::PadRipple() {
    if (gm != nullptr) gm->Ripple(x, y, 1);
}

void PadBehaviour::TagWater() {
    TagPadObject(*this, TileKind::Water);
    if (pc == nullptr && gm != nullptr) pc = gm->pc;
    if (gm != nullptr && pc != nullptr && pc->x == x && pc->y == y) gm->PlayerDead();
}

void PadBehaviour::TagPad() {
    TagPadObject(*this, TileKind::Pad);
    if (gm != nullptr) pieces::PlaySound(gm, gm->dip, 1);
}

void PadBehaviour::DipSound() {
    if (gm != nullptr) pieces::PlaySound(gm, gm->dip, 1);
}

}  // namespace nb
