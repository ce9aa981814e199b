// Keeps the loop at its frame rate without spinning: it sleeps until the next frame's moment, so
// a driver whose vsync does not wait (a virtual display, some compositors) still gets 60 frames a
// second and an idle core. When a frame runs late the schedule starts again from now.
#pragma once

#include <chrono>

namespace nb::sdl {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameLimiter(int framesPerSecond = 60) { SetRate(framesPerSecond); }
    void SetRate(int framesPerSecond);
    // Waits for the next frame's moment; returns the real seconds since the previous call.
    float Wait();
    // When the next frame is due, after `now`, without waiting (for tests).
    Clock::time_point Next(Clock::time_point now);

private:
    Clock::duration period{};
    Clock::time_point next{};
    Clock::time_point last{};
    bool started = false;
};

}  // namespace nb::sdl
