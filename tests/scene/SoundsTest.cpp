// The synthesised clips: each one sounds, none clips, the short ones are short, the egg notes climb
// a major scale over one octave, and the music's end joins its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "scene/SoundSynth.h"
#include "scene/Sounds.h"

namespace nb::sound {
namespace {

double Rms(const SampleData& s) {
    double sum = 0;
    for (const float v : s.samples) sum += static_cast<double>(v) * static_cast<double>(v);
    return s.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.samples.size()));
}

float Peak(const SampleData& s) {
    float peak = 0;
    for (const float v : s.samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

// The fundamental of a steady note by autocorrelation over its first 0.15 s, refined between lags.
double Pitch(const SampleData& s) {
    const size_t n = std::min(s.samples.size(), static_cast<size_t>(s.sampleRate) * 15 / 100);
    const int minLag = s.sampleRate / 2000, maxLag = s.sampleRate / 200;
    auto score = [&](int lag) {
        double sum = 0;
        for (size_t i = 0; i + static_cast<size_t>(lag) < n; ++i)
            sum += static_cast<double>(s.samples[i]) * static_cast<double>(s.samples[i + static_cast<size_t>(lag)]);
        return sum;
    };
    int best = minLag;
    double bestScore = -1e30;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        // The shortest lag that nearly reaches the best wins: the octave below correlates as well.
        if (const double v = score(lag); v > bestScore * 1.02) {
            bestScore = v;
            best = lag;
        }
    }
    const double a = score(best - 1), b = score(best), c = score(best + 1);
    const double denominator = a - 2 * b + c;
    const double shift = denominator != 0 ? 0.5 * (a - c) / denominator : 0;
    return static_cast<double>(s.sampleRate) / (best + shift);
}

TEST(Sounds, EveryClipSoundsWithoutClipping) {
    for (const std::string_view name : ClipNames()) {
        const SampleData clip = MakeClip(name);
        ASSERT_FALSE(clip.samples.empty()) << name;
        EXPECT_GT(Rms(clip), 0.02) << name << " is nearly silent";
        EXPECT_LE(Peak(clip), 0.95f) << name << " comes close to clipping";
        EXPECT_GT(clip.sampleRate, 8000) << name;
        const double seconds = static_cast<double>(clip.samples.size()) / clip.sampleRate;
        if (name == "music") {
            EXPECT_GT(seconds, 10.0);
        } else {
            EXPECT_LT(seconds, 1.0) << name << " is not short";
            EXPECT_GT(seconds, 0.03) << name;
        }
    }
    EXPECT_TRUE(MakeClip("noSuchClip").samples.empty());
}

// The loudest 50 ms of a clip, as its RMS: what the ear takes for its loudness.
double LoudestRms(const SampleData& s) {
    const size_t window = static_cast<size_t>(s.sampleRate) / 20;
    double best = 0;
    for (size_t from = 0; from < s.samples.size(); from += window / 4) {
        const size_t to = std::min(s.samples.size(), from + window);
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += static_cast<double>(s.samples[i]) * static_cast<double>(s.samples[i]);
        best = std::max(best, std::sqrt(sum / static_cast<double>(window)));
    }
    return best;
}

double Db(double v) {
    return 20 * std::log10(std::max(v, 1e-9));
}

TEST(Sounds, TheClipsHeardEveryFewSecondsAreLevelledAtTheGamesVolumes) {
    // Each clip at the volume the game plays it with: a hop is played at a tenth, a seed at a fifth.
    const struct {
        const char* clip;
        float volume;
    } heard[] = {{"jump", 0.1f},       {"seedPop", 0.2f}, {"eggOctave0", 0.5f},
                 {"eggOctave7", 0.5f}, {"pickup", 1.0f},  {"rotate", 1.0f}};
    std::vector<double> levels;
    for (const auto& h : heard) levels.push_back(Db(LoudestRms(MakeClip(h.clip)) * static_cast<double>(h.volume)));
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const double median = (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], median, 6.0) << heard[i].clip << " against the median of the frequent clips";

    // The music plays at a twentieth of the volume under a game: it must still be heard, no more
    // than 12 dB under the effects, and not above them.
    const SampleData music = MakeMusic();
    const double underTheGame = Db(Rms(music) * 0.05);
    EXPECT_GT(underTheGame, median - 12) << "the music is lost under the effects";
    EXPECT_LT(underTheGame, median) << "the music drowns the effects";
}

