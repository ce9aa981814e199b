// The checks a level file must pass before it ships: what the board construction, the eggs and the
// items take for granted about a record, and the one start and one nest a level needs. The game
// refuses to load a level that fails the checks of play, the tool ships none that fails any.
#pragma once

#include <string>
#include <vector>

#include "board/LevelRecords.h"

namespace nb {

// One line per problem, in a fixed order (grid, cells, start and nest, eggs, items), each naming the
// cell or entry at fault; empty when the level is fit for play.
std::vector<std::string> CheckLevel(const LevelData& level);

// The problems among those that make a board the game cannot play: a grid or brush it cannot
// build, no start for the bird, an egg or item in play off the board, values that no arithmetic of
// the board can take. A level without a nest or an egg is played (it cannot be won), as are one
// with several starts or nests (the last one placed counts).
std::vector<std::string> CheckLevelForPlay(const LevelData& level);

// Lines about what a level may not mean to do, though it plays: an item that gives seeds on a level
// whose grass holds none (hasSeeds false), where the seed counter stays hidden until the bird holds
// a seed. Empty when there is nothing to say.
std::vector<std::string> LevelWarnings(const LevelData& level);

}  // namespace nb
