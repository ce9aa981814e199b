// A small synthesiser for the game's sounds: tones that glide in pitch with an attack and a decay,
// bell and pluck timbres, filtered noise, all mixed into one mono buffer that is finally scaled so
// that it never clips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/SampleData.h"

namespace nb::sound {

enum class Wave : uint8_t { Sine, Triangle, Square, Bell, Pluck };

struct Tone {
    Wave wave = Wave::Sine;
    float start = 0;      // seconds into the clip
    float length = 0.1f;  // seconds, the release included
    float fromHz = 440;
    float toHz = 440;  // the pitch glides exponentially from fromHz to toHz over the length
    float volume = 0.5f;
    float attack = 0.005f;
    float decay = 8;  // how fast the note dies: e^(-decay t)
    float vibratoHz = 0;
    float vibratoDepth = 0;  // as a fraction of the pitch
};

struct Noise {
    float start = 0;
    float length = 0.1f;
    float volume = 0.3f;
    float attack = 0.002f;
    float decay = 20;
    float fromCutoffHz = 4000;  // a one-pole low-pass that glides from one cutoff to the other
    float toCutoffHz = 4000;
};

class Synth {
public:
    explicit Synth(int sampleRate = 44100, uint32_t seed = 1) : rate(sampleRate), noiseState(seed == 0 ? 1 : seed) {}

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Makes the buffer at least this long (silence at the end, as a loop's tail).
    void Extend(float seconds);

    // The mix scaled so that its loudest sample is `peak`, with short fades at both ends against clicks.
    SampleData Finish(float peak = 0.8f, bool fadeEnds = true) const;
    // The mix scaled so that its loudest 50 ms have this RMS level (dB below full scale), as far as
    // a peak of `maxPeak` allows: clips played at different volumes are levelled this way.
    SampleData FinishAtLevel(float loudestDb, float maxPeak = 0.9f) const;
    // The mix through a soft saturator (tanh with this drive), then scaled to `peak`: denser, so that
    // it stays audible at a low volume. For the music.
    SampleData FinishDense(float drive, float peak) const;
    int SampleRate() const { return rate; }

private:
    float* Span(float start, float length, size_t& count);
    float NextNoise();

    int rate;
    uint32_t noiseState;
    std::vector<float> mix;
};

// The RMS of the loudest 50 ms of a clip.
float LoudestRms(const SampleData& clip);

// The frequency of a note: 69 is A4 (440 Hz), 60 is middle C.
float NoteHz(float midiNote);

}  // namespace nb::sound
