// Chirping: the random wait of 0 to 49 seconds, and a draw of 0 that fires inside the call.
#include "effects/Chirp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "IdleAnimationScene.h"

namespace nb {
namespace {

// Runs chirping characters on a headless scene and reads the outcome from counted animation
// events. Chirper waits, then sets the trigger; the controller enters its action clip, whose first
// event reaches the counter with the game time. One test steps frame by frame to measure the
// waits, one lets the clips restart the wait, and one checks the state before a frame runs.
struct Character {
    Animator* animator;
    Chirp* chirp;
    test::EventCounter* chirps;
};

// An empty restart leaves the wait clip without an event, so a character chirps only when the test
// calls Chirper; "Chirper" makes each entry into the wait state call it again.
Character MakeCharacter(Scene& scene, const std::string& restart) {
    GameObject& o = scene.CreateObject("bird");
    Character c;
    c.chirps = &o.AddComponent<test::EventCounter>();
    c.chirps->operation = "Chirped";
    c.animator = &o.AddComponent<Animator>(test::IdleController("Chirp", restart, "Chirped"));
    c.chirp = &o.AddComponent<Chirp>();
    c.chirp->animator = c.animator;
    scene.AwakePending();
    return c;
}

TEST(ChirpTest, WaitsAWholeNumberOfSecondsUpTo49) {
    test::IdleAnimationScene s;
    std::vector<Character> characters;
    for (int i = 0; i < 150; ++i) characters.push_back(MakeCharacter(s.scene, ""));
    for (Character& c : characters) c.chirp->Chirper();
    std::vector<int> chirpFrame(characters.size(), -1);
    // The longest wait, 49 s, ends at frame 2940, so 3000 frames leave a second to spare.
    for (int frame = 1; frame <= 50 * 60; ++frame) {
        s.Frames(1);
        for (size_t i = 0; i < characters.size(); ++i) {
            // Only the first chirp is recorded; -1 marks a character still silent, which the
            // assertion below rejects.
            if (chirpFrame[i] < 0 && !characters[i].chirps->times.empty()) chirpFrame[i] = frame;
        }
    }
    int longest = 0;
    int zeros = 0;
    for (const int frame : chirpFrame) {
        ASSERT_GT(frame, 0);
        if (frame == 1) {
            ++zeros;  // a draw of 0: set at once, taken by the first frame's animation
            continue;
        }
        EXPECT_EQ(frame % 60, 0) << frame;  // whole seconds
        EXPECT_LE(frame / 60, 49);
        longest = std::max(longest, frame / 60);
    }
    // With 150 draws over 50 values, about three zeros are expected, and missing everything above
    // 40 is very unlikely.
    EXPECT_GT(longest, 40);  // the range is long, not a short one
    EXPECT_LT(zeros, 20);
}

TEST(ChirpTest, TheAnimationEventKeepsTheCycleGoing) {
    test::IdleAnimationScene s;
    Character c = MakeCharacter(s.scene, "Chirper");
    s.Frames(600 * 60);
    // A cycle is at most 49 s of waiting plus the 0.25 s clip, under 50 s, hence at least 12
    // chirps in 600 s.
    EXPECT_GE(c.chirps->times.size(), 600u / 50);
    EXPECT_EQ(s.scene.Sequences().RunningCount(), 1);
}

TEST(ChirpTest, ADrawOfZeroFiresInsideTheCall) {
    test::IdleAnimationScene s(test::SeedDrawingFirst(Chirp::MinWait, Chirp::MaxWaitExclusive, 0));
    GameObject& o = s.scene.CreateObject("bird");
    Animator& animator = o.AddComponent<Animator>(test::IdleController("Chirp", "", "Chirped"));
    Chirp& chirp = o.AddComponent<Chirp>();
    s.scene.AwakePending();
    chirp.Chirper();
    // No frame has run since the call, so the animator has not yet consumed the trigger.
    EXPECT_TRUE(animator.IsTriggerSet("Chirp"));
    EXPECT_EQ(s.scene.Sequences().RunningCount(), 0);
}

}  // namespace
}  // namespace nb
