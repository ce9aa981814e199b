// The board grids: one entry per cell of the 10 x 10 board, addressed by int cells (x the column,
// y the row), so that no rule converts a cell to an index of its own.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace nb {

inline constexpr int BoardCells = 10;

inline constexpr bool OnBoard(int x, int y) {
    return x >= 0 && y >= 0 && x < BoardCells && y < BoardCells;
}

template <class T>
class BoardGrid {
public:
    // The entry of a cell on the board; a cell off it is a caller's fault.
    T& At(int x, int y) { return cells_[Index(x, y)]; }
    const T& At(int x, int y) const { return cells_[Index(x, y)]; }

    void Fill(const T& value) { cells_.fill(value); }

    // Every entry, column by column (x outer, y inner).
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

private:
    static size_t Index(int x, int y) {
        assert(OnBoard(x, y));
        return static_cast<size_t>(x * BoardCells + y);
    }

    std::array<T, static_cast<size_t>(BoardCells* BoardCells)> cells_{};
};

}  // namespace nb
