// The reset that puts the level back for a new attempt, the start of the attempt 0.2 s later, the
// restart cool-down and the short pause before a game can start from the title screen. The reset
// asks each component to put back its own part, in the order the attempt's state depends on.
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

    if (em != nullptr) em->ResetAttemptCounters();
    if (pc != nullptr) pc->ResetAttemptCounters();
    if (im != nullptr) im->ResetAttemptCounters();

    ResetSunkenTiles();
    if (em != nullptr) em->ResetEggPositions();
    if (im != nullptr) im->ResetItems();

    if (pc != nullptr) {
        pc->ReturnToStart(board.CellPosition(pc->startX, pc->startY),
                          playerData.flipX ? 360 - levelData.startRot : levelData.startRot);
    }

    // A mirrored board is seen from the mirrored home turn; a plain one keeps the turn that loading
    // or starting the level gave it.
    if (playerData.flipX) {
        if (camHandle != nullptr) camHandle->SetLocalEulerAngles({-45, 45, 0});
        if (pc != nullptr) pc->SetCameraTurn(45, 3);
        levelData.camRotation = 45;
    }

    if (pc != nullptr) pc->ResetForAttempt();

    if (inGame) {
        UpdateSeedsText(pc != nullptr ? pc->seeds : 0);
        UpdateTriesText(tries);
        tries += 1;
        // Even a board without grass, whose percent starts at 100, shows 0 here.
        UpdatePercentText(0);
        if (em != nullptr) em->RestartDeliveryOrder();
    }

    // Board construction clears the nest controller with the old board, so it is this board's or none.
    if (Animator* target = targetAnimator) {
        target->SetBool(anim::target::Ready, false);
        if (pc != nullptr) pc->PlayIdle();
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
    if (ed != nullptr) ed->SetReadyForInput(false);
    co_await halfSecondDelay;
    if (ed != nullptr) ed->SetReadyForInput(true);
}

void GameManager::AddVisitedGrassShare() {
    percent += percentStep;
}

void GameManager::SetInfiniteSeeds(bool on) {
    infiniteSeeds = on;
}

}  // namespace nb
