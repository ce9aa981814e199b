// A pooled ripple lives for rippleLife after each switch-on, then frees its pool entry again.
#include "effects/RippleBehaviour.h"

#include "platform/core/GameObject.h"

namespace nb {

void RippleBehaviour::OnEnable() {
    RunSequence(LiveThenHide());
}

Sequence RippleBehaviour::LiveThenHide() {
    co_await rippleLife;
    Object().SetActive(false);
}

}  // namespace nb
