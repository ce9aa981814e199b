// What happens where the bird lands: a pad dips, grass counts and gives seeds, water drowns, the
// nest takes a carried egg and scores the level. Also the seed bookkeeping, the egg-carrying flag
// and the operations the bird's animations call.
#include <cstddef>
#include <utility>

#include "board/TileKind.h"
#include "effects/AnimatorNames.h"
#include "flow/AsideLevel.h"
#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "pieces/EggManager.h"
#include "pieces/PadBehaviour.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Renderer.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"
#include "player/PlayerSupport.h"

namespace nb {

namespace {

// ScoreCalc compares the slider with this exactly, so a best time is stored only at this position.
constexpr float NormalSpeedSlider = 10;

// A cell's first landing only marks and counts it; its seed can be picked on a later landing at
// the earliest, since the two cases exclude each other. With unlimited seeds the seed stays on the
// tile.
void LandOnGrass(PlayerController& pc, TileBehaviour& t) {
    GameManager& gm = *pc.gm;
    if (!t.visited) {
        t.MarkVisited(GameManager::levelData.hasSeeds);
        gm.StartSinkTile();
        ++pc.bonusCounter;
        gm.AddVisitedGrassShare();
        // The last grass cell always shows 100, whatever rounding the sum of the shares left.
        gm.UpdatePercentText(pc.bonusCounter == gm.bonusSeeds ? 100 : static_cast<int>(gm.percent));
    } else if (pc.seeds < PlayerController::UnlimitedSeeds && t.hasSeed) {
        t.PickSeed();
        ++pc.seeds;
        gm.UpdateSeedsText(pc.seeds);
        if (pc.accessAnimator != nullptr) pc.accessAnimator->SetBool(anim::accessory::Halo, true);
        player::PlaySound(gm, gm.gotHalo, 1);
    }
}

// The held egg's number is read before the egg is let go, and ScoreCalc comes last because it may
// end the level.
void DeliverEgg(PlayerController& pc) {
    GameManager& gm = *pc.gm;
    EggManager* em = pc.em;
    if (em == nullptr) return;
    em->InOrderOctave(true);

    const int held = em->heldEggID;
    const bool slotValid = held >= 0;
    // A number with no icon in the list skips only the icon's pop; the delivery and the scoring
    // still go on.
    if (slotValid && static_cast<size_t>(held) < em->uiEggs.size() &&
        em->uiEggs[static_cast<size_t>(held)] != nullptr) {
        Image* icon = em->uiEggs[static_cast<size_t>(held)];
        icon->Object().SetLocalScale({1, 1, icon->Object().LocalScale().z});
        gm.RunSequence(gm.PopUiImage(icon));
    }
    pc.PlayerHasEgg(false);
    if (gm.targetAnimator != nullptr) gm.targetAnimator->SetBool(anim::target::Ready, false);
    em->MarkDelivered(held);
    pc.ScoreCalc();
}

// The game-speed slider's position; the stored setting when the scene has no slider.
float SpeedSliderPosition(const PlayerController& pc) {
    if (pc.um != nullptr && pc.um->sliderSpeed != nullptr) return pc.um->sliderSpeed->Value();
    return pc.gm->playerData.speedSliderPosition;
}

}  // namespace

// Both slides call this once they have ended and cleared `moving`. A dash passes only its landing
// cell, so the water it jumps over does not drown the bird.
void PlayerController::FloorCollisionCheck(int cellX, int cellY) {
    if (gm == nullptr || !gm->board.OnGrid(cellX, cellY)) return;
    GameObject* tile = gm->board.TileAt(cellX, cellY);
    if (tile == nullptr) return;

    const TileKind tag = KindOfTag(tile->tag);
    if (tag == TileKind::Pad) {
        const PadBehaviour* pad = tile->GetComponent<PadBehaviour>();
        Animator* padAnimator =
            pad != nullptr && pad->animator != nullptr ? pad->animator : tile->GetComponent<Animator>();
        if (padAnimator != nullptr) padAnimator->SetTrigger(anim::pad::Dip);
    } else if (tag == TileKind::Grass) {
        TileBehaviour* t = gm->board.GrassAt(cellX, cellY);
        if (t != nullptr) LandOnGrass(*this, *t);
    } else if (tag == TileKind::Target) {
        // Without an egg in the bill the nest does nothing, and no scoring runs.
        if (hasEgg) DeliverEgg(*this);
    } else if (tag == TileKind::Water) {
        gm->PlayerDead();
    }
}

void PlayerController::ScoreCalc() {
    if (gm == nullptr || em == nullptr) return;
    // The level goes on until every egg is delivered and some grass has been visited: with 2 of 3
    // eggs in, this returns before any message or time is set.
    if (em->collectedEggCount != em->eggsInLevel || !(gm->percent > 0)) {
        em->LastEggCheck();
        return;
    }

    int messageNumber = 1;  // "Well Done! :)"
    // The limit is above 99, not equal to 100, because the summed shares may fall slightly short
    // of 100.
    if (em->collectedInOrder == em->eggsInLevel && gm->percent > 99) {
        const int level = GameManager::curLevelNum;
        LevelInfo* const entry = gm->CurrentLevelInfo();
        const float allowed = static_cast<float>(gm->universalTimer);
        // timerTime is the used fraction of the allowed time: 0.75 of 60 gives 45.
        const float used = gm->timerTime * allowed;

        if (entry != nullptr) entry->plus = true;
        if (allowed - used < 0.5f) gm->ReportAchievement("achievement_close_call");

        if (entry != nullptr) {
            LevelInfo& info = *entry;
            // A stored time under 0.1 means none yet, so the allowed time is the one to beat: with
            // 60 allowed, a first 45 is stored, and a later 50 is not.
            const float best = info.bestTime < 0.1f ? allowed : info.bestTime;
            if (used < best && SpeedSliderPosition(*this) == NormalSpeedSlider && !gm->menuOpen) {
                info.bestTime = used;
                // A level aside from the list has a board of its own, or none.
                if (level >= 0) {
                    gm->SubmitTimeToLeaderboard(used, level);
                } else if (gm->aside != nullptr) {
                    gm->aside->NewBestTime(used);
                }
            }
        }
        // Called after both `plus` and the best time are set, so one call covers the two changes.
        gm->CurrentLevelInfoChanged();
        messageNumber = 2;  // "Perfect! :)"
    }

    if (animator != nullptr) animator->SetTrigger(anim::bird::Done);
    // The clock and play are halted before the end sequence starts, so its message does not run
    // against the time.
    gm->SetClockRunning(false);
    gm->HoldPlay();
    RunLevelEnd(gm->LevelEnded(messageNumber));
}

void PlayerController::UseSeed() {
    // The crown's 999 falls under this limit too, so dashes under it cost nothing and the count
    // kept in oldSeedCount comes back unchanged.
    if (seeds < 1 || seeds >= UnlimitedSeeds) return;
    --seeds;
    if (gm != nullptr) gm->UpdateSeedsText(seeds);
    // Reached only by spending the last seed, 1 to 0, so the warning and the sound come once, not
    // on each later call with none left.
    if (seeds == 0) {
        player::Pulse(*this, HapticKind::Warning);
        if (accessAnimator != nullptr) accessAnimator->SetBool(anim::accessory::Halo, false);
        if (gm != nullptr) player::PlaySound(*gm, gm->lostHalo, 0.5f);
    }
}

// The flag and the animation change together here; landing on the nest reads `hasEgg`, which is
// set even without an animator.
void PlayerController::PlayerHasEgg(bool toggle) {
    if (animator != nullptr) animator->SetBool(anim::bird::HasEgg, toggle);
    hasEgg = toggle;
}

void PlayerController::PlaceDroppedEgg() {
    if (em != nullptr && em->droppedEgg != nullptr) em->droppedEgg->SetLocalScale({1, 1, 1});
}

// Takes the material that CarryEggLook last gave the egg in the bill, so that call has to come
// first.
void PlayerController::SwitchPlayerEggTextures() {
    if (playerFakeEggRenderer != nullptr && playerEggRenderer != nullptr) {
        playerFakeEggRenderer->material = playerEggRenderer->material;
    }
}

void PlayerController::CarryEggLook(const MeshRenderer* egg) {
    if (playerEggRenderer != nullptr && egg != nullptr) playerEggRenderer->material = egg->material;
}

void PlayerController::RunLevelEnd(Sequence end) {
    // Restart stops this handle before it resets the level, so a pending end cannot run on into
    // the new attempt.
    nextLevelCo = StartSequence(std::move(end));
}

void PlayerController::DeathSound() {
    if (gm == nullptr) return;
    player::PlaySound(*gm, gm->dead, 1);
    gm->Ripple(x, y, 1);
}

}  // namespace nb
