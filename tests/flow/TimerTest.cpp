// The level clock: the three beeps before the end, the time-up sound and the reset, the best-time needle, the
// dial's colour and fill, the clock held by a menu, by death and for very short clocks, and the
// countdown's volume and source.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/GameFixture.h"

namespace nb::flowtest {
namespace {

constexpr double Frame = static_cast<double>(HeadlessPlatform::FrameSeconds);

const std::string Rocks = Level({"S##N"}, {.pieces = "egg 0: x=2 y=0\n"});

class TimerTest : public GameFixture {
protected:
    // The game times at which the clip was heard, over `seconds` of play.
    std::vector<double> TimesOf(std::string_view clip, float seconds) {
        std::vector<double> times;
        const double until = Now() + static_cast<double>(seconds);
        while (Now() < until - 1e-6) {
            Frames(1);
            for (const std::string& s : Sounds()) {
                if (s == clip) times.push_back(Now());
            }
        }
        return times;
    }
};

TEST_F(TimerTest, ThreeBeepsThenTheLevelResetsWithoutAMessage) {
    PlayLevel(Rocks);
    const double started = Now() - Frame;  // the clock's first step ran a frame ago
    Sounds();
    const std::vector<double> beeps = TimesOf("timer", 29.0f);
    ASSERT_EQ(beeps.size(), 3u);
    // The first beep comes in the first frame that takes the clock past 27 s, then one a second.
    EXPECT_NEAR(beeps[0] - started, 27.0, 1.5 * Frame);
    EXPECT_NEAR(beeps[1] - beeps[0], 1.0, 1e-3);
    EXPECT_NEAR(beeps[2] - beeps[1], 1.0, 1e-3);
    EXPECT_EQ(Tries().text, "1");

    ASSERT_TRUE(RunUntil([this] { return !gm().playing; }, 120));
    EXPECT_NEAR(Now() - started, 30.0, 2.5 * Frame);
    // The clock running out is heard once, in the frame of the reset, after the three ticks.
    EXPECT_EQ(Count(Sounds(), "timeUp"), 1);
    EXPECT_EQ(Tries().text, "2");
    EXPECT_FALSE(Shown(Status()));
    // A word of its own says why, beside the status line.
    ASSERT_NE(gm().noticeTMP, nullptr);
    EXPECT_TRUE(Shown(*gm().noticeTMP));
    EXPECT_EQ(gm().noticeTMP->text, "Time's up");
    EXPECT_FALSE(pc().playerDead);
    // The next attempt starts as after any reset, with a fresh clock.
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 20));
    EXPECT_LT(gm().timerTime, 0.01f);
}

TEST_F(TimerTest, TheNeedleMarksTheBestTimeInWholeDegreesPerSecond) {
    struct Case {
        int universalTimer;
        float bestTime;
        float angle;
    };
    const Case cases[] = {{30, 12.5f, -150}, {30, 0, 0}, {7, 1, -51}, {7, 2, -102}, {30, 30, -360}};
    PlayLevel(Rocks);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.universalTimer << " s, best " << c.bestTime);
        gm().universalTimer = c.universalTimer;
        gm().playerData.levelInfo[0].bestTime = c.bestTime;
        gm().StartTimer();
        const Vec3 needle = gm().timerBestTimeNeedle->LocalEulerAngles();
        EXPECT_NEAR(std::fmod(needle.z, 360.0f), Repeat360(c.angle), 1e-3);
        EXPECT_EQ(needle.x, 0);
        EXPECT_EQ(needle.y, 0);
    }
}

