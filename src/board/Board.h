// The board of the level being played: which tile object stands on each cell, the grass component
// of each grass cell, the kind each cell starts every try with, and the cell maths every rule uses
// (which cells are on the board, where a cell is in the scene). The live kind of a cell is the tag
// of its tile object, read and written here.
#pragma once

#include <string>

#include "board/BoardGrid.h"
#include "board/TileKind.h"
#include "platform/core/Math.h"

namespace nb {

class GameObject;
// The grass component lives with the pieces; the board only holds it for the rules that use it.
class TileBehaviour;

class Board {
public:
    // Tuning values; the scene may override them. Scene units between two cells' origins, and the
    // cells per side that the rules play on (never more than the grids hold).
    int spacing = 16;
    int gridSize = BoardCells;

    BoardGrid<GameObject*> tiles{};
    BoardGrid<TileBehaviour*> tileBe{};
    BoardGrid<TileKind> tagMap{};

    // The cells per side that are played on: gridSize, kept within the grids.
    int Side() const;
    // Both coordinates from 0 to below Side().
    bool OnGrid(int x, int y) const;
    // The scene position of a cell: (x · spacing, 0, y · spacing).
    Vec3 CellPosition(int x, int y) const;

    // The tile object of a cell, or null off the board.
    GameObject* TileAt(int x, int y) const;
    // The grass component of a cell, or null off the board and on every other kind of cell.
    TileBehaviour* GrassAt(int x, int y) const;

    // The live kind of a cell (its tile object's tag), or None off the board or without a tile.
    TileKind KindAt(int x, int y) const;
    // The live tag itself, as the scene's object carries it, of any cell the grids hold; "" past
    // them or without a tile.
    const std::string& LiveTag(int x, int y) const;
    // Writes a kind as the live tag of a cell's tile; nothing past the grids or without a tile.
    void SetTileTag(int x, int y, TileKind kind);

    // Whether any cell starts its tries as this kind.
    bool StartsWith(TileKind kind) const;
    // No tile and no grass on any cell; the tag map stays as it is.
    void ClearTiles();
};

}  // namespace nb
