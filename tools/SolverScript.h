// A solution as a headless-runner script: `wait N` and `press UP` lines, the first press in the
// attempt's first frame, then a last wait long enough for the level's end and the next level's load.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "solver/Solver.h"

namespace nb::solver {

const char* DirectionName(int direction);  // "UP", "LEFT", "DOWN", "RIGHT"

// Frames the script runs on after its last press: the landing, the 1.5 s of the level end, the load.
inline constexpr int FramesAfterLastPress = 150;

// `comment` lines go first, each behind "# ".
std::string WriteRunnerScript(const std::vector<Press>& presses, const std::vector<std::string>& comment);

// The presses of a script that holds only comments, `wait N` and `press` lines of one direction
// each; anything else is an error naming the line.
Result<std::vector<Press>> ReadRunnerScript(std::string_view text);

}  // namespace nb::solver
