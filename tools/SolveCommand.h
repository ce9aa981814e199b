// nestbound-tool solve, and the per-level figures of check --stats.
#pragma once

#include <string>
#include <vector>

#include "Tool.h"

namespace nb {

// The answer "no solution" has an exit code of its own; a search stopped at its limit another.
inline constexpr int ExitNoSolution = 3;
inline constexpr int ExitGaveUp = 4;

// solve FILE [--perfect] [--rate MOVES_PER_SECOND] [--replay OUT.txt] [--max-states N]
int RunSolve(ToolArgs args, ToolStreams& io);

// check --stats: for each level, the mechanics its perfect solution uses, the solution's length and
// par time at 4 moves a second, the states searched and how many first moves lose at once, as a
// Markdown table on the output stream. Fails when a level has no perfect solution.
int PrintLevelStats(const std::vector<std::string>& inputs, ToolStreams& io);

}  // namespace nb
