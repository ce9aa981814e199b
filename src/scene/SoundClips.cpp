// The recipes of the game's clips: short, soft-edged and each with its own shape, so that a player
// can tell a hop from a dash, a pickup from a bonus, with the eyes closed.
#include <array>
#include <cmath>
#include <string>

#include "scene/SoundSynth.h"
#include "scene/Sounds.h"

namespace nb::sound {
namespace {

// How loud every clip is heard, at full effects volume: the loudest 50 ms of a clip, as RMS in dB
// below full scale. The game plays its clips at volumes from 0.1 (a hop) to 1 (a turn), so each is
// made louder by what its play volume takes off, and the clips a player hears every few seconds
// come out alike; rarer moments stand a little above them, the menu's clicks below.
constexpr float HeardDb = -27;

float LevelAt(float playVolume, float aboveDb = 0) {
    return HeardDb + aboveDb - 20.0f * std::log10(playVolume);
}

// C major from C5: the egg notes and the music share it.
constexpr std::array<float, 8> MajorScale{72, 74, 76, 77, 79, 81, 83, 84};

// Played at a tenth of the effects volume: a dense, rounded square that holds its loudness
// through its short rise, so that it can still be heard beside the chimes.
SampleData Jump() {
    Synth s;
    s.Add(Tone{Wave::Square, 0, 0.1f, 520, 1040, 0.6f, 0.003f, 5});
    s.Add(Tone{Wave::Triangle, 0, 0.1f, 1040, 2080, 0.2f, 0.003f, 12});
    s.Add(Noise{0, 0.05f, 0.08f, 0.002f, 40, 3000, 1200});
    return s.FinishAtLevel(LevelAt(0.1f), 0.92f);
}

SampleData Dash() {
    Synth s;
    s.Add(Noise{0, 0.32f, 0.5f, 0.03f, 7, 600, 5000});
    s.Add(Tone{Wave::Triangle, 0.02f, 0.28f, 380, 1500, 0.35f, 0.02f, 6});
    return s.FinishAtLevel(LevelAt(0.5f));
}

// Played at a fifth of the effects volume: two quick rising blips with some body.
SampleData SeedPop() {
    Synth s;
    s.Add(Tone{Wave::Triangle, 0, 0.08f, 700, 1600, 0.7f, 0.001f, 12});
    s.Add(Tone{Wave::Triangle, 0.05f, 0.09f, 1800, 2200, 0.45f, 0.001f, 18});
    return s.FinishAtLevel(LevelAt(0.2f), 0.92f);
}

SampleData Peck() {
    Synth s;
    s.Add(Tone{Wave::Sine, 0, 0.05f, 1500, 1100, 0.6f, 0.0005f, 70});
    s.Add(Noise{0, 0.03f, 0.4f, 0.0005f, 120, 6000, 2500});
    s.Add(Tone{Wave::Sine, 0.09f, 0.05f, 1400, 1000, 0.45f, 0.0005f, 70});
    return s.FinishAtLevel(LevelAt(0.5f, -2));
}

SampleData Reset() {
    Synth s;
    s.Add(Tone{Wave::Triangle, 0, 0.35f, 880, 330, 0.5f, 0.01f, 5});
    s.Add(Noise{0, 0.3f, 0.15f, 0.05f, 6, 3000, 500});
    return s.FinishAtLevel(LevelAt(0.5f));
}

SampleData Rotate() {
    Synth s;
    s.Add(Noise{0, 0.24f, 0.6f, 0.03f, 4, 800, 2600});
    s.Add(Tone{Wave::Sine, 0, 0.22f, 300, 420, 0.12f, 0.06f, 5});
    return s.FinishAtLevel(LevelAt(1.0f));
}

SampleData Bonus() {
    Synth s;
    const float notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        const float hz = NoteHz(notes[i]);
        s.Add(Tone{Wave::Bell, 0.07f * static_cast<float>(i), 0.5f, hz, hz, 0.4f, 0.002f, 6});
    }
    return s.FinishAtLevel(LevelAt(1.0f, 2));
}

SampleData GotHalo() {
    Synth s;
    s.Add(Tone{Wave::Bell, 0, 0.6f, NoteHz(88), NoteHz(88), 0.4f, 0.005f, 4, 6, 0.006f});
    s.Add(Tone{Wave::Bell, 0.09f, 0.6f, NoteHz(95), NoteHz(95), 0.35f, 0.005f, 4, 6, 0.006f});
    return s.FinishAtLevel(LevelAt(1.0f, 2));
}

SampleData LostHalo() {
    Synth s;
    s.Add(Tone{Wave::Triangle, 0, 0.18f, NoteHz(79), NoteHz(78), 0.5f, 0.005f, 8});
    s.Add(Tone{Wave::Triangle, 0.16f, 0.3f, NoteHz(74), NoteHz(72), 0.5f, 0.005f, 7});
    return s.FinishAtLevel(LevelAt(0.5f));
}

SampleData Dead() {
    Synth s;
    s.Add(Tone{Wave::Square, 0, 0.75f, 520, 150, 0.35f, 0.01f, 2.5f, 7, 0.03f});
    s.Add(Noise{0.05f, 0.4f, 0.35f, 0.01f, 8, 2500, 400});
    return s.FinishAtLevel(LevelAt(1.0f, 4));
}

SampleData Timber() {
    Synth s;
    // A creak as the trunk goes, then the thud of it landing.
    s.Add(Tone{Wave::Square, 0, 0.28f, 140, 95, 0.18f, 0.02f, 3, 22, 0.05f});
    s.Add(Tone{Wave::Sine, 0.3f, 0.35f, 110, 55, 0.9f, 0.002f, 10});
    s.Add(Noise{0.3f, 0.3f, 0.45f, 0.001f, 14, 1800, 300});
    return s.FinishAtLevel(LevelAt(1.0f, 2));
}

SampleData Dip() {
    Synth s;
    s.Add(Tone{Wave::Sine, 0, 0.16f, 260, 620, 0.6f, 0.003f, 14});
    s.Add(Tone{Wave::Sine, 0.08f, 0.12f, 400, 800, 0.3f, 0.003f, 18});
    return s.FinishAtLevel(LevelAt(1.0f, -2));
}

SampleData Plop() {
    Synth s;
    s.Add(Tone{Wave::Sine, 0, 0.14f, 620, 180, 0.7f, 0.002f, 14});
    s.Add(Noise{0.02f, 0.18f, 0.25f, 0.002f, 18, 2500, 700});
    return s.FinishAtLevel(LevelAt(0.5f, -3));
}

SampleData Pickup() {
    Synth s;
    s.Add(Tone{Wave::Pluck, 0, 0.16f, NoteHz(81), NoteHz(81), 0.5f, 0.002f, 12});
    s.Add(Tone{Wave::Pluck, 0.07f, 0.25f, NoteHz(88), NoteHz(88), 0.5f, 0.002f, 9});
    return s.FinishAtLevel(LevelAt(1.0f));
}

SampleData TimerTick() {
    Synth s;
    s.Add(Tone{Wave::Square, 0, 0.09f, 1050, 1050, 0.4f, 0.002f, 25});
    s.Add(Tone{Wave::Sine, 0, 0.09f, 2100, 2100, 0.15f, 0.002f, 30});
    return s.FinishAtLevel(LevelAt(1.0f));
}

SampleData Beep() {
    Synth s;
    s.Add(Tone{Wave::Sine, 0, 0.1f, 660, 660, 0.6f, 0.003f, 14});
    return s.FinishAtLevel(LevelAt(1.0f));
}

// The clock has run out: a falling pair of soft horn notes over a low thump, after the three ticks.
SampleData TimeUp() {
    Synth s;
    s.Add(Tone{Wave::Square, 0, 0.3f, NoteHz(67), NoteHz(66), 0.35f, 0.01f, 4, 5, 0.01f});
    s.Add(Tone{Wave::Square, 0.22f, 0.5f, NoteHz(60), NoteHz(58), 0.35f, 0.01f, 3.5f, 5, 0.01f});
    s.Add(Tone{Wave::Sine, 0.22f, 0.3f, 110, 70, 0.5f, 0.002f, 9});
    return s.FinishAtLevel(LevelAt(1.0f, 2));
}

// A menu's focus moved or a control pressed: a short, bright tick, soft beside the game's clips.
SampleData MenuClick() {
    Synth s;
    s.Add(Tone{Wave::Triangle, 0, 0.05f, 2200, 1800, 0.6f, 0.0008f, 35});
    s.Add(Noise{0, 0.02f, 0.3f, 0.0005f, 150, 7000, 4000});
    // Soft beside the effects, yet a few dB over the loudest moments of a game's quiet music.
    return s.FinishAtLevel(LevelAt(1.0f, 1.5f));
}

}  // namespace

