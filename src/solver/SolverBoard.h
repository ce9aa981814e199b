// The solver's picture of a level: what each cell is when a try starts, and where the pieces stand.
// Built once per level from its record; the search never looks at the record again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelRecords.h"
#include "platform/core/Result.h"

namespace nb::solver {

// A cell is x + 10 y; NoCell marks "nowhere" (a sunk boulder, a carried egg).
using Cell = uint8_t;
inline constexpr int Side = 10;
inline constexpr int CellCount = Side * Side;
inline constexpr Cell NoCell = 0xff;

inline constexpr int CellX(int cell) {
    return cell % Side;
}
inline constexpr int CellY(int cell) {
    return cell / Side;
}
inline constexpr Cell MakeCell(int x, int y) {
    return static_cast<Cell>(x + Side * y);
}

// The directions as the unturned camera maps the four commands: 0 "UP" (+y), 1 "LEFT" (-x),
// 2 "DOWN" (-y), 3 "RIGHT" (+x).
inline constexpr std::array<int, 4> StepX{0, -1, 0, 1};
inline constexpr std::array<int, 4> StepY{1, 0, -1, 0};
inline constexpr bool AlongX(int direction) {
    return direction % 2 == 1;
}
// The cell `count` steps from `cell` in `direction`, or NoCell off the board.
constexpr Cell Offset(int cell, int direction, int count = 1) {
    const int x = CellX(cell) + StepX[static_cast<size_t>(direction)] * count;
    const int y = CellY(cell) + StepY[static_cast<size_t>(direction)] * count;
    if (x < 0 || y < 0 || x >= Side || y >= Side) return NoCell;
    return MakeCell(x, y);
}

// Offset for one and two steps, looked up: the searches ask for them millions of times.
struct Neighbours {
    std::array<std::array<Cell, 4>, CellCount> one{};
    std::array<std::array<Cell, 4>, CellCount> two{};
    constexpr Neighbours() {
        for (int cell = 0; cell < CellCount; ++cell) {
            for (int direction = 0; direction < 4; ++direction) {
                one[static_cast<size_t>(cell)][static_cast<size_t>(direction)] = Offset(cell, direction, 1);
                two[static_cast<size_t>(cell)][static_cast<size_t>(direction)] = Offset(cell, direction, 2);
            }
        }
    }
};
inline constexpr Neighbours NeighbourTable{};

// The tags the rules key on, plus Unsure: a cell whose tag changes too close to the moment it is
// read for the solver to lean on it.
enum class Tag : uint8_t { Water, Grass, Rock, Start, Target, Pad, Log, LogX, LogY, Block, Other, Unsure };
const char* TagName(Tag tag);

enum class ItemKind : uint8_t { None, Seeds, Apple, Crown };

// Limits of the compact state; a level past them is refused with a message.
inline constexpr int MaxLogs = 16;
inline constexpr int MaxBoulders = 8;
inline constexpr int MaxEggs = 4;
inline constexpr int MaxItems = 4;
inline constexpr int MaxGrass = 100;

struct LogInfo {
    Cell cell;
    int height;
};

struct EggInfo {
    bool active = false;
    Cell cell = NoCell;
};

struct ItemInfo {
    ItemKind kind = ItemKind::None;  // None: not placed, or a template that gives nothing
    Cell cell = NoCell;
};

struct SolverBoard {
    std::array<Tag, CellCount> baseTag{};  // the tag a try starts with, a boulder's cell as "Rock"
    std::array<int8_t, CellCount> grassIndex{};
    std::array<int8_t, CellCount> padIndex{};
    std::array<int8_t, CellCount> logIndex{};
    std::vector<Cell> grassCells;
    std::vector<Cell> padCells;
    std::vector<LogInfo> logs;        // in the game's placement order
    std::vector<Cell> boulderStarts;  // by boulder number
    std::array<EggInfo, MaxEggs> eggs{};
    std::array<ItemInfo, MaxItems> items{};
    int eggsInLevel = 0;
    bool eggsInSlotOrder = true;  // the placed eggs are slots 0 .. eggsInLevel - 1, so order can hold
    bool hasSeeds = true;
    Cell start = NoCell;
    Cell target = NoCell;  // NoCell: the level cannot be won
    std::string name;      // the level's name, for messages
};

// Fails when the grid is not 10 x 10, a brush is unknown, or the level has more pieces than the
// solver's state holds.
Result<SolverBoard> MakeSolverBoard(const LevelData& level);

}  // namespace nb::solver
