// Small helpers the bird's files share: its sounds on the effects source and its haptic pulses. Cells
// are the board's (GameManager::board).
#pragma once

#include "flow/GameManager.h"
#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Haptics.h"
#include "platform/core/Platform.h"

namespace nb::player {

// A one-shot clip on the game's effects source; silent when the scene wired none.
inline void PlaySound(const GameManager& gm, const AudioClip& clip, float volume) {
    if (gm.boomBox != nullptr) gm.boomBox->PlayOneShot(clip, volume);
}

inline void Pulse(const Component& c, HapticKind kind) {
    c.GetPlatform().haptics.Pulse(kind);
}

}  // namespace nb::player
