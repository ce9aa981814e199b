// The level clock: one per attempt, counting game time towards universalTimer seconds, shown as a
// dial that empties and changes colour, with a needle at the level's best time and three beeps
// before the end. When the time is up the level is reset at once.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/GameTime.h"
#include "platform/core/Ui.h"

namespace nb {

namespace {

// The seconds allowed, never below 1: the needle and the clock's step divide by it.
int AllowedSeconds(const GameManager& gm) {
    return std::max(gm.universalTimer, 1);
}

float StoredBestTime(const GameManager& gm) {
    const LevelInfo* const info = gm.CurrentLevelInfo();
    return info != nullptr ? info->bestTime : 0;
}

// A colour as a label's 8-bit face colour holds it.
Color To8Bit(Color c) {
    const auto channel = [](float v) { return std::round(Clamp01(v) * 255.0f) / 255.0f; };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

void GameManager::StartTimer() {
    timerCo.Stop();
    timing = true;
    timerTime = 0;
    timerCo = StartSequence(Timer());
    RunSequence(ResetCoolDown());
}

void GameManager::SetClockRunning(bool running) {
    timing = running;
}

Sequence GameManager::Timer() {
    const int allowed = AllowedSeconds(*this);
    if (timerBestTimeNeedle != nullptr) {
        // Degrees per second in whole numbers, as the dial is marked: -12 for 30 seconds.
        const int degreesPerSecond = -360 / allowed;
        timerBestTimeNeedle->SetLocalEulerAngles({0, 0, StoredBestTime(*this) * static_cast<float>(degreesPerSecond)});
    }
    // A new clock shows full at once, even behind an open menu: the end panel after the last level
    // opens over the first level's fresh attempt, which must not show the finished level's clock.
    if (Image* clock = um != nullptr ? um->timerImage : nullptr) {
        clock->color = timerLerpColors[0];
        clock->fillAmount = 1;
    }
    if (triesTMP != nullptr) triesTMP->faceColor = To8Bit(timerLerpColors[0]);
    bool countingDown = false;
    const float threshold = static_cast<float>(allowed - 3) / static_cast<float>(allowed);

    for (;;) {
        if (!(timerTime < 1)) {
            // Time is up. A clock of a second or less can run out inside the restart cool-down,
            // which would drop the reset and leave the attempt without a clock: the reset waits
            // for the cool-down's end instead.
            if (!postResetDelay) {
                if (boomBox != nullptr) boomBox->PlayOneShot(timeUp, 1.0f);
                ResetLevel();
                ShowTimesUp();
                co_return;
            }
            co_await NextFrame();
            continue;
        }
        if (timing && !menuOpen) {
            // The dial shows the share used before this frame's step.
            const Color colour = Lerp(timerLerpColors[0], timerLerpColors[1], timerTime);
            Image* clock = um != nullptr ? um->timerImage : nullptr;
            if (clock != nullptr) {
                clock->color = colour;
                clock->fillAmount = 1 - timerTime;
            }
            if (triesTMP != nullptr) triesTMP->faceColor = To8Bit(colour);
            timerTime += Time().deltaTime / static_cast<float>(allowed);
            if (!countingDown && timerTime > threshold) {
                countingDown = true;
                timerCountdown = StartSequence(CountDown());
            }
        }
        co_await NextFrame();
    }
}

Sequence GameManager::CountDown() {
    for (int beepNumber = 0; beepNumber < 3; ++beepNumber) {
        // Behind an open menu the rhythm goes on without sound or pop.
        if (!menuOpen) {
            if (boomBox != nullptr) boomBox->PlayOneShot(timer, 1.0f);
            if (um != nullptr && um->timerImage != nullptr) RunSequence(PopUiImage(um->timerImage));
        }
        co_await oneSecondDelay;
    }
}

void GameManager::PopTimerOnReset() {
    if (levelTMP != nullptr) RunSequence(PopUiText(levelTMP));
    if (um != nullptr && um->timerImage != nullptr) RunSequence(PopUiImage(um->timerImage));
}

}  // namespace nb
