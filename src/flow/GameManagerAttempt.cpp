// The reset that puts the level back for a new attempt, the start of the attempt 0.2 s later, the
// restart cool-down and the short pause before a game can start from the title screen.
#include <cstddef>

#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "persistence/EditorManager.h"
#include "pieces/BoulderManager.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

// A label is shown when both its object and its text are on; both are set, so that a label hidden
// either way by the scene comes back.
void ShowLabel(Text* label, bool shown) {
    if (label == nullptr) return;
    label->SetEnabled(shown);
    label->Object().SetActive(shown);
}

}  // namespace

void GameManager::ResetLevel() {
    if (postResetDelay) return;

    StopSinking();
    eggFlashCo.Stop();

    playing = false;
    percent = bonusSeeds >= 1 ? 0.0f : 100.0f;

    ShowLabel(statusTMP, false);
    ShowLabel(seedsTMP, levelData.hasSeeds);

    if (em != nullptr) {
        em->eggsLost = 0;
        em->collectedEggCount = 0;
        em->collectedInOrder = 0;
    }
    if (pc != nullptr) pc->bonusCounter = 0;
    if (im != nullptr) im->itemCounter = 0;

    ResetSunkenTiles();
    if (em != nullptr) em->ResetEggPositions();
    if (im != nullptr) im->ResetItems();

    if (pc != nullptr) {
        pc->x = pc->startX;
        pc->y = pc->startY;
        pc->Object().SetLocalPosition(board.CellPosition(pc->startX, pc->startY));
        if (pc->playerModelTrans != nullptr) {
            const int yaw = playerData.flipX ? 360 - levelData.startRot : levelData.startRot;
            pc->playerModelTrans->SetLocalEulerAngles({0, static_cast<float>(yaw), 0});
        }
    }

    // A mirrored board is seen from the mirrored home turn; a plain one keeps the turn that loading
    // or starting the level gave it.
    if (playerData.flipX) {
        if (camHandle != nullptr) camHandle->SetLocalEulerAngles({-45, 45, 0});
        if (pc != nullptr) {
            pc->camRotation = 45;
            pc->inputRotationIndex = 3;
        }
        levelData.camRotation = 45;
    }

    if (pc != nullptr) {
        pc->PlayerHasEgg(false);
        pc->playerDead = false;
        pc->moving = false;
        if (pc->accessAnimator != nullptr) pc->accessAnimator->SetBool(anim::accessory::Halo, false);
    }

    if (inGame) {
        UpdateSeedsText(pc != nullptr ? pc->seeds : 0);
        UpdateTriesText(tries);
        tries += 1;
        // Even a board without grass, whose percent starts at 100, shows 0 here.
        UpdatePercentText(0);
        if (em != nullptr) em->savedInOrder = true;
    }

    // Board construction clears the nest controller with the old board, so it is this board's or none.
    if (Animator* target = targetAnimator) {
        target->SetBool(anim::target::Ready, false);
        if (pc != nullptr && pc->animator != nullptr) pc->animator->Play(anim::bird::PlayerIdle);
    }

    ResetLogs();
    if (bm != nullptr) bm->ResetBoulderPositions();

    // Never cancelled: two resets within 0.2 s give two starts.
    Invoke("LetsGo", 0.2f);
}

void GameManager::LetsGo() {
    if (!inGame) return;
    playing = true;
    if (em != nullptr) eggFlashCo = StartSequence(em->EggFlash());
    StartTimer();
}

Sequence GameManager::ResetCoolDown() {
    postResetDelay = true;
    co_await oneSecondDelay;
    postResetDelay = false;
}

Sequence GameManager::ShortPause() {
    if (ed != nullptr) ed->readyForInput = false;
    co_await halfSecondDelay;
    if (ed != nullptr) ed->readyForInput = true;
}

}  // namespace nb
