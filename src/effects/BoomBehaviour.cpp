// A pooled splash lives for half a second after each switch-on, then frees its pool entry again.
#include "effects/BoomBehaviour.h"

#include "platform/core/GameObject.h"

namespace nb {

void BoomBehaviour::OnEnable() {
    RunSequence(LiveThenHide());
}

Sequence BoomBehaviour::LiveThenHide() {
    co_await Wait(Lifetime);
    Object().SetActive(false);
}

}  // namespace nb
