// The eggs of a level: the pool and its head-up icons, placing the level's eggs for each try, the
// flash that shows them, pick-up and exchange, the delivery order with its rising scale, and the
// eggs lost to water, sunken tiles, logs and boulders.
#include "pieces/EggManager.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "board/TileKind.h"
#include "effects/AnimatorNames.h"
#include "flow/GameManager.h"
#include "pieces/EggBehaviour.h"
#include "pieces/PieceSupport.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"

namespace nb {

namespace {

// Only the first four entries of a level's egg list take part in play.
constexpr int PlayedEggEntries = 4;
constexpr float WaitingIconScale = 0.6f;

template <class T>
T* SlotOf(const std::vector<T*>& list, int i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)];
}

// The bird may be wired after the managers were created; it is taken from the controller then.
void TakeReferences(EggManager& em) {
    if (em.gm == nullptr) em.gm = em.Object().GetComponent<GameManager>();
    if (em.gm == nullptr) return;
    if (em.pc == nullptr) em.pc = em.gm->pc;
    if (em.gridHandle == nullptr) em.gridHandle = em.gm->gridHandle;
}

}  // namespace

void EggManager::Awake() {
    TakeReferences(*this);
    // Unnamed notes get the names the scene data uses for the scale.
    for (size_t i = 0; i < eggOctave.size(); ++i) {
        if (eggOctave[i].name.empty()) eggOctave[i].name = "eggOctave" + std::to_string(i);
    }
}

void EggManager::CreateEggPool() {
    TakeReferences(*this);
    // The pool is made once; a second call keeps the eggs already made.
    if (!eggs.empty()) return;

    const size_t count = static_cast<size_t>(std::max(maxEggCount, 0));
    uiEggs.assign(count, nullptr);
    eggs.assign(count, nullptr);
    eggBe.assign(count, nullptr);
    eggRenderer.assign(count, nullptr);

    Scene& scene = GetScene();
    GameObject& parent = eggsHandle != nullptr ? *eggsHandle : scene.Root();
    const Vec3 start = gridHandle != nullptr ? gridHandle->WorldPosition() : Vec3{};
    for (size_t k = 0; k < count; ++k) {
        const int child = static_cast<int>(k);
        if (uiEggHandle != nullptr && child < uiEggHandle->ChildCount()) {
            uiEggs[k] = uiEggHandle->Child(child).GetComponent<Image>();
        }
        if (eggTemplate == nullptr) continue;
        GameObject& egg = scene.Instantiate(*eggTemplate, parent, start, {});
        eggs[k] = &egg;
        eggBe[k] = egg.GetComponent<EggBehaviour>();
        if (egg.ChildCount() > 0) eggRenderer[k] = egg.Child(0).GetComponent<MeshRenderer>();
        egg.SetActive(false);
    }
}

void EggManager::ResetEggPositions() {
    TakeReferences(*this);
    eggOctIndex = 0;
    eggsInLevel = 0;

    for (size_t k = 0; k < eggs.size(); ++k) {
        if (eggs[k] != nullptr) eggs[k]->SetActive(false);
        if (k < uiEggs.size() && uiEggs[k] != nullptr) uiEggs[k]->SetEnabled(false);
    }
    if (gm == nullptr) return;

    const std::vector<EggData>& entries = GameManager::levelData.eggData;
    const int used = std::min(static_cast<int>(entries.size()), PlayedEggEntries);
    for (int i = 0; i < used; ++i) {
        const EggData& entry = entries[static_cast<size_t>(i)];
        Image* icon = SlotOf(uiEggs, i);
        if (icon != nullptr) icon->Object().SetLocalScale({WaitingIconScale, WaitingIconScale, 1});
        if (!entry.active) continue;

        // An entry off the board could never be reached; it stays hidden like an unused one.
        const int bx = gm->FlipX(entry.x);
        if (!gm->board.OnGrid(bx, entry.y)) continue;
        GameObject* egg = SlotOf(eggs, i);
        EggBehaviour* be = SlotOf(eggBe, i);
        if (egg == nullptr || be == nullptr) continue;

        if (icon != nullptr) {
            icon->SetEnabled(true);
            icon->sprite = uiEggSprites[0];
            if (static_cast<size_t>(i) < eggColors.size()) icon->color = eggColors[static_cast<size_t>(i)];
        }
        egg->SetLocalPosition(gm->board.CellPosition(bx, entry.y));
        egg->SetLocalScale({1, 1, 1});
        be->x = bx;
        be->y = entry.y;
        MeshRenderer* renderer = SlotOf(eggRenderer, i);
        if (renderer != nullptr && static_cast<size_t>(i) < eggMaterials.size()) {
            renderer->material = eggMaterials[static_cast<size_t>(i)];
        }
        be->isCollected = false;
        be->isLost = false;
        egg->SetActive(true);
        ++eggsInLevel;
    }
}

