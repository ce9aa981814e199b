// A character's idle cycle: wait a random whole number of seconds of game time, then fire a trigger
// on the controller, whose clip calls the cycle's operation again through an animation event. Blink
// and Chirp are two such cycles with their own ranges and names.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace nb {

class Animator;

class IdleCycle : public Component {
public:
    Animator* animator = nullptr;  // receives the trigger; the object's own controller when not wired

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

protected:
    struct Rhythm {
        int minWait;  // seconds, drawn from [minWait, maxWaitExclusive)
        int maxWaitExclusive;
        std::string_view trigger;
        std::string_view operation;  // the animation event that starts the next wait
    };
    explicit IdleCycle(const Rhythm& r) : rhythm(r) {}

    // Starts one wait and trigger; each call runs its own.
    void Next();
    // A draw of 0 fires the trigger inside the call, without waiting for a frame.
    Sequence WaitAndFire();

private:
    Rhythm rhythm;
};

}  // namespace nb
