// The level sources that ship, read from levels/ in the source tree, in play order: the real
// levels that the codes, the store and the prover are tried on.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/LevelText.h"

namespace nb::testing {

struct ShippedLevel {
    std::string name;  // "L001"
    LevelData level;
};

inline std::vector<ShippedLevel> ReadShippedLevels() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(NB_SOURCE_DIR "/levels")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("L") && entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<ShippedLevel> levels;
    for (const std::filesystem::path& path : paths) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        Result<LevelData> level = ReadLevelText(text.str());
        if (level) levels.push_back({path.stem().string(), std::move(level.Value())});
    }
    return levels;
}

}  // namespace nb::testing