TEST_F(TimerTest, TheDialShowsTheShareUsedBeforeEachStep) {
    PlayLevel(Rocks);
    Seconds(15.0f);
    const float step = HeadlessPlatform::FrameSeconds / 30;
    const float shown = 1 - Clock().fillAmount;  // the share before the last step
    EXPECT_NEAR(gm().timerTime - shown, step, 1e-5);
    const Color want = Lerp(gm().timerLerpColors[0], gm().timerLerpColors[1], shown);
    EXPECT_NEAR(Clock().color.r, want.r, 1e-5);
    EXPECT_NEAR(Clock().color.g, want.g, 1e-5);
    EXPECT_NEAR(Clock().color.b, want.b, 1e-5);
    // The tries label takes the same colour in 8 bits per channel.
    for (const float channel : {Tries().faceColor.r, Tries().faceColor.g, Tries().faceColor.b}) {
        EXPECT_NEAR(channel * 255, std::round(channel * 255), 1e-3);
    }
    EXPECT_NEAR(Tries().faceColor.r, want.r, 0.5f / 255 + 1e-5f);
    EXPECT_NEAR(Tries().faceColor.g, want.g, 0.5f / 255 + 1e-5f);
}

TEST_F(TimerTest, AnOpenMenuHoldsTheClockAndSilencesTheCountdown) {
    PlayLevel(Rocks);
    gm().menuOpen = true;
    const float held = gm().timerTime;
    const float fill = Clock().fillAmount;
    Seconds(2.0f);
    EXPECT_EQ(gm().timerTime, held);
    EXPECT_EQ(Clock().fillAmount, fill);
    gm().menuOpen = false;
    Seconds(1.0f);
    EXPECT_NEAR(gm().timerTime * 30, held * 30 + 1.0f, 0.05f);

    // A countdown already running keeps its rhythm but makes no sound behind a menu.
    gm().timerTime = 26.95f / 30;
    Sounds();
    ASSERT_TRUE(RunUntil([this] { return Count(Sounds(), "timer") == 1; }, 30));
    gm().menuOpen = true;
    const std::vector<double> behindMenu = TimesOf("timer", 2.5f);
    EXPECT_TRUE(behindMenu.empty());
    EXPECT_TRUE(gm().playing);  // held, not expired
}

TEST_F(TimerTest, ARestartDuringTheCountdownLetsTheDueBeepsPlayOn) {
    PlayLevel(Rocks);
    PastCoolDown();
    gm().timerTime = 26.95f / 30;
    Sounds();
    ASSERT_TRUE(RunUntil([this] { return Count(Sounds(), "timer") == 1; }, 30));
    Press({Action::A});
    const std::vector<double> beeps = TimesOf("timer", 2.5f);
    EXPECT_EQ(beeps.size(), 2u);
    EXPECT_TRUE(gm().playing);
    EXPECT_LT(gm().timerTime * 30, 2.5f);
}

TEST_F(TimerTest, ShortClocksCountDownFromTheFirstFrame) {
    struct Case {
        int universalTimer;
        float expiresAfter;  // seconds of clock
    };
    // A clock of 0 seconds or less runs as one of 1 second.
    const Case cases[] = {{3, 3}, {2, 2}, {1, 1}, {0, 1}, {-5, 1}};
    PlayLevel(Rocks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.universalTimer);
        PastCoolDown();
        gm().universalTimer = c.universalTimer;
        Sounds();
        gm().StartTimer();
        EXPECT_EQ(Count(Sounds(), "timer"), 1);
        const double started = Now();
        ASSERT_TRUE(RunUntil([this] { return !gm().playing; }, 600));
        EXPECT_NEAR(Now() - started, static_cast<double>(c.expiresAfter), 2.5 * Frame);
        ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 20));
    }
}

TEST_F(TimerTest, TheCountdownBeepsAtFullVolumeOnTheEffectsSource) {
    PlayLevel(Level({"S.#N"}));
    gm().timerTime = 26.99f / 30;
    const size_t before = platform.audio.played.size();
    Seconds(2.5f);
    int beeps = 0;
    for (size_t i = before; i < platform.audio.played.size(); ++i) {
        const SoundRecord& r = platform.audio.played[i];
        if (r.clip != "timer") continue;
        ++beeps;
        EXPECT_EQ(r.volume, 1.0f);
        EXPECT_EQ(r.source, "effects");
    }
    EXPECT_EQ(beeps, 3);
}

}  // namespace
}  // namespace nb::flowtest
