// The bird's commands: the ten actions read once per frame, the camera's quarter turns, the crown,
// and the judging of a chosen step by the tag of the cell ahead. The hop and the dash live in
// PlayerControllerMove.cpp, the landing rules and scoring in PlayerControllerLanding.cpp.
#include "player/PlayerController.h"

#include <cmath>

#include "board/TileKind.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "pieces/BoulderManager.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "pieces/LogBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Ui.h"
#include "player/PlayerSupport.h"

namespace nb {

namespace {

// The cell change, facing and axis of each direction number (0 +y, 1 −x, 2 −y, 3 +x).
struct Direction {
    int dx, dy;
    float yaw;
    bool alongX;
};
constexpr Direction Directions[4] = {{0, 1, 0, false}, {-1, 0, 270, true}, {0, -1, 180, false}, {1, 0, 90, true}};

constexpr std::string_view StepActions[4] = {"UP", "LEFT", "DOWN", "RIGHT"};

// The managers live on the controller object beside GameManager; the scene may also wire them.
void TakeReferences(PlayerController& pc) {
    if (pc.animator == nullptr) pc.animator = pc.Object().GetComponent<Animator>();
    if (pc.gm == nullptr) return;
    const GameObject& controller = pc.gm->Object();
    if (pc.em == nullptr) pc.em = controller.GetComponent<EggManager>();
    if (pc.im == nullptr) pc.im = controller.GetComponent<ItemManager>();
    if (pc.um == nullptr) pc.um = controller.GetComponent<UiManager>();
    if (pc.bm == nullptr) pc.bm = controller.GetComponent<BoulderManager>();
}

// Judges the chosen cell (x, y) by its tag: a boulder there is pushed first, a standing log is hit,
// water with a seed in hand may become a dash, a bridge is entered only along its axis.
void CheckCellAhead(PlayerController& pc) {
    GameManager& gm = *pc.gm;
    if (!gm.board.OnGrid(pc.x, pc.y)) return;  // off the board: the step is refused
    pc.moving = true;

    GameObject* tile = gm.board.TileAt(pc.x, pc.y);
    LogBehaviour* log = tile != nullptr ? tile->GetComponent<LogBehaviour>() : nullptr;

    if (pc.bm != nullptr) pc.bm->BoulderCollisions(pc.x, pc.y);

    const TileKind tag = gm.board.KindAt(pc.x, pc.y);
    if (tag == TileKind::Block) {
        pc.moving = false;
    } else if (tag == TileKind::Water) {
        if (pc.seeds > 0) pc.CheckDashTargetTile();
    } else if (tag == TileKind::Log) {
        pc.moving = false;
        if (pc.inside) {
            const TileKind bridge = gm.board.KindAt(pc.oldX, pc.oldY);
            const bool alongBridge =
                (bridge == TileKind::LogX && pc.movingOnXAxis) || (bridge == TileKind::LogY && !pc.movingOnXAxis);
            if (alongBridge && log != nullptr) log->LogHitByPlayer();
        } else if (log != nullptr) {
            log->LogHitByPlayer();
            pc.pecking = true;
        }
    } else if (tag == TileKind::LogX) {
        if (!pc.movingOnXAxis) pc.moving = false;
    } else if (tag == TileKind::LogY) {
        if (pc.movingOnXAxis) pc.moving = false;
    }
}

}  // namespace

void PlayerController::Awake() {
    TakeReferences(*this);
}

void PlayerController::Update() {
    if (em == nullptr || im == nullptr || um == nullptr || bm == nullptr) TakeReferences(*this);
    GetInput();
}

void PlayerController::GetInput() {
    if (gm == nullptr) return;
    const Input& input = GetPlatform().input;

    const bool gateOpen = !moving && !movingParts && !gm->menuOpen && gm->playing;
    if (gateOpen) {
        if (input.GetButtonDown("RB")) {
            player::Pulse(*this, HapticKind::Medium);
            RotateCamRight();
        } else if (input.GetButtonDown("LB")) {
            player::Pulse(*this, HapticKind::Medium);
            RotateCamLeft();
        }

        if (gm->playing) {
            if (!playerDead && input.GetButtonDown("A")) {
                Restart();
            } else if (gm->playerData.gameCompleted && input.GetButtonDown("B")) {
                player::Pulse(*this, HapticKind::Medium);
                ToggleTinyCrownOfLegend();
            }
        }

        // A turn started above does not stop the step: the step then uses the new quarter turn.
        if (gm->playing && !playerDead && !moving) {
            moving = false;
            dashing = false;
            oldX = midDashX = dashX = x;
            oldY = midDashY = dashY = y;

            for (int i = 0; i < 4; ++i) {
                if (input.GetButtonDown(StepActions[i])) {
                    WASD(i);
                    break;
                }
            }

            if (x + y != oldX + oldY) {
                // Whether the bird stands on a bridge is its own cell's tag: a reset or a new board
                // puts it on its start tile without a step that would have said so.
                inside = IsBridge(gm->board.KindAt(oldX, oldY));
                CheckCellAhead(*this);

                // A bird on a bridge leaves it only along the bridge's axis.
                const TileKind standing = gm->board.KindAt(oldX, oldY);
                if ((standing == TileKind::LogX && !movingOnXAxis) || (standing == TileKind::LogY && movingOnXAxis)) {
                    moving = false;
                    dashing = false;
                }

                MovingOrDashing();
            }
        }
    }

    if (input.GetButtonDown("Start")) {
        player::Pulse(*this, HapticKind::Medium);
        if (um != nullptr) um->ShowMenu(2);
    } else if (input.GetButtonDown("Back")) {
        player::Pulse(*this, HapticKind::Medium);
        if (um != nullptr) um->ShowMenu(3);
    }
}

void PlayerController::Restart() {
    nextLevelCo.Stop();
    player::Pulse(*this, HapticKind::Heavy);
    player::PlaySound(*gm, gm->reset, 0.5f);
    gm->ResetLevel();
}

bool PlayerController::CanRestart() const {
    return gm != nullptr && !moving && !movingParts && !gm->menuOpen && gm->playing && !playerDead;
}

void PlayerController::WASD(int i) {
    player::Pulse(*this, HapticKind::Medium);
    // The quarter turn is kept in 0..3 by the turns; the wrap also holds for any value set from outside.
    const int d = ((i + inputRotationIndex) % 4 + 4) % 4;
    const Direction& dir = Directions[d];
    x += dir.dx;
    y += dir.dy;
    if (playerModelTrans != nullptr) playerModelTrans->SetLocalEulerAngles({0, dir.yaw, 0});
    movingOnXAxis = dir.alongX;
}

void PlayerController::RotateCamRight() {
    inputRotationIndex = inputRotationIndex >= 3 ? 0 : inputRotationIndex + 1;
    camRotation -= camRotStep;
    if (camRotation < 0) camRotation += 360;
    rotCamCo.Stop();
    rotCamCo = StartSequence(RotateCamera(camRotation));
}

void PlayerController::RotateCamLeft() {
    inputRotationIndex = inputRotationIndex <= 0 ? 3 : inputRotationIndex - 1;
    camRotation += camRotStep;
    if (camRotation > 360) camRotation -= 360;
    rotCamCo.Stop();
    rotCamCo = StartSequence(RotateCamera(camRotation));
}

Sequence PlayerController::RotateCamera(float targetAngle) {
    if (gm != nullptr) player::PlaySound(*gm, gm->rotate, 1);
    GameObject* holder = gm != nullptr ? gm->camHandle : nullptr;
    const float startAngle = holder != nullptr ? holder->LocalEulerAngles().y : targetAngle;
    float f = 0;
    movingParts = true;
    while (f < 1) {
        f += Time().deltaTime * camRotSpeed;
        if (holder != nullptr) holder->SetLocalEulerAngles({-45, LerpAngle(startAngle, targetAngle, f), 0});
        co_await EndOfFrame();
    }
    movingParts = false;
}

void PlayerController::ToggleTinyCrownOfLegend() {
    if (gm == nullptr) return;
    Image* crown = gm->uiCrownImage;
    bool shown = false;
    if (crown != nullptr) {
        crown->SetEnabled(!crown->Enabled());
        shown = crown->Enabled();
    } else {
        // Without a HUD crown the worn state is the unlimited-seeds flag.
        shown = !gm->infiniteSeeds;
    }
    player::PlaySound(*gm, gm->bonus, 1);
    if (accessAnimator != nullptr) {
        accessAnimator->SetBool(anim::accessory::Crown, shown);
        accessAnimator->SetBool(anim::accessory::Halo, false);
    }
    if (shown) {
        if (crown != nullptr) gm->RunSequence(gm->PopUiImage(crown));
        oldSeedCount = seeds;
        seeds = 999;
        gm->UpdateSeedsText(999);
    } else {
        seeds = oldSeedCount;
        gm->UpdateSeedsText(seeds);
        if (seeds > 0 && accessAnimator != nullptr) accessAnimator->SetBool(anim::accessory::Halo, true);
    }
    gm->SetInfiniteSeeds(shown);
}

int PlayerController::Facing() const {
    if (playerModelTrans == nullptr) return 0;
    const float yaw = Repeat360(playerModelTrans->LocalEulerAngles().y);
    return (static_cast<int>(std::lround(yaw / 90.0f)) % 4) * 90;
}

bool PlayerController::Call(std::string_view operation, const CallArg& arg) {
    if (operation == anim::bird::SwitchPlayerEggTextures) {
        SwitchPlayerEggTextures();
    } else if (operation == anim::bird::PlaceDroppedEgg) {
        PlaceDroppedEgg();
    } else if (operation == anim::bird::DeathSound) {
        DeathSound();
    } else if (operation == "StopMovementSequences") {
        StopMovementSequences();
    } else if (operation == "Peck") {
        Peck();
    } else if (operation == "UseSeed") {
        UseSeed();
    } else if (operation == "PlayerHasEgg") {
        PlayerHasEgg(arg.intValue != 0);
    } else if (operation == "ToggleTinyCrownOfLegend") {
        ToggleTinyCrownOfLegend();
    } else if (operation == "RotateCamRight") {
        RotateCamRight();
    } else if (operation == "RotateCamLeft") {
        RotateCamLeft();
    } else if (operation == "ScoreCalc") {
        ScoreCalc();
    } else {
        return false;
    }
    return true;
}

}  // namespace nb
