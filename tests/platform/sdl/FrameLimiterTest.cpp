// The frame limiter on a clock of the test's own: frames of a given cost, and when each one is
// shown. A frame is shown when Wait returns.
#include "platform/sdl/FrameLimiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = FrameClock::Clock;

// Time moves only when the loop works or the limiter sleeps.
class TestClock final : public FrameClock {
public:
    Clock::time_point Now() override { return now; }
    void SleepUntil(Clock::time_point when) override {
        ++sleeps;
        if (when > now) now = when + overshoot;
    }
    void Work(Clock::duration d) { now += d; }

    Clock::time_point now = Clock::time_point{} + 1h;
    Clock::duration overshoot{};  // how late a sleep wakes
    int sleeps = 0;
};

// Runs frames of the given costs (cycled) for `span`; returns the moments each was shown.
std::vector<Clock::time_point> RunFrames(TestClock& clock, FrameLimiter& limiter,
                                         const std::vector<Clock::duration>& costs, Clock::duration span) {
    std::vector<Clock::time_point> shown;
    const Clock::time_point end = clock.now + span;
    for (size_t i = 0; clock.now < end; ++i) {
        clock.Work(costs[i % costs.size()]);
        limiter.Wait();
        shown.push_back(clock.now);
    }
    return shown;
}

TEST(FrameLimiter, KeepsTheDisplaysPaceForQuickFramesAndAsManyAsTheWorkAllowsForSlowOnes) {
    struct Case {
        const char* what;
        std::vector<Clock::duration> costs;
        Clock::duration overshoot;
        int minFrames, maxFrames;  // in one second
    };
    const Case cases[] = {
        {"quick frames", {5ms}, 0ms, 60, 61},
        {"quick frames, sleeps that wake late", {5ms}, 1ms, 60, 61},
        // Frames of 26 ms cannot keep 60; back to back they make 38 (losing a period after each
        // late frame made 20-31).
        {"every frame late", {26ms}, 0ms, 38, 39},
        // After a late frame the next one still gets a whole period, not the rest of the late one's.
        {"late and early in turn", {26ms, 8ms}, 0ms, 46, 48},
    };
    for (const Case& c : cases) {
        TestClock clock;
        clock.overshoot = c.overshoot;
        FrameLimiter limiter(60, clock);
        const auto shown = RunFrames(clock, limiter, c.costs, 1s);
        EXPECT_GE(static_cast<int>(shown.size()), c.minFrames) << c.what;
        EXPECT_LE(static_cast<int>(shown.size()), c.maxFrames) << c.what;
    }
}

TEST(FrameLimiter, NeverSleepsAfterALateFrame) {
    TestClock clock;
    FrameLimiter limiter(60, clock);
    clock.Work(5ms);
    limiter.Wait();  // the first frame is shown at once
    EXPECT_EQ(clock.sleeps, 0);
    for (int i = 0; i < 10; ++i) {
        clock.Work(20ms);
        const Clock::time_point done = clock.now;
        limiter.Wait();
        EXPECT_EQ(clock.now, done) << "frame " << i;
    }
    EXPECT_EQ(clock.sleeps, 0);
}

TEST(FrameLimiter, AHitchIsNotMadeUpWithABurstOfShortFrames) {
    TestClock clock;
    FrameLimiter limiter(60, clock);
    const auto period = limiter.Period();
    RunFrames(clock, limiter, {4ms}, 200ms);
    clock.Work(500ms);
    limiter.Wait();
    const auto shown = RunFrames(clock, limiter, {4ms}, 200ms);
    ASSERT_GE(shown.size(), 2u);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], period) << "frame " << i;
}

TEST(FrameLimiter, AWaitEndedEarlyByAPressKeepsTheScheduleForTheFramesAfterIt) {
    // The window's clock ends a wait when a key is pressed; the frame that shows the press comes at
    // once and the next one at the schedule's moment, not a period after the early one.
    struct PressingClock final : FrameClock {
        Clock::time_point Now() override { return now; }
        void SleepUntil(Clock::time_point when) override { now = pressAt > now && pressAt < when ? pressAt : when; }
        Clock::time_point now = Clock::time_point{} + 1h;
        Clock::time_point pressAt{};
    } clock;
    FrameLimiter limiter(60, clock);
    const auto period = limiter.Period();
    clock.now += 2ms;
    limiter.Wait();
    const Clock::time_point grid = clock.now + period;
    clock.now += 2ms;
    clock.pressAt = clock.now + 5ms;
    limiter.Wait();
    EXPECT_EQ(clock.now, clock.pressAt);
    clock.now += 2ms;  // the frame with the press
    limiter.Wait();
    EXPECT_EQ(clock.now, grid + period);
}

TEST(FrameLimiter, ReportsTheRealSecondsOfEachFrame) {
    TestClock clock;
    FrameLimiter limiter(30, clock);
    clock.Work(5ms);
    EXPECT_NEAR(limiter.Wait(), 1.0 / 30, 1e-6);  // the first frame has no previous one: a period
    clock.Work(5ms);
    EXPECT_NEAR(limiter.Wait(), 1.0 / 30, 1e-6);
    clock.Work(50ms);
    EXPECT_NEAR(limiter.Wait(), 0.050, 1e-6);
}

}  // namespace
}  // namespace nb::sdl
