// The mixer on OpenAL Soft: one buffer per clip of the look library, one source per audio source
// that plays a clip of its own (the music, looping), and a ring of sources for one-shots. The gain
// is the source's volume times the one-shot's scale, nothing when the source is muted; the pitch is
// the source's. Without an audio device everything still works and nothing is heard.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Audio.h"
#include "platform/core/LookLibrary.h"

namespace nb::sdl {

class OpenAlAudio : public Audio {
public:
    OpenAlAudio() = default;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;
    ~OpenAlAudio() override;

    // Opens the default device; false (and silence) when there is none.
    bool Open();
    bool HasDevice() const { return context != nullptr; }
    // Buffers for every sound of the library, as 16-bit samples. A source asked to play before the
    // device opened or its clip was loaded starts now, if it still plays.
    void Load(const LookLibrary& looks);

    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;

    // Once a frame: playing sources follow their audio source's volume, pitch and mute.
    void Update();
    // Silences the whole mix (while the window is hidden) and brings it back.
    void SetPaused(bool paused);
    // Stops everything and forgets the audio sources (before the scene goes).
    void StopAll();

    // The mixer's updates a second (each one a period of the device's buffer), 0 without a device.
    int UpdateRate() const;
    // The time from a sample mixed to the sample heard, as the device reports it (0 when it does not).
    double OutputLatencySeconds() const;

    // How many one-shots were started, heard or not (a device-free check that the game asked).
    int OneShotCount() const { return oneShots; }

private:
    ALuint BufferFor(const std::string& clip) const;
    ALuint FreeVoice();

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<std::string, ALuint, std::less<>> buffers;
    std::vector<ALuint> voices;  // the one-shot ring
    size_t nextVoice = 0;
    std::map<const AudioSource*, ALuint> sourceVoices;
    std::vector<const AudioSource*> waiting;  // asked to play before their clip was loaded
    bool paused = false;
    int oneShots = 0;
};

}  // namespace nb::sdl
