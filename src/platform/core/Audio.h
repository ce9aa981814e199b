// Sound: named clips played on audio sources. A source is a component with a role ("effects" or
// "music"), volume, mute, pitch and looping; the platform's mixer plays what the sources ask for.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace nb {

struct AudioClip {
    std::string name;
};

class AudioSource;

class Audio {
public:
    virtual ~Audio() = default;
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    virtual void Play(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
};

class AudioSource : public Component {
public:
    std::string role = "effects";
    const AudioClip* clip = nullptr;  // what Play plays
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false;

    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }

private:
    bool playing = false;
};

}  // namespace nb
