// The checks a level file must pass before it ships: what the board construction, the eggs and the
// items take for granted about a record, and the one start and one nest a level needs.
#pragma once

#include <string>
#include <vector>

#include "board/LevelRecords.h"

namespace nb {

// One line per problem, in a fixed order (grid, cells, start and nest, eggs, items), each naming the
// cell or entry at fault; empty when the level is fit for play.
std::vector<std::string> CheckLevel(const LevelData& level);

}  // namespace nb
