// Blinking: the random wait's range and whole seconds, game time, separate sequences per call, and
// the cycle that the blink animation keeps going through its event.
#include "effects/Blink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "IdleAnimationScene.h"

namespace nb {
namespace {

struct Character {
    Animator* animator;
    Blink* blink;
    test::EventCounter* blinks;
};

Character MakeCharacter(Scene& scene, const std::string& restart = "") {
    GameObject& o = scene.CreateObject("bird");
    Character c;
    c.blinks = &o.AddComponent<test::EventCounter>();
    c.blinks->operation = "Blinked";
    c.animator = &o.AddComponent<Animator>(test::IdleController("Blink", restart, "Blinked"));
    c.blink = &o.AddComponent<Blink>();
    scene.AwakePending();
    return c;
}

TEST(BlinkTest, WaitsAWholeNumberOfSecondsFrom1To9) {
    test::IdleAnimationScene s;
    std::vector<Character> characters;
    for (int i = 0; i < 200; ++i) characters.push_back(MakeCharacter(s.scene));
    for (Character& c : characters) c.blink->Blinker();
    s.Frames(10 * 60);
    std::set<int> waits;
    for (const Character& c : characters) {
        ASSERT_EQ(c.blinks->times.size(), 1u);
        const double wait = c.blinks->times[0];
        EXPECT_NEAR(wait, std::round(wait), 1e-3);
        waits.insert(static_cast<int>(std::lround(wait)));
    }
    EXPECT_EQ(waits, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(BlinkTest, AFourSecondWaitAtHalfSpeedTakesEightRealSeconds) {
    test::IdleAnimationScene s(test::SeedDrawingFirst(Blink::MinWait, Blink::MaxWaitExclusive, 4));
    Character c = MakeCharacter(s.scene);
    s.scene.SetTimeScale(0.5f);
    c.blink->Blinker();
    s.Frames(8 * 60 - 1);
    EXPECT_TRUE(c.blinks->times.empty());
    EXPECT_EQ(c.animator->CurrentState(), "wait");
    s.Frames(1);
    EXPECT_EQ(c.blinks->times.size(), 1u);
    EXPECT_EQ(c.animator->CurrentState(), "action");
}

TEST(BlinkTest, EachCallRunsItsOwnWait) {
    // A seed whose first two draws differ, so that the two triggers come at different moments.
    uint64_t seed = 1;
    for (;; ++seed) {
        Random r(seed);
        const int first = r.Range(Blink::MinWait, Blink::MaxWaitExclusive);
        const int second = r.Range(Blink::MinWait, Blink::MaxWaitExclusive);
        if (std::abs(first - second) >= 1) break;
    }
    test::IdleAnimationScene s(seed);
    Character c = MakeCharacter(s.scene);
    c.blink->Blinker();
    c.blink->Blinker();
    s.Frames(10 * 60);
    EXPECT_EQ(c.blinks->times.size(), 2u);
}

TEST(BlinkTest, TheAnimationEventKeepsTheCycleGoing) {
    test::IdleAnimationScene s;
    Character c = MakeCharacter(s.scene, "Blinker");
    s.Frames(120 * 60);
    // Each cycle takes between 1 and 9 seconds of waiting plus the short blink.
    const size_t count = c.blinks->times.size();
    EXPECT_GE(count, 120u / 10);
    EXPECT_LE(count, 120u);
    for (size_t i = 1; i < count; ++i) {
        const double gap = c.blinks->times[i] - c.blinks->times[i - 1];
        EXPECT_GE(gap, 1.0);
        EXPECT_LE(gap, 9.5);
    }
    EXPECT_EQ(s.scene.Sequences().RunningCount(), 1);  // one wait at a time, never piling up
}

TEST(BlinkTest, TakesItsObjectsControllerWhenNotWiredAndStopsWithItsObject) {
    test::IdleAnimationScene s;
    Character c = MakeCharacter(s.scene);
    EXPECT_EQ(c.blink->animator, c.animator);
    c.blink->Blinker();
    c.blink->Object().SetActive(false);
    c.blink->Object().SetActive(true);
    s.Frames(10 * 60);
    EXPECT_TRUE(c.blinks->times.empty());
}

}  // namespace
}  // namespace nb
