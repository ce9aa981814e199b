// The audio, haptics and services recorders keep what the game asked for, in order.
#include <gtest/gtest.h>

#include "platform/core/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nb {
namespace {

TEST(HeadlessAudioTest, RecordsOneShotsAndMusicWithTheirSourceAndVolume) {
    HeadlessPlatform platform;
    Scene scene(platform.Get());
    GameObject& obj = scene.CreateObject("sound");
    AudioSource& effects = obj.AddComponent<AudioSource>();
    AudioSource& music = obj.AddComponent<AudioSource>();
    music.role = "music";
    scene.AwakePending();

    const AudioClip jump{"jump"};
    const AudioClip theme{"theme"};
    // The source's 0.5 and the shot's 0.1 differ on purpose: a record of 0.5, or of their product
    // 0.05, would fail the check for 0.1 below.
    effects.volume = 0.5f;
    effects.PlayOneShot(jump, 0.1f);
    effects.mute = true;
    // With no volume given the record says 1.0, so neither the mute nor the source's 0.5 enters
    // into it.
    effects.PlayOneShot(jump);  // muted sources are recorded all the same
    music.Play();               // no clip: nothing is heard
    // The source holds the clip's address, so theme has to outlive its playing. Unlike a one-shot,
    // Play is recorded with the source's own volume, here 0.05.
    music.clip = &theme;
    music.volume = 0.05f;
    music.Play();

    const std::vector<SoundRecord>& played = platform.audio.played;
    // Two one-shots and one Play with a clip make three; the Play without a clip left no entry.
    // This is an ASSERT because the lines below index into the list.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "jump");
    EXPECT_FLOAT_EQ(played[0].volume, 0.1f) << "the one-shot's volume, not the source's";
    EXPECT_EQ(played[0].source, "effects");
    EXPECT_FLOAT_EQ(played[1].volume, 1.0f);
    EXPECT_EQ(played[2].clip, "theme");
    EXPECT_FLOAT_EQ(played[2].volume, 0.05f);
    EXPECT_EQ(played[2].source, "music");
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(platform.audio.stopCount, 1);
}

TEST(HeadlessHapticsTest, RecordsPulsesInOrderOnlyWhileSwitchedOn) {
    HeadlessHaptics haptics;
    haptics.Pulse(HapticKind::Heavy);
    haptics.Pulse(HapticKind::Warning);
    // A pulse asked for while switched off is dropped, not held back: Medium is still missing
    // after the switch comes on again, so four calls leave three records.
    haptics.SetEnabled(false);
    haptics.Pulse(HapticKind::Medium);
    haptics.SetEnabled(true);
    haptics.Pulse(HapticKind::Default);
    EXPECT_EQ(haptics.pulses, (std::vector<HapticKind>{HapticKind::Heavy, HapticKind::Warning, HapticKind::Default}));
}

TEST(HeadlessServicesTest, SignsInAtOnceAndRecordsReports) {
    HeadlessServices services;
    bool signedIn = false;
    int calls = 0;
    services.Authenticate([&](bool ok) {
        signedIn = ok;
        ++calls;
    });
    EXPECT_EQ(calls, 1) << "the completion runs inside the call";
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(services.IsAuthenticated());

    bool reported = false;
    services.ReportScore(12345, "level_3", [&](bool ok) { reported = ok; });
    // A null completion is accepted, and the report is recorded all the same.
    services.ReportProgress("achievement_close_call", 100.0, nullptr);
    services.ShowLeaderboard("level_3");
    services.ShowAchievements();
    EXPECT_TRUE(reported);
    ASSERT_EQ(services.scores.size(), 1u);
    EXPECT_EQ(services.scores[0].boardId, "level_3");
    EXPECT_EQ(services.scores[0].score, 12345);
    ASSERT_EQ(services.achievements.size(), 1u);
    EXPECT_EQ(services.achievements[0].achievementId, "achievement_close_call");
    // Both kinds of screen share one list in the order they were shown; a leaderboard's entry
    // carries its board after the colon.
    EXPECT_EQ(services.shown, (std::vector<std::string>{"leaderboard:level_3", "achievements"}));

    HeadlessServices refusing;
    // Set before Authenticate, whose completion gives its answer inside the call. signedIn and
    // reported are still true from the first client, so finding them false below also proves that
    // the refusing client ran both completions.
    refusing.signInSucceeds = false;
    refusing.Authenticate([&](bool ok) { signedIn = ok; });
    EXPECT_FALSE(signedIn);
    refusing.ReportScore(1, "level_1", [&](bool ok) { reported = ok; });
    EXPECT_FALSE(reported) << "a report while signed out says so";
}

}  // namespace
}  // namespace nb
