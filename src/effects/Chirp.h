// Birds chirp at long random intervals: each Chirper call waits a random whole number of seconds
// (0 to 49) of game time and then fires the trigger "Chirp" on the controller; a draw of 0 fires it
// at once. The chirp animation calls Chirper again through an animation event.
#pragma once

#include "effects/AnimatorNames.h"
#include "effects/IdleCycle.h"

namespace nb {

class Chirp : public IdleCycle {
public:
    static constexpr int MinWait = 0;
    static constexpr int MaxWaitExclusive = 50;

    Chirp() : IdleCycle({MinWait, MaxWaitExclusive, anim::chirp::Chirp, anim::chirp::Chirper}) {}

    void Chirper() { Next(); }
    Sequence ChirpAndWait() { return WaitAndFire(); }
};

}  // namespace nb