TEST(Sounds, ClipsAreDistinct) {
    // No two clips but the egg notes (told apart by pitch below) share their length and loudness:
    // each has a shape of its own.
    std::vector<std::pair<std::string_view, SampleData>> clips;
    for (const std::string_view name : ClipNames()) {
        if (name.rfind("eggOctave", 0) != 0) clips.emplace_back(name, MakeClip(name));
    }
    for (size_t i = 0; i < clips.size(); ++i) {
        for (size_t j = i + 1; j < clips.size(); ++j) {
            const bool sameLength = clips[i].second.samples.size() == clips[j].second.samples.size();
            const bool sameLoudness = std::fabs(Rms(clips[i].second) - Rms(clips[j].second)) < 1e-3;
            EXPECT_FALSE(sameLength && sameLoudness) << clips[i].first << " and " << clips[j].first;
        }
    }
}

TEST(Sounds, EggNotesClimbAMajorScale) {
    // Whole, whole, half, whole, whole, whole, half: the steps of a major scale, in semitones.
    const int steps[7] = {2, 2, 1, 2, 2, 2, 1};
    double previous = Pitch(MakeEggNote(0));
    EXPECT_NEAR(previous, 523.25, 523.25 * 0.03) << "the scale starts on C5";
    for (int i = 1; i < 8; ++i) {
        const double pitch = Pitch(MakeClip("eggOctave" + std::to_string(i)));
        const double semitones = 12 * std::log2(pitch / previous);
        EXPECT_NEAR(semitones, steps[i - 1], 0.35) << "from note " << i - 1 << " to " << i;
        previous = pitch;
    }
    EXPECT_NEAR(Pitch(MakeEggNote(7)) / Pitch(MakeEggNote(0)), 2.0, 0.06) << "the eighth note is the octave";
}

TEST(Sounds, MusicLoopsWithoutAClick) {
    const SampleData music = MakeMusic();
    ASSERT_GT(music.samples.size(), 100u);
    // The last sample leads into the first without a jump larger than the music's own steps.
    float largestStep = 0;
    for (size_t i = 1; i < music.samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(music.samples[i] - music.samples[i - 1]));
    EXPECT_LE(std::fabs(music.samples.front() - music.samples.back()), largestStep);
    EXPECT_LT(std::fabs(music.samples.back()), 0.1f);
}

TEST(Synth, FinishScalesToThePeakAndFadesTheEnds) {
    Synth s(8000);
    s.Add(Tone{Wave::Square, 0, 0.5f, 200, 200, 3.0f, 0.0f, 0});
    const SampleData d = s.Finish(0.5f);
    EXPECT_NEAR(Peak(d), 0.5f, 1e-4f);
    EXPECT_EQ(d.samples.front(), 0.0f);
    EXPECT_LT(std::fabs(d.samples.back()), 0.01f);
    EXPECT_EQ(d.samples.size(), 4000u);
}

TEST(Synth, ToneGlidesFromOnePitchToTheOther) {
    Synth low(44100), high(44100);
    low.Add(Tone{Wave::Sine, 0, 0.3f, 300, 300, 0.5f, 0.001f, 0});
    high.Add(Tone{Wave::Sine, 0, 0.3f, 600, 600, 0.5f, 0.001f, 0});
    EXPECT_NEAR(Pitch(low.Finish()), 300, 8);
    EXPECT_NEAR(Pitch(high.Finish()), 600, 15);
}

}  // namespace
}  // namespace nb::sound
