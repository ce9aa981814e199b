// The player's progress and settings, kept in the save file: one record with 64 per-level entries.
#pragma once

#include <cstdint>
#include <vector>

namespace nb {

inline constexpr int MaxLevelCount = 64;

struct LevelInfo {
    bool done = false;
    int32_t tries = 0;
    float percent = 0;
    bool plus = false;
    float bestTime = 0;
    bool operator==(const LevelInfo&) const = default;
};

struct PlayerData {
    int32_t visualQuality = 1;
    bool muteMusic = false;
    float speedSliderPosition = 10;
    float volumeSliderPosition = 5;
    bool gameCompleted = false;
    int32_t levelPack = 0;
    int32_t currentLevel = 0;
    std::vector<LevelInfo> levelInfo = std::vector<LevelInfo>(MaxLevelCount);
    bool flipX = false;
    bool operator==(const PlayerData&) const = default;
};

}  // namespace nb
