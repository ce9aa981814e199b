// The idle cycle's random wait and trigger.
#include "effects/IdleCycle.h"

#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"

namespace nb {

// Each Next draws one wait and fires one trigger; the cycle goes on when the clip's event comes
// back through Call, and without a controller it stops quietly.
void IdleCycle::Awake() {
    if (animator == nullptr) animator = Object().GetComponent<Animator>();
}

bool IdleCycle::Call(std::string_view operation, const CallArg&) {
    // Another name returns false and starts no wait, so a foreign event cannot add a second cycle.
    if (operation != rhythm.operation) return false;
    Next();
    return true;
}

void IdleCycle::Next() {
    RunSequence(WaitAndFire());
}

Sequence IdleCycle::WaitAndFire() {
    const int seconds = GetPlatform().random.Range(rhythm.minWait, rhythm.maxWaitExclusive);
    if (seconds > 0) co_await Wait(static_cast<float>(seconds));
    if (animator != nullptr) animator->SetTrigger(rhythm.trigger);
}

}  // namespace nb
