// Characters blink now and then: each Blinker call waits a random whole number of seconds (1 to 9)
// of game time and then fires the trigger "Blink" on the controller. The blink animation calls
// Blinker again through an animation event, which keeps the cycle going.
#pragma once

#include "effects/AnimatorNames.h"
#include "effects/IdleCycle.h"

namespace nb {

class Blink : public IdleCycle {
public:
    static constexpr int MinWait = 1;
    static constexpr int MaxWaitExclusive = 10;

    Blink() : IdleCycle({MinWait, MaxWaitExclusive, anim::blink::Blink, anim::blink::Blinker}) {}

    void Blinker() { Next(); }
    Sequence BlinkAndWait() { return WaitAndFire(); }
};

}  // namespace nb
