// Plays a solution script on a level through the headless runner, in this process, and judges the
// finish the way a player sees it: the status line, the eggs, the clock, the bonus mark and the
// level that is loaded next. Shared by the shipped levels' replays and the solver's tests.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/SceneHooks.h"
#include "board/BrushTable.h"
#include "board/LevelRecords.h"

namespace nb::test {

struct LevelReplay {
    int exitCode = -1;
    std::string errors;    // the runner's standard error
    int levelIndex = 0;    // the level's place in the game's list
    nlohmann::json atEnd;  // the state ten frames after the script's last press
    nlohmann::json final;  // the state when the script has run out
};

using TagMap = std::vector<std::vector<std::string>>;  // [x][y], as the runner writes tagMap

// Frames between the last press and the look at the finish: the hop has landed, the level end's
// 1.5 s wait has not run out.
inline constexpr int FramesToTheFinish = 10;

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `solution` as given, after `before` lines, with a look at the state right after its last press.
inline LevelReplay RunReplay(std::vector<std::string> arguments, const std::vector<std::string>& before,
                             std::string_view solution, const std::filesystem::path& work) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(solution)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    size_t lastPress = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("press", 0) == 0) lastPress = i;
    }
    const std::filesystem::path atEnd = work / "at-end.json";
    const std::filesystem::path final = work / "final.json";
    std::string played;
    for (const std::string& line : before) played += line + "\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        played += lines[i] + "\n";
        if (i == lastPress) {
            played += "wait " + std::to_string(FramesToTheFinish) + "\n";
            played += "dump " + atEnd.string() + "\n";
        }
    }
    const std::filesystem::path scriptPath = work / "replay.txt";
    std::ofstream(scriptPath, std::ios::binary) << played;
    arguments.insert(arguments.end(), {"--script", scriptPath.string(), "--state-out", final.string()});

    LevelReplay replay;
    std::ostringstream out;
    std::ostringstream err;
    replay.exitCode = RunHeadless(arguments, out, err, DefaultSceneHooks());
    replay.errors = err.str();
    if (replay.exitCode != 0) return replay;
    replay.atEnd = nlohmann::json::parse(ReadWholeFile(atEnd), nullptr, false);
    replay.final = nlohmann::json::parse(ReadWholeFile(final), nullptr, false);
    return replay;
}

// The level alone (the runner's --level): it is the whole level list. `work` is an existing folder.
inline LevelReplay ReplayAlone(const std::string& levelPath, std::string_view solution,
                               const std::filesystem::path& work) {
    return RunReplay({"--headless", "--level", levelPath}, {}, solution, work);
}

// Frames from the start of the program to the title's start: the start-up and its short pause.
inline constexpr int FramesToTheTitle = 90;
// Frames from the start of a game to the load of the level: the first attempt of level 1 is under way.
inline constexpr int FramesToTheLoad = 30;

// The whole game on the packaged assets: started from the title, level `levelIndex` loaded from the
// level list, the solution played from the load on, as --level would play it.
inline LevelReplay ReplayInTheGame(const std::string& assetsFolder, int levelIndex, std::string_view solution,
                                   const std::filesystem::path& work) {
    LevelReplay replay =
        RunReplay({"--headless", "--assets", assetsFolder},
                  {"wait " + std::to_string(FramesToTheTitle), "call StartGame",
                   "wait " + std::to_string(FramesToTheLoad), "call LoadLevelNumber " + std::to_string(levelIndex)},
                  solution, work);
    replay.levelIndex = levelIndex;
    return replay;
}

// The level files of an assets folder in the game's order: by name, letters folded to one case.
inline std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assets, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".dat") files.push_back(entry.path());
    }
    const auto folded = [](const std::filesystem::path& path) {
        std::string name = path.filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    std::sort(files.begin(), files.end(), [&](const auto& a, const auto& b) { return folded(a) < folded(b); });
    return files;
}