SampleData MakeEggNote(int i) {
    const float hz = NoteHz(MajorScale[static_cast<size_t>(((i % 8) + 8) % 8)]);
    Synth s;
    s.Add(Tone{Wave::Pluck, 0, 0.5f, hz, hz, 0.6f, 0.002f, 6});
    s.Add(Tone{Wave::Sine, 0, 0.5f, hz * 2, hz * 2, 0.08f, 0.002f, 9});
    return s.FinishAtLevel(LevelAt(0.5f));
}

// 8 bars of 4 beats at 100 beats a minute over C, A minor, F and G, twice: a soft bass, plucked
// chords and a pentatonic tune. Every note ends inside the loop, so the end joins the start cleanly.
SampleData MakeMusic() {
    constexpr int Rate = 22050;
    constexpr float Beat = 0.6f;
    constexpr int Bars = 8;
    Synth s(Rate, 7);
    const std::array<std::array<float, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<float, 4> roots{36, 33, 29, 31};
    // The tune, one note (or a rest, 0) per half beat, two bars a line.
    const std::array<float, 64> tune{76, 0, 79, 0,  81, 79, 76, 0,  74, 0,  72, 74, 76, 0, 0,  0, 72, 0, 76, 0, 79, 0,
                                     81, 0, 79, 76, 74, 0,  72, 0,  0,  0,  77, 0,  76, 0, 74, 0, 72, 0, 69, 0, 72, 74,
                                     76, 0, 0,  0,  74, 0,  76, 79, 0,  76, 74, 0,  72, 0, 74, 0, 72, 0, 0,  0};
    for (int bar = 0; bar < Bars; ++bar) {
        const size_t c = static_cast<size_t>(bar % 4);
        const float barStart = static_cast<float>(bar) * 4 * Beat;
        s.Add(Tone{Wave::Triangle, barStart, 2 * Beat - 0.02f, NoteHz(roots[c] + 12), NoteHz(roots[c] + 12), 0.32f,
                   0.01f, 1.5f});
        s.Add(Tone{Wave::Triangle, barStart + 2 * Beat, 2 * Beat - 0.02f, NoteHz(roots[c] + 19), NoteHz(roots[c] + 19),
                   0.26f, 0.01f, 1.5f});
        for (int beat = 0; beat < 4; ++beat) {
            const float t = barStart + static_cast<float>(beat) * Beat + (beat % 2 == 1 ? 0.0f : 0.3f);
            for (size_t k = 0; k < 3; ++k) {
                const float hz = NoteHz(chords[c][k]);
                s.Add(Tone{Wave::Pluck, t + 0.012f * static_cast<float>(k), 0.28f, hz, hz, 0.09f, 0.004f, 7});
            }
            s.Add(Noise{barStart + static_cast<float>(beat) * Beat, 0.05f, 0.05f, 0.001f, 60, 9000, 7000});
        }
        for (int half = 0; half < 8; ++half) {
            const float note = tune[static_cast<size_t>((bar % 8) * 8 + half)];
            if (note == 0) continue;
            const float hz = NoteHz(note);
            s.Add(Tone{Wave::Bell, barStart + static_cast<float>(half) * Beat / 2, Beat * 0.95f, hz, hz, 0.22f, 0.01f,
                       3.5f, 5, 0.004f});
        }
        // A soft pad holds the chord through the bar, so the track has no gaps to fall silent in.
        for (size_t k = 0; k < 3; ++k) {
            const float hz = NoteHz(chords[c][k] - 12);
            s.Add(Tone{Wave::Triangle, barStart, 4 * Beat - 0.02f, hz, hz, 0.1f, 0.25f, 0.25f, 4, 0.003f});
        }
    }
    s.Extend(static_cast<float>(Bars) * 4 * Beat);
    // Dense enough to be heard at the twentieth of the volume it has under a game.
    SampleData music = s.FinishDense(2.0f, 0.85f);
    music.samples.resize(static_cast<size_t>(static_cast<float>(Bars) * 4 * Beat * static_cast<float>(Rate)));
    return music;
}

