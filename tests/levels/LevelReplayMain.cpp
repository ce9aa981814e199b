// nb_level_replay ASSETS/LEVEL.dat SOLUTION.txt: plays a shipped level's committed solution in the
// whole game through the headless runner (started from the title, the level loaded from the level
// list of the packaged assets) and fails unless it ends "Perfect! :)" with at least 3 s left, the
// bonus mark set and the next level of the list loaded; and checks that the camera frames the whole
// board. One run per level, so that the levels replay side by side.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "LevelReplay.h"
#include "persistence/RecordCodec.h"

namespace {

using nb::Result;

constexpr double SecondsLeftAtLeast = 3;

// The renderer shows at least a 16:9 box of half height cameraZoom around the camera holder, in
// either orientation of the screen (a narrow screen keeps that width and shows more height). The
// camera looks down at 45 degrees from one of four quarter turns, so a ground point (dx, dz) from
// the holder lands at (0.707 (dx + dz), 0.5 (dz - dx)) on the screen, turned by quarter turns.
// Every corner of every tile that is not water must stay a margin inside that box at each turn.
std::vector<std::string> FramingProblems(const nb::LevelData& level) {
    constexpr double Margin = 12;
    const double halfHeight = level.cameraZoom;
    const double halfWidth = halfHeight * 16.0 / 9.0;
    std::vector<std::string> problems;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (level.tileData.At(x, y) == nb::WaterBrush) continue;
            bool seen = true;
            for (int cx = 0; cx <= 1; ++cx) {
                for (int cz = 0; cz <= 1; ++cz) {
                    double dx = 16.0 * (x + cx) - level.camNudgeX;
                    double dz = 16.0 * (y + cz) - level.camNudgeZ;
                    for (int turn = 0; turn < 4; ++turn) {
                        const double across = 0.70711 * (dx + dz);
                        const double up = 0.5 * (dz - dx);
                        seen = seen && std::abs(across) <= halfWidth - Margin && std::abs(up) <= halfHeight - Margin;
                        const double turned = dx;
                        dx = dz;
                        dz = -turned;
                    }
                }
            }
            if (!seen) {
                problems.push_back("the camera (zoom " + std::to_string(level.cameraZoom) + " at " +
                                   std::to_string(level.camNudgeX) + ", " + std::to_string(level.camNudgeZ) +
                                   ") leaves cell (" + std::to_string(x) + ", " + std::to_string(y) + ") out of view");
            }
        }
    }
    return problems;
}

}  // namespace

nb::Result<nb::LevelData> ReadLevelFile(const std::filesystem::path& path) {
    const std::string bytes = nb::test::ReadWholeFile(path);
    return nb::ReadLevelData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: nb_level_replay ASSETS/LEVEL.dat SOLUTION.txt\n";
        return 2;
    }
    const std::filesystem::path levelPath = argv[1];
    const std::string solutionPath = argv[2];
    if (!std::filesystem::is_regular_file(levelPath)) {
        std::cerr << levelPath.string() << ": no such level file (is the level built?)\n";
        return 1;
    }
    if (!std::filesystem::is_regular_file(solutionPath)) {
        std::cerr << solutionPath << ": no committed solution; write one with nestbound-tool solve "
                  << levelPath.string() << " --perfect --replay " << solutionPath << "\n";
        return 1;
    }
    Result<nb::LevelData> level = ReadLevelFile(levelPath);
    if (!level) {
        std::cerr << levelPath.string() << ": " << level.ErrorMessage() << "\n";
        return 1;
    }
    // The level's place in the game's list of the folder it is packaged in, and the one after it.
    const std::filesystem::path assets = levelPath.parent_path();
    const std::vector<std::filesystem::path> files = nb::test::LevelFiles(assets);
    const auto found = std::find(files.begin(), files.end(), levelPath);
    const int index = static_cast<int>(found - files.begin());
    const bool last = index + 1 == static_cast<int>(files.size());
    const int nextIndex = last ? 0 : index + 1;
    Result<nb::LevelData> next = ReadLevelFile(files[static_cast<size_t>(nextIndex)]);
    if (!next) {
        std::cerr << files[static_cast<size_t>(nextIndex)].string() << ": " << next.ErrorMessage() << "\n";
        return 1;
    }

    std::random_device device;
    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("nb-level-replay-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(work);
    const nb::test::LevelReplay replay =
        nb::test::ReplayInTheGame(assets.string(), index, nb::test::ReadWholeFile(solutionPath), work);
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);

    std::vector<std::string> problems = nb::test::PerfectFinishProblems(replay, SecondsLeftAtLeast);
    for (const std::string& problem :
         nb::test::NextLevelProblems(replay, nextIndex, nb::test::TagMapOf(next.Value(), last), last)) {
        problems.push_back(problem);
    }
    for (const std::string& problem : FramingProblems(level.Value())) problems.push_back(problem);
    // Every name the play asked of an animator is one its controller has.
    const nlohmann::json unknown = replay.final.is_object()
                                       ? replay.final.value("unknownAnimatorNames", nlohmann::json(nullptr))
                                       : nlohmann::json(nullptr);
    if (unknown != 0) {
        problems.push_back("animators were asked for names they do not have: unknownAnimatorNames " + unknown.dump());
    }
    for (const std::string& problem : problems) std::cerr << levelPath.string() << ": " << problem << "\n";
    if (!problems.empty()) {
        std::cerr << "If the level was changed on purpose, solve it again: nestbound-tool solve " << levelPath.string()
                  << " --perfect --replay " << solutionPath << "\n";
        return 1;
    }
    std::cout << levelPath.string() << ": level " << index + 1 << " of " << files.size()
              << ", perfect, with the bonus mark; level " << nextIndex + 1 << " loaded next; the board is in view\n";
    return 0;
}
