/*
 * Answers the rules' questions about cells from the tag string on each tile object, so the live
 * kind has no second copy to keep in step. Lookups of tiles, grass and kinds stop at Side(), while
 * LiveTag and SetTileTag reach every cell the grids hold. With gridSize 8, cell (9, 9) has kind
 * None, yet its tag can still be read and written.
 */
#include "board/Board.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace nb {

int Board::Side() const {
    // Clamping keeps whatever passes OnGrid inside the grids: a gridSize of 12 gives 10, and a
    // negative one gives 0, a board without cells.
    return std::clamp(gridSize, 0, BoardCells);
}

bool Board::OnGrid(int x, int y) const {
    const int side = Side();
    return x >= 0 && y >= 0 && x < side && y < side;
}

Vec3 Board::CellPosition(int x, int y) const {
    const auto s = static_cast<float>(spacing);
    return {static_cast<float>(x) * s, 0, static_cast<float>(y) * s};
}

GameObject* Board::TileAt(int x, int y) const {
    return OnGrid(x, y) ? tiles.At(x, y) : nullptr;
}

TileBehaviour* Board::GrassAt(int x, int y) const {
    return OnGrid(x, y) ? tileBe.At(x, y) : nullptr;
}

TileKind Board::KindAt(int x, int y) const {
    const GameObject* tile = TileAt(x, y);
    return tile != nullptr ? KindOfTag(tile->tag) : TileKind::None;
}

const std::string& Board::LiveTag(int x, int y) const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    const GameObject* tile = OnBoard(x, y) ? tiles.At(x, y) : nullptr;
    return tile != nullptr ? tile->tag : none;
}

void Board::SetTileTag(int x, int y, TileKind kind) {
    if (!OnBoard(x, y)) return;
    if (GameObject* tile = tiles.At(x, y)) tile->tag.assign(TagOfKind(kind));
}

bool Board::StartsWith(TileKind kind) const {
    return std::find(tagMap.begin(), tagMap.end(), kind) != tagMap.end();
}

void Board::ClearTiles() {
    tiles.Fill(nullptr);
    tileBe.Fill(nullptr);
}

}  // namespace nb