const std::vector<std::string_view>& ClipNames() {
    static const std::vector<std::string_view> names{
        "jump",       "dash",       "seedPop",    "peck",       "reset",      "rotate",     "bonus",
        "gotHalo",    "lostHalo",   "dead",       "timber",     "dip",        "plop",       "pickup",
        "timer",      "beep",       "timeUp",     "menuClick",  "eggOctave0", "eggOctave1", "eggOctave2",
        "eggOctave3", "eggOctave4", "eggOctave5", "eggOctave6", "eggOctave7", "music"};
    return names;
}

SampleData MakeClip(std::string_view name) {
    if (name == "jump") return Jump();
    if (name == "dash") return Dash();
    if (name == "seedPop") return SeedPop();
    if (name == "peck") return Peck();
    if (name == "reset") return Reset();
    if (name == "rotate") return Rotate();
    if (name == "bonus") return Bonus();
    if (name == "gotHalo") return GotHalo();
    if (name == "lostHalo") return LostHalo();
    if (name == "dead") return Dead();
    if (name == "timber") return Timber();
    if (name == "dip") return Dip();
    if (name == "plop") return Plop();
    if (name == "pickup") return Pickup();
    if (name == "timer") return TimerTick();
    if (name == "beep") return Beep();
    if (name == "timeUp") return TimeUp();
    if (name == "menuClick") return MenuClick();
    if (name == "music") return MakeMusic();
    constexpr std::string_view Egg = "eggOctave";
    if (name.size() == Egg.size() + 1 && name.substr(0, Egg.size()) == Egg && name.back() >= '0' &&
        name.back() <= '7') {
        return MakeEggNote(name.back() - '0');
    }
    return {};
}

void AddSounds(LookLibrary& library) {
    for (const std::string_view name : ClipNames()) library.sounds[std::string(name)] = MakeClip(name);
}

}  // namespace nb::sound
