// The game's keys in the headless runner's state JSON, under the game's own names.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace nb {

struct GameRefs;

// Adds gm, pc, em, tags, tagMap, grass, logs, boulders, items, labels, ripplePoolIndex,
// boomPoolIndex and playerData to `state`.
void WriteGameState(const GameRefs& refs, nlohmann::json& state);

}  // namespace nb