void EggManager::ResetAttemptCounters() {
    eggsLost = 0;
    collectedEggCount = 0;
    collectedInOrder = 0;
}

void EggManager::RestartDeliveryOrder() {
    savedInOrder = true;
}

void EggManager::MarkDelivered(int i) {
    if (EggBehaviour* be = SlotOf(eggBe, i)) be->isCollected = true;
}

Sequence EggManager::EggFlash() {
    if (gm == nullptr) co_return;
    gm->PopTimerOnReset();
    const size_t count = std::min(GameManager::levelData.eggData.size(), eggs.size());
    for (size_t i = 0; i < count; ++i) {
        if (eggs[i] == nullptr || !eggs[i]->ActiveSelf()) continue;
        pieces::PlaySound(gm, eggOctave[(2 * i) % eggOctave.size()], 0.5f);
        co_await EndOfFrame();
        if (eggBe[i] != nullptr && eggBe[i]->animator != nullptr) eggBe[i]->animator->SetTrigger(anim::egg::Beat);
        co_await gm->halfSecondDelay;
        co_await NextFrame();
    }
    gm->SetClockRunning(true);
}

void EggManager::EggCollisions(int x, int y) {
    TakeReferences(*this);
    if (gm == nullptr || pc == nullptr) return;
    for (size_t k = 0; k < eggs.size(); ++k) {
        const int i = static_cast<int>(k);
        EggBehaviour* be = eggBe[k];
        GameObject* egg = eggs[k];
        if (be == nullptr || egg == nullptr || be->isCollected || be->isLost || !egg->ActiveSelf()) continue;
        if (be->x != x || be->y != y) continue;

        if (!pc->hasEgg) {
            heldEggID = i;
            pc->CarryEggLook(eggRenderer[k]);
            pc->SwitchPlayerEggTextures();
            pc->PlayerHasEgg(true);
            if (Animator* target = gm->targetAnimator) target->SetBool(anim::target::Ready, true);
            egg->SetActive(false);
        } else {
            const int h = heldEggID;
            heldEggID = i;
            // The egg in the bill so far stays on show as the one tossed away.
            pc->SwitchPlayerEggTextures();
            pc->CarryEggLook(eggRenderer[k]);
            MeshRenderer* givenUpRenderer = SlotOf(eggRenderer, h);
            if (givenUpRenderer != nullptr && pc->playerFakeEggRenderer != nullptr) {
                givenUpRenderer->material = pc->playerFakeEggRenderer->material;
            }
            egg->SetActive(false);

            // The egg given up goes down on the cell the bird came from (after a dash, the water
            // cell it jumped over), small, until the toss grows it.
            GameObject* givenUp = SlotOf(eggs, h);
            EggBehaviour* givenUpBe = SlotOf(eggBe, h);
            if (givenUp != nullptr && givenUpBe != nullptr) {
                givenUpBe->x = pc->oldX;
                givenUpBe->y = pc->oldY;
                givenUp->SetLocalPosition(gm->board.CellPosition(pc->oldX, pc->oldY));
                droppedEgg = givenUp;
                givenUp->SetActive(true);
                givenUp->SetLocalScale({0, 0, 0});
            }
            if (pc->animator != nullptr) pc->animator->SetTrigger(anim::bird::Toss);

            // An egg put down on grass takes the tile's seed away.
            if (TileBehaviour* tile = gm->board.GrassAt(pc->oldX, pc->oldY)) {
                tile->LoseSeed();
            }
        }
        InOrderOctave(false);
    }
}

