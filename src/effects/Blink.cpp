// The blink cycle's random wait and trigger.
#include "effects/Blink.h"

#include "effects/AnimatorNames.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"

namespace nb {

// Nothing here loops: Blinker starts one wait that ends in a trigger, and the next begins when
// Call receives the operation's name again.
void Blink::Awake() {
    if (animator == nullptr) animator = Object().GetComponent<Animator>();
}

bool Blink::Call(std::string_view operation, const CallArg&) {
    if (operation != anim::blink::Blinker) return false;
    Blinker();
    return true;
}

void Blink::Blinker() {
    RunSequence(BlinkAndWait());
}

Sequence Blink::BlinkAndWait() {
    const int seconds = GetPlatform().random.Range(MinWait, MaxWaitExclusive);
    co_await Wait(static_cast<float>(seconds));
    // With no controller found the trigger is skipped, so no clip answers and the cycle ends.
    if (animator != nullptr) animator->SetTrigger(anim::blink::Blink);
}

}  // namespace nb
