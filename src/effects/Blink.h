// Characters blink now and then: each Blinker call waits a random whole number of seconds (1 to 9)
// of game time and then fires the trigger "Blink" on the controller. The blink animation calls
// Blinker again through an animation event, which keeps the cycle going.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace nb {

class Animator;

class Blink : public Component {
public:
    static constexpr int MinWait = 1;
    static constexpr int MaxWaitExclusive = 10;

    Animator* animator = nullptr;  // receives "Blink"; the object's own controller when not wired

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    // Starts one BlinkAndWait; each call runs its own.
    void Blinker();
    Sequence BlinkAndWait();
};

}  // namespace nb
