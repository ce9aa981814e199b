// Records the clips the sources start.
#include "platform/headless/HeadlessAudio.h"

namespace nb {

void HeadlessAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    played.push_back({clip.name, volumeScale, source.role});
}

void HeadlessAudio::Play(const AudioSource& source) {
    // A source without a clip plays nothing, as a real mixer would.
    if (source.clip == nullptr) return;
    played.push_back({source.clip->name, source.volume, source.role});
}

void HeadlessAudio::Stop(const AudioSource&) {
    ++stopCount;
}

}  // namespace nb
