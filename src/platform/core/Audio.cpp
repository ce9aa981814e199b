// Audio sources hand their requests to the platform's mixer.
#include "platform/core/Audio.h"

#include "platform/core/Platform.h"

namespace nb {

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    GetPlatform().audio.PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::Play() {
    playing = true;
    GetPlatform().audio.Play(*this);
}

void AudioSource::Stop() {
    playing = false;
    GetPlatform().audio.Stop(*this);
}

}  // namespace nb