// The tag every cell of `level` starts a try with, mirrored along x on a second pass.
inline TagMap TagMapOf(const LevelData& level, bool mirrored) {
    TagMap tags(10, std::vector<std::string>(10));
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const BrushInfo* brush = FindBrush(level.tileData.At(x, y));
            const std::string tag = brush == nullptr ? "" : std::string(brush->tag);
            tags[static_cast<size_t>(mirrored ? 9 - x : x)][static_cast<size_t>(y)] =
                tag == TileTag::Boulder ? "Block" : tag;
        }
    }
    return tags;
}

// What is wrong with the finish, if anything: the try must end "Perfect! :)" with every egg in and
// at least `secondsLeft` on the clock, and the level must keep its bonus mark.
inline std::vector<std::string> PerfectFinishProblems(const LevelReplay& replay, double secondsLeft) {
    std::vector<std::string> problems;
    if (replay.exitCode != 0) {
        problems.push_back("the runner stopped with exit code " + std::to_string(replay.exitCode) + ": " +
                           replay.errors);
        return problems;
    }
    if (replay.atEnd.is_discarded() || replay.final.is_discarded()) {
        problems.push_back("the runner's state could not be read");
        return problems;
    }
    const nlohmann::json& end = replay.atEnd;
    if (end["gm"]["curLevelNum"].get<int>() != replay.levelIndex) {
        problems.push_back("level " + std::to_string(replay.levelIndex + 1) + " was not the one played");
    }
    const std::string status = end["labels"]["statusTMP"].get<std::string>();
    if (status != "Perfect! :)") problems.push_back("the status line reads \"" + status + "\", not \"Perfect! :)\"");
    if (end["pc"]["playerDead"].get<bool>()) problems.push_back("the bird died");
    const int delivered = end["em"]["collectedEggCount"].get<int>();
    const int eggs = end["em"]["eggsInLevel"].get<int>();
    if (delivered != eggs || eggs == 0) {
        problems.push_back(std::to_string(delivered) + " of " + std::to_string(eggs) + " eggs delivered");
    }
    const double used = end["gm"]["timerTime"].get<double>() * 30.0;
    if (30.0 - used < secondsLeft - 1e-3) {
        problems.push_back("the last egg came in at " + std::to_string(used) + " s, less than " +
                           std::to_string(secondsLeft) + " s before time was up");
    }
    const nlohmann::json& info = replay.final["playerData"]["levelInfo"][static_cast<size_t>(replay.levelIndex)];
    if (!info["plus"].get<bool>()) problems.push_back("the level has no bonus mark");
    if (!info["done"].get<bool>()) problems.push_back("the level is not marked done");
    return problems;
}

// What is wrong with the level loaded after the finish: it must be level `nextIndex` of the list,
// with the board `nextBoard`; after the last level the list starts again (`wrapped`): the game is
// completed and the board mirrored.
inline std::vector<std::string> NextLevelProblems(const LevelReplay& replay, int nextIndex, const TagMap& nextBoard,
                                                  bool wrapped) {
    std::vector<std::string> problems;
    if (replay.exitCode != 0 || replay.final.is_discarded()) return problems;  // told by the finish already
    const int loaded = replay.final["gm"]["curLevelNum"].get<int>();
    if (loaded != nextIndex) {
        problems.push_back("level " + std::to_string(loaded + 1) + " is loaded next, not level " +
                           std::to_string(nextIndex + 1));
    } else if (replay.final["tagMap"].get<TagMap>() != nextBoard) {
        problems.push_back("the board loaded next is not level " + std::to_string(nextIndex + 1) + "'s");
    }
    const nlohmann::json& progress = replay.final["playerData"];
    if (wrapped && (!progress["gameCompleted"].get<bool>() || !progress["flipX"].get<bool>())) {
        problems.push_back("the last level's end did not complete the game and mirror the board");
    }
    return problems;
}

}  // namespace nb::test
