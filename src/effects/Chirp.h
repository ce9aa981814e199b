// Birds chirp at long random intervals: each Chirper call waits a random whole number of seconds
// (0 to 49) of game time and then fires the trigger "Chirp" on the controller; a draw of 0 fires it
// at once. The chirp animation calls Chirper again through an animation event.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace nb {

class Animator;

class Chirp : public Component {
public:
    static constexpr int MinWait = 0;
    static constexpr int MaxWaitExclusive = 50;

    Animator* animator = nullptr;  // receives "Chirp"; the object's own controller when not wired

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    // Starts one ChirpAndWait; each call runs its own.
    void Chirper();
    Sequence ChirpAndWait();
};

}  // namespace nb
