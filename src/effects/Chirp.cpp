// The chirp cycle's random wait and trigger.
#include "effects/Chirp.h"

#include "effects/AnimatorNames.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"

namespace nb {

void Chirp::Awake() {
    if (animator == nullptr) animator = Object().GetComponent<Animator>();
}

bool Chirp::Call(std::string_view operation, const CallArg&) {
    if (operation != anim::chirp::Chirper) return false;
    Chirper();
    return true;
}

void Chirp::Chirper() {
    RunSequence(ChirpAndWait());
}

Sequence Chirp::ChirpAndWait() {
    const int seconds = GetPlatform().random.Range(MinWait, MaxWaitExclusive);
    // No wait at all for a draw of 0: the trigger fires inside the call.
    if (seconds > 0) co_await Wait(static_cast<float>(seconds));
    if (animator != nullptr) animator->SetTrigger(anim::chirp::Chirp);
}

}  // namespace nb
