// The sleeping frame limiter.
#include "platform/sdl/FrameLimiter.h"

#include <algorithm>
#include <thread>

namespace nb::sdl {

FrameClock::Clock::time_point SteadyFrameClock::Now() {
    return Clock::now();
}

void SteadyFrameClock::SleepUntil(Clock::time_point when) {
    std::this_thread::sleep_until(when);
}

FrameLimiter::FrameLimiter(int framesPerSecond) {
    SetRate(framesPerSecond);
}

FrameLimiter::FrameLimiter(int framesPerSecond, FrameClock& source) : clock(&source) {
    SetRate(framesPerSecond);
}

void FrameLimiter::SetRate(int framesPerSecond) {
    const int fps = std::clamp(framesPerSecond <= 0 ? 60 : framesPerSecond, 10, 240);
    period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

FrameLimiter::Clock::time_point FrameLimiter::Next(Clock::time_point now) {
    if (!started) {
        started = true;
        next = now;  // the first frame is shown at once
    }
    if (now >= next) {
        // Late (or the first frame): the next frame starts now and has a whole period.
        const Clock::time_point due = now;
        next = now + period;
        return due;
    }
    // Early: this frame's moment stays on the grid, so sleeping's small overshoots do not add up.
    const Clock::time_point due = next;
    next += period;
    return due;
}

float FrameLimiter::Wait() {
    const Clock::time_point now = clock->Now();
    const Clock::time_point due = Next(now);
    if (due > now) clock->SleepUntil(due);
    const Clock::time_point after = due > now ? clock->Now() : now;
    const float seconds = last.time_since_epoch().count() == 0 ? std::chrono::duration<float>(period).count()
                                                               : std::chrono::duration<float>(after - last).count();
    last = after;
    return seconds;
}

}  // namespace nb::sdl
