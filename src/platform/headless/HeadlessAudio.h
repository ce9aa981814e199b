// The headless mixer: plays nothing and records every clip the game starts, in order, so tests and
// the runner's state can say what was heard.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Audio.h"

namespace nb {

// One clip started on a source. `volume` is the volume the game asked for: the one-shot's volume
// scale, or the source's own volume for a clip played on the source (music). `source` is the
// source's role, "effects" or "music". Muted sources are recorded too: the game asked.
struct SoundRecord {
    std::string clip;
    float volume = 1;
    std::string source;
};

class HeadlessAudio : public Audio {
public:
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;

    std::vector<SoundRecord> played;  // every clip started, in order; never reordered
    int stopCount = 0;
};

}  // namespace nb
