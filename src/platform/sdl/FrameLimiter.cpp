// The sleeping frame limiter.
#include "platform/sdl/FrameLimiter.h"

#include <algorithm>
#include <thread>

namespace nb::sdl {

void FrameLimiter::SetRate(int framesPerSecond) {
    const int fps = std::clamp(framesPerSecond <= 0 ? 60 : framesPerSecond, 10, 240);
    period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

FrameLimiter::Clock::time_point FrameLimiter::Next(Clock::time_point now) {
    if (!started) {
        started = true;
        next = now + period;
        return next;
    }
    next += period;
    // Late by more than a frame: do not rush to catch up.
    if (next + period < now) next = now + period;
    return next;
}

float FrameLimiter::Wait() {
    const Clock::time_point now = Clock::now();
    const Clock::time_point due = Next(now);
    if (due > now) std::this_thread::sleep_until(due);
    const Clock::time_point after = Clock::now();
    const float seconds = last.time_since_epoch().count() == 0 ? std::chrono::duration<float>(period).count()
                                                               : std::chrono::duration<float>(after - last).count();
    last = after;
    return seconds;
}

}  // namespace nb::sdl
