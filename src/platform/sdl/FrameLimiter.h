// Keeps the loop at the display's pace without spinning, where the swap does not wait for the
// display (a virtual display, some compositors): a frame that ends early sleeps until its moment on
// a fixed grid of periods; a frame that ends late is followed at once by the next one, whose moment
// is a period after it (no sleep after a late frame, and no burst of short frames to catch up).
#pragma once

#include <chrono>

namespace nb::sdl {

// Where the limiter reads the time and sleeps; tests give it a clock of their own.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~FrameClock() = default;
    virtual Clock::time_point Now() = 0;
    virtual void SleepUntil(Clock::time_point when) = 0;
};

// The machine's steady clock and a real sleep.
class SteadyFrameClock final : public FrameClock {
public:
    Clock::time_point Now() override;
    void SleepUntil(Clock::time_point when) override;
};

class FrameLimiter {
public:
    using Clock = FrameClock::Clock;

    explicit FrameLimiter(int framesPerSecond = 60);
    // `clock` must outlive the limiter.
    FrameLimiter(int framesPerSecond, FrameClock& clock);
    void SetRate(int framesPerSecond);
    Clock::duration Period() const { return period; }
    // Waits for the next frame's moment (not at all after a late frame); returns the real seconds
    // since the previous call.
    float Wait();
    // The moment the frame that ends at `now` may be followed by the next, and moves the schedule on
    // (Wait without the sleep).
    Clock::time_point Next(Clock::time_point now);

private:
    SteadyFrameClock steady;
    FrameClock* clock = &steady;
    Clock::duration period{};
    Clock::time_point next{};
    Clock::time_point last{};
    bool started = false;
};

}  // namespace nb::sdl
