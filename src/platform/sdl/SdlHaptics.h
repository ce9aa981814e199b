// Rumble on every connected game controller for the game's four pulses:
//   Medium  low 0.35, high 0.45, 60 ms     (menu moves, camera turns)
//   Heavy   low 0.80, high 0.60, 140 ms    (a dash, a felled log)
//   Default low 0.50, high 0.50, 90 ms
//   Warning two pulses of low 0.65, high 0.30, 70 ms, 110 ms apart (the last seed spent)
// The global switch of Haptics silences them all. Where a vibration motor is given (a phone's, in a
// page), each pulse also vibrates it for the pulse's length.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Haptics.h"

namespace nb::sdl {

class SdlInput;

class SdlHaptics : public Haptics {
public:
    explicit SdlHaptics(const SdlInput& controllers) : input(controllers) {}

    // Once a frame, with SDL's milliseconds: gives the second pulse of a warning when it is due.
    void Update(uint32_t nowMs);

    struct Rumble {
        float low, high;
        uint32_t milliseconds;
    };
    static Rumble Of(HapticKind kind);
    int PulseCount() const { return pulses; }

    // The device's own vibration, for the milliseconds of a pulse; unset where there is none.
    std::function<void(uint32_t)> vibrate;

protected:
    void Deliver(HapticKind kind) override;

private:
    void RumbleAll(const Rumble& r);

    const SdlInput& input;
    uint32_t secondWarningAt = 0;
    bool secondWarningDue = false;
    uint32_t lastNow = 0;
    int pulses = 0;
};

}  // namespace nb::sdl
