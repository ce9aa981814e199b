// OpenAL device, buffers and voices. Every call checks for the device first, so a machine without
// sound runs the same code path to the last step.
#include "platform/sdl/OpenAlAudio.h"

#include "platform/sdl/OpenAlPeriod.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace nb::sdl {

namespace {
constexpr int OneShotVoices = 16;
// The mix's master level. The clips are levelled with room for the quietest play volume (a hop at
// a tenth) and the music for a twentieth, so the whole mix is raised here; OpenAL Soft's output
// limiter keeps a crowded moment from clipping.
constexpr float MasterGain = 2.0f;
// OpenAL Soft's default period of 1024 frames, three of them buffered, holds a clip back by 70 ms
// before the device even sees it; with periods of 256 frames (6 ms at 44.1 kHz) a key's sound
// starts within a frame or two of the press. Newer OpenAL Soft takes the period from the context's
// refresh rate; the 1.19 of Debian 12 takes it only from its configuration files (OpenAlPeriod).
constexpr ALCint UpdatesPerSecond = 172;
constexpr int PeriodFrames = 256;

float GainOf(const AudioSource& source, float scale) {
    return source.mute ? 0.0f : std::max(0.0f, source.volume * scale);
}
}  // namespace

bool OpenAlAudio::Open() {
    if (context != nullptr) return true;
    const OpenAlPeriod period(PeriodFrames);
    device = alcOpenDevice(nullptr);
    if (device == nullptr) return false;
    const ALCint attributes[] = {ALC_REFRESH, UpdatesPerSecond, 0};
    context = alcCreateContext(device, attributes);
    // A mixer that refuses the refresh hint (the browser's OpenAL takes no attribute it does not
    // know) plays at its own period.
    if (context == nullptr) context = alcCreateContext(device, nullptr);
    if (context == nullptr || !alcMakeContextCurrent(context)) {
        if (context != nullptr) alcDestroyContext(context);
        context = nullptr;
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    alListenerf(AL_GAIN, MasterGain);
    voices.resize(OneShotVoices);
    alGenSources(OneShotVoices, voices.data());
    if (alGetError() != AL_NO_ERROR) voices.clear();
    return true;
}

int OpenAlAudio::UpdateRate() const {
    if (device == nullptr) return 0;
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    return refresh;
}

double OpenAlAudio::OutputLatencySeconds() const {
    if (device == nullptr || alcIsExtensionPresent(device, "ALC_SOFT_device_clock") != ALC_TRUE) return 0;
    auto* get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (get == nullptr) return 0;
    ALCint64SOFT nanoseconds = 0;
    get(device, ALC_DEVICE_LATENCY_SOFT, 1, &nanoseconds);
    return static_cast<double>(nanoseconds) * 1e-9;
}

OpenAlAudio::~OpenAlAudio() {
    if (context == nullptr) return;
    StopAll();
    if (!voices.empty()) alDeleteSources(static_cast<ALsizei>(voices.size()), voices.data());
    for (auto& [name, buffer] : buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void OpenAlAudio::Load(const LookLibrary& looks) {
    if (context == nullptr) return;
    std::vector<int16_t> pcm;
    for (const auto& [name, sample] : looks.sounds) {
        if (sample.samples.empty() || buffers.count(name) != 0) continue;
        pcm.resize(sample.samples.size());
        std::transform(sample.samples.begin(), sample.samples.end(), pcm.begin(), [](float s) {
            return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     sample.sampleRate);
        if (alGetError() == AL_NO_ERROR)
            buffers.emplace(name, buffer);
        else
            alDeleteBuffers(1, &buffer);
    }
    const std::vector<const AudioSource*> late = std::exchange(waiting, {});
    for (const AudioSource* source : late) {
        if (source->IsPlaying()) Play(*source);
    }
}

ALuint OpenAlAudio::BufferFor(const std::string& clip) const {
    auto it = buffers.find(clip);
    return it != buffers.end() ? it->second : 0;
}

ALuint OpenAlAudio::FreeVoice() {
    // A voice that has finished, else the oldest one in the ring.
    for (size_t i = 0; i < voices.size(); ++i) {
        const size_t k = (nextVoice + i) % voices.size();
        ALint state = 0;
        alGetSourcei(voices[k], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            nextVoice = (k + 1) % voices.size();
            return voices[k];
        }
    }
    const ALuint voice = voices[nextVoice];
    nextVoice = (nextVoice + 1) % voices.size();
    alSourceStop(voice);
    return voice;
}

void OpenAlAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    ++oneShots;
    if (context == nullptr || voices.empty()) return;
    const ALuint buffer = BufferFor(clip.name);
    if (buffer == 0) return;
    const ALuint voice = FreeVoice();
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    alSourcef(voice, AL_GAIN, GainOf(source, volumeScale));
    alSourcef(voice, AL_PITCH, std::clamp(source.pitch, 0.05f, 4.0f));
    alSourcePlay(voice);
}

void OpenAlAudio::Play(const AudioSource& source) {
    if (source.clip == nullptr) return;
    // Before the device is open (the window opens it after its first frame) or the clip is loaded,
    // the source waits, and starts with the load if it still plays then.
    const ALuint buffer = context != nullptr ? BufferFor(source.clip->name) : 0;
    if (buffer == 0) {
        if (std::find(waiting.begin(), waiting.end(), &source) == waiting.end()) waiting.push_back(&source);
        return;
    }
    ALuint& voice = sourceVoices[&source];
    if (voice == 0) alGenSources(1, &voice);
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice, AL_GAIN, GainOf(source, 1));
    alSourcef(voice, AL_PITCH, std::clamp(source.pitch, 0.05f, 4.0f));
    alSourcePlay(voice);
}

void OpenAlAudio::Stop(const AudioSource& source) {
    std::erase(waiting, &source);
    auto it = sourceVoices.find(&source);
    if (context == nullptr || it == sourceVoices.end()) return;
    alSourceStop(it->second);
}

void OpenAlAudio::Update() {
    if (context == nullptr) return;
    for (const auto& [source, voice] : sourceVoices) {
        alSourcef(voice, AL_GAIN, GainOf(*source, 1));
        alSourcef(voice, AL_PITCH, std::clamp(source->pitch, 0.05f, 4.0f));
    }
}

void OpenAlAudio::SetPaused(bool value) {
    if (value == paused) return;
    paused = value;
    if (context == nullptr) return;
    alListenerf(AL_GAIN, paused ? 0.0f : MasterGain);
    std::vector<ALuint> all = voices;
    for (const auto& [source, voice] : sourceVoices) all.push_back(voice);
    if (all.empty()) return;
    if (paused) {
        for (const ALuint v : all) {
            ALint state = 0;
            alGetSourcei(v, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) alSourcePause(v);
        }
    } else {
        for (const ALuint v : all) {
            ALint state = 0;
            alGetSourcei(v, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED) alSourcePlay(v);
        }
    }
}

void OpenAlAudio::StopAll() {
    waiting.clear();
    if (context == nullptr) {
        sourceVoices.clear();
        return;
    }
    for (const ALuint v : voices) alSourceStop(v);
    for (auto& [source, voice] : sourceVoices) {
        alSourceStop(voice);
        alDeleteSources(1, &voice);
    }
    sourceVoices.clear();
}

}  // namespace nb::sdl
