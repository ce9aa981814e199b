// The board grids: one entry per cell, indexed [x][y], x and y from 0 to 9.
#pragma once

#include <array>

namespace nb {

inline constexpr int BoardCells = 10;

template <class T>
using BoardGrid = std::array<std::array<T, BoardCells>, BoardCells>;

inline bool OnBoard(int x, int y) {
    return x >= 0 && y >= 0 && x < BoardCells && y < BoardCells;
}

}  // namespace nb
