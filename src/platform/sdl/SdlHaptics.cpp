// Pulses as controller rumble; the warning's second pulse waits for its moment in Update.
#include "platform/sdl/SdlHaptics.h"

#include <SDL.h>

#include <cmath>

#include "platform/sdl/SdlInput.h"

namespace nb::sdl {

namespace {
// This gap counts from the end of the first pulse, so the pulse's own length is added to it in
// Deliver.
constexpr uint32_t WarningGapMs = 110;
}

SdlHaptics::Rumble SdlHaptics::Of(HapticKind kind) {
    switch (kind) {
        case HapticKind::Medium:
            return {0.35f, 0.45f, 60};
        case HapticKind::Heavy:
            return {0.80f, 0.60f, 140};
        case HapticKind::Default:
            return {0.50f, 0.50f, 90};
        case HapticKind::Warning:
            return {0.65f, 0.30f, 70};
    }
    return {0.5f, 0.5f, 90};
}

void SdlHaptics::RumbleAll(const Rumble& r) {
    // Scales a strength from 0 to 1 onto SDL's 16-bit motor range: 0.35 gives 22937 and 1 gives
    // 65535. A larger value would not fit a Uint16.
    const auto level = [](float f) { return static_cast<Uint16>(std::lround(f * 65535.0f)); };
    for (SDL_GameController* c : input.Controllers())
        SDL_GameControllerRumble(c, level(r.low), level(r.high), r.milliseconds);
    if (vibrate) vibrate(r.milliseconds);
}

void SdlHaptics::Deliver(HapticKind kind) {
    ++pulses;
    RumbleAll(Of(kind));
    if (kind == HapticKind::Warning) {
        secondWarningDue = true;
        // Deliver gets no time, so it counts from the last Update: with lastNow at 1000 the second
        // pulse is due at 1000 + 70 + 110 = 1180. Only one can wait; another warning before then
        // moves it.
        secondWarningAt = lastNow + Of(kind).milliseconds + WarningGapMs;
    }
}

void SdlHaptics::Update(uint32_t nowMs) {
    lastNow = nowMs;
    if (secondWarningDue && nowMs >= secondWarningAt) {
        secondWarningDue = false;
        // Asked again here because the switch may have changed since the first pulse. The due flag
        // is already cleared, so a silenced pulse is dropped and not played late.
        if (Enabled()) RumbleAll(Of(HapticKind::Warning));
    }
}

}  // namespace nb::sdl
