// The bird's own state at the start and end of an attempt: what a reset puts back, what a death
// marks, and the seed count that the end of a life or of a pass through the levels starts afresh.
#include "effects/AnimatorNames.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"

namespace nb {

void PlayerController::ResetAttemptCounters() {
    bonusCounter = 0;
}

void PlayerController::ReturnToStart(Vec3 startPosition, int startYaw) {
    x = startX;
    y = startY;
    Object().SetLocalPosition(startPosition);
    if (playerModelTrans != nullptr) playerModelTrans->SetLocalEulerAngles({0, static_cast<float>(startYaw), 0});
}

void PlayerController::ResetForAttempt() {
    PlayerHasEgg(false);
    playerDead = false;
    moving = false;
    if (accessAnimator != nullptr) accessAnimator->SetBool(anim::accessory::Halo, false);
}

void PlayerController::SetStart(int cellX, int cellY) {
    startX = cellX;
    startY = cellY;
}

void PlayerController::SetCameraTurn(float rotation, int inputIndex) {
    camRotation = rotation;
    inputRotationIndex = inputIndex;
}

void PlayerController::PlayIdle() {
    if (animator != nullptr) animator->Play(anim::bird::PlayerIdle);
}

void PlayerController::MarkDead() {
    if (animator != nullptr) animator->SetTrigger(anim::bird::Dead);
    playerDead = true;
}

void PlayerController::RestartSeeds(int count) {
    seeds = count;
    oldSeedCount = 0;
}

void PlayerController::SetSeeds(int count) {
    seeds = count;
}

void PlayerController::AddSeeds(int count) {
    seeds += count;
}

void PlayerController::CountItemFound() {
    ++itemsCounter;
}

void PlayerController::HoldForMovingParts(bool held) {
    movingParts = held;
}

}  // namespace nb
