// The game's keys in the headless runner's state JSON, under the game's own names.
#pragma once

#include <cstddef>

#include <nlohmann/json_fwd.hpp>

namespace nb {

class HeadlessPlatform;
class Scene;
struct GameRefs;

// Adds gm, pc, em, tags, tagMap, grass, logs, boulders, items, labels, ripplePoolIndex,
// boomPoolIndex and playerData to `state`.
void WriteGameState(const GameRefs& refs, nlohmann::json& state);

// Adds menus, lastMenu, readyForInput, levelFileNames, gameSpeed, effectsVolume, musicVolume,
// musicMuted, musicPitch, qualityLevel, unknownAnimatorNames, levelButtons, disk, eraseButtonTMP,
// eraseCountdownTMP and eraseCountdownVisible.
void WriteMenuState(const GameRefs& refs, const Scene& scene, nlohmann::json& state);

// How much of the local services client's record earlier states have shown.
struct ServicesSeen {
    size_t screens = 0;
};
// Adds the local client's screens to `services`: `screens` (those shown since the previous state)
// and `screen` (the one on show now, or null).
void WriteServicesState(HeadlessPlatform& platform, ServicesSeen& seen, nlohmann::json& state);

}  // namespace nb
