// Tones and noise mixed into one buffer. Every voice fades in over its attack and dies away
// exponentially, and the last few milliseconds of each are faded to zero, so no voice clicks.
#include "scene/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace nb::sound {
namespace {

constexpr float TwoPi = 2.0f * Pi;

float Shape(Wave wave, float phase) {
    const float s = std::sin(phase);
    switch (wave) {
        case Wave::Sine:
            return s;
        case Wave::Triangle:
            return (2.0f / Pi) * std::asin(s);
        // A rounded square: bright but not harsh.
        case Wave::Square:
            return std::tanh(3.0f * s);
        // Inharmonic partials of a small bell.
        case Wave::Bell:
            return 0.6f * s + 0.25f * std::sin(2.76f * phase) + 0.15f * std::sin(5.40f * phase);
        case Wave::Pluck:
            return 0.7f * s + 0.2f * std::sin(2.0f * phase) + 0.1f * std::sin(3.0f * phase);
    }
    return s;
}

// The envelope at time t of a voice: a linear attack, an exponential decay, and a 4 ms fade at the end.
float Envelope(float t, float length, float attack, float decay) {
    float e = attack > 0 && t < attack ? t / attack : 1.0f;
    e *= std::exp(-decay * t);
    const float tail = length - t;
    if (tail < 0.004f) e *= std::max(tail, 0.0f) / 0.004f;
    return e;
}

}  // namespace

float NoteHz(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

float* Synth::Span(float start, float length, size_t& count) {
    const size_t first = static_cast<size_t>(std::max(start, 0.0f) * static_cast<float>(rate));
    count = static_cast<size_t>(std::max(length, 0.0f) * static_cast<float>(rate));
    if (mix.size() < first + count) mix.resize(first + count, 0.0f);
    return mix.data() + first;
}

float Synth::NextNoise() {
    // xorshift32: the same noise on every machine.
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
}

void Synth::Add(const Tone& tone) {
    size_t count = 0;
    float* out = Span(tone.start, tone.length, count);
    const float dt = 1.0f / static_cast<float>(rate);
    // The exponential glide as one factor per sample.
    const double step =
        std::pow(static_cast<double>(tone.toHz / tone.fromHz), 1.0 / std::max<double>(static_cast<double>(count), 1.0));
    double glide = tone.fromHz;
    double phase = 0;
    for (size_t i = 0; i < count; ++i, glide *= step) {
        const float t = static_cast<float>(i) * dt;
        const float vibrato =
            tone.vibratoDepth != 0 ? 1.0f + tone.vibratoDepth * std::sin(TwoPi * tone.vibratoHz * t) : 1.0f;
        const float f = static_cast<float>(glide) * vibrato;
        // A pluck loses its upper partials as it dies, like a string.
        const float bright = tone.wave == Wave::Pluck ? std::exp(-6.0f * t) : 1.0f;
        const float p = static_cast<float>(phase);
        const float v = tone.wave == Wave::Pluck
                            ? std::sin(p) * (1 - 0.3f * bright) + bright * 0.3f * Shape(Wave::Pluck, p)
                            : Shape(tone.wave, p);
        out[i] += tone.volume * Envelope(t, tone.length, tone.attack, tone.decay) * v;
        phase += static_cast<double>(TwoPi * f * dt);
    }
}

void Synth::Add(const Noise& noise) {
    size_t count = 0;
    float* out = Span(noise.start, noise.length, count);
    const float dt = 1.0f / static_cast<float>(rate);
    float low = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * dt;
        const float cutoff = noise.fromCutoffHz + (noise.toCutoffHz - noise.fromCutoffHz) * (t / noise.length);
        const float k = 1.0f - std::exp(-TwoPi * cutoff * dt);
        low += k * (NextNoise() - low);
        out[i] += noise.volume * Envelope(t, noise.length, noise.attack, noise.decay) * low;
    }
}

void Synth::Extend(float seconds) {
    size_t count = 0;
    Span(0, seconds, count);
}

SampleData Synth::Finish(float peak, bool fadeEnds) const {
    SampleData data;
    data.sampleRate = rate;
    data.samples = mix;
    float loudest = 0;
    for (const float s : data.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0) {
        const float scale = peak / loudest;
        for (float& s : data.samples) s *= scale;
    }
    if (fadeEnds) {
        const size_t fade = std::min(data.samples.size() / 2, static_cast<size_t>(rate / 500));
        for (size_t i = 0; i < fade; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(fade);
            data.samples[i] *= k;
            data.samples[data.samples.size() - 1 - i] *= k;
        }
    }
    return data;
}

float LoudestRms(const SampleData& clip) {
    const size_t window = static_cast<size_t>(std::max(clip.sampleRate / 20, 1));
    const std::vector<float>& x = clip.samples;
    double sum = 0, best = 0;
    // A running sum over the window: every start position counts.
    for (size_t i = 0; i < x.size(); ++i) {
        sum += static_cast<double>(x[i]) * static_cast<double>(x[i]);
        if (i >= window) sum -= static_cast<double>(x[i - window]) * static_cast<double>(x[i - window]);
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(best, 0.0) / static_cast<double>(window)));
}

SampleData Synth::FinishAtLevel(float loudestDb, float maxPeak) const {
    SampleData data = Finish(maxPeak);
    const float loudest = LoudestRms(data);
    if (loudest <= 0) return data;
    // Never louder than the peak allows: a clip that cannot reach its level stays at its peak.
    const float scale = std::min(1.0f, std::pow(10.0f, loudestDb / 20.0f) / loudest);
    for (float& s : data.samples) s *= scale;
    return data;
}

SampleData Synth::FinishDense(float drive, float peak) const {
    SampleData data = Finish(1.0f, false);
    const float norm = std::tanh(drive);
    for (float& s : data.samples) s = peak * std::tanh(drive * s) / norm;
    return data;
}

}  // namespace nb::sound
