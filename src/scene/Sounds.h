// The game's sounds, made in code at start-up: every clip the rules play, the egg scale and the
// looping music. docs/scene.md describes each.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/LookLibrary.h"
#include "platform/core/SampleData.h"

namespace nb::sound {

// Every clip name the front end should know, the music included.
const std::vector<std::string_view>& ClipNames();
// The clip of that name (empty samples for an unknown name).
SampleData MakeClip(std::string_view name);
// The egg scale's note i (0 to 7): a rising major scale from C5.
SampleData MakeEggNote(int i);
// The looping music: 8 bars, whose end joins its start.
SampleData MakeMusic();

void AddSounds(LookLibrary& library);

}  // namespace nb::sound