void EggManager::InOrderOctave(bool target) {
    TakeReferences(*this);
    if (target) ++collectedEggCount;
    if (collectedInOrder == heldEggID && savedInOrder) {
        if (target) collectedInOrder = heldEggID + 1;
        const size_t note = static_cast<size_t>(std::clamp(eggOctIndex, 0, static_cast<int>(eggOctave.size()) - 1));
        pieces::PlaySound(gm, eggOctave[note], 0.5f);
        ++eggOctIndex;
        if (eggOctIndex > 7) eggOctIndex = 0;
    } else {
        if (gm != nullptr) pieces::PlaySound(gm, gm->pickup, 1);
        if (target) savedInOrder = false;
    }
}

void EggManager::EggSplashDetection() {
    TakeReferences(*this);
    if (gm == nullptr) return;
    for (size_t k = 0; k < eggBe.size(); ++k) {
        EggBehaviour* be = eggBe[k];
        if (be == nullptr || be->isCollected || be->isLost || !be->IsActiveAndEnabled()) continue;
        if (!gm->board.OnGrid(be->x, be->y)) continue;
        const TileBehaviour* tile = gm->board.GrassAt(be->x, be->y);
        if (tile != nullptr && tile->tileSunk) {
            EggLost(static_cast<int>(k));
            continue;
        }
        if (gm->board.KindAt(be->x, be->y) == TileKind::Water) EggLost(static_cast<int>(k));
    }
}

void EggManager::EggLost(int i) {
    TakeReferences(*this);
    EggBehaviour* be = SlotOf(eggBe, i);
    if (be == nullptr) return;
    if (be->animator != nullptr) be->animator->SetTrigger(anim::egg::Splash);
    be->isLost = true;
    ++eggsLost;
    Image* icon = SlotOf(uiEggs, i);
    if (icon != nullptr) {
        icon->sprite = uiEggSprites[1];
        icon->Object().SetLocalScale({1, 1, 1});
        if (gm != nullptr) gm->RunSequence(gm->PopUiImage(icon));
    }
    LastEggCheck();
}

void EggManager::LastEggCheck() {
    TakeReferences(*this);
    if (gm == nullptr || eggsLost + collectedEggCount != eggsInLevel) return;
    // A bird that has died is already on its way to a restart; a second end of the try would
    // reset the next one too.
    if (pc != nullptr && pc->playerDead) return;
    if (pc != nullptr && pc->animator != nullptr) pc->animator->SetTrigger(anim::bird::Done);
    gm->SetClockRunning(false);
    // Like the end that scoring starts, it runs on the bird, so that a restart stops it.
    if (pc != nullptr) {
        pc->RunLevelEnd(gm->LevelEnded(0));
    } else {
        gm->RunSequence(gm->LevelEnded(0));
    }
    gm->HoldPlay();
}

int EggManager::EggLogCollisionCheck(int x, int y) const {
    int found = NoEgg;
    for (size_t k = 0; k < eggBe.size(); ++k) {
        const EggBehaviour* be = eggBe[k];
        const GameObject* egg = k < eggs.size() ? eggs[k] : nullptr;
        if (be == nullptr || egg == nullptr || be->isCollected || be->isLost || !egg->ActiveSelf()) continue;
        if (be->x == x && be->y == y) found = static_cast<int>(k);
    }
    return found;
}

}  // namespace nb
