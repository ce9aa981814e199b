// The board's cell maths and live kinds on a few loose tile objects: which cells are played on for a
// gridSize, where a cell sits in the scene, and the tag strings a kind turns into and back.
#include "board/Board.h"

#include <gtest/gtest.h>

#include "board/BrushTable.h"
#include "platform/core/FakePlatform.h"
#include "platform/core/GameObject.h"

namespace nb {
namespace {

TEST(TileKindTest, EveryKindIsItsTagAndBack) {
    for (int k = 0; k <= static_cast<int>(TileKind::Boulder); ++k) {
        const auto kind = static_cast<TileKind>(k);
        EXPECT_EQ(KindOfTag(TagOfKind(kind)), kind) << k;
    }
    // Every brush's tag is a kind of its own, so a template's tag survives the tag map.
    for (const BrushInfo& brush : Brushes()) {
        EXPECT_NE(KindOfTag(brush.tag), TileKind::None) << brush.number;
        EXPECT_EQ(TagOfKind(KindOfTag(brush.tag)), brush.tag) << brush.number;
    }
    for (const char* outside : {"", "Untagged", "water", "Log ", "Rack", "Pod", "Targets"})
        EXPECT_EQ(KindOfTag(outside), TileKind::None) << outside;
}

struct SideCase {
    int gridSize;
    int side;
};

TEST(BoardTest, TheCellsOnTheGridFollowGridSizeWithinTheGrids) {
    for (const SideCase c : {SideCase{10, 10}, SideCase{4, 4}, SideCase{0, 0}, SideCase{-3, 0}, SideCase{25, 10}}) {
        SCOPED_TRACE(testing::Message() << "gridSize " << c.gridSize);
        Board board;
        board.gridSize = c.gridSize;
        EXPECT_EQ(board.Side(), c.side);
        EXPECT_EQ(board.OnGrid(c.side - 1, c.side - 1), c.side > 0);
        EXPECT_FALSE(board.OnGrid(c.side, 0));
        EXPECT_FALSE(board.OnGrid(0, c.side));
        EXPECT_FALSE(board.OnGrid(-1, 0));
        EXPECT_FALSE(board.OnGrid(0, -1));
        // Reads off the grid answer "nothing there" instead of reaching past the grids.
        EXPECT_EQ(board.TileAt(c.side, c.side), nullptr);
        EXPECT_EQ(board.GrassAt(-1, 3), nullptr);
        EXPECT_EQ(board.KindAt(c.side, 0), TileKind::None);
    }
}

TEST(BoardTest, ACellSitsAtItsSpacing) {
    Board board;
    EXPECT_EQ(board.CellPosition(0, 0), (Vec3{0, 0, 0}));
    EXPECT_EQ(board.CellPosition(3, 7), (Vec3{48, 0, 112}));
    board.spacing = 5;
    EXPECT_EQ(board.CellPosition(9, 2), (Vec3{45, 0, 10}));
}

TEST(BoardTest, TheLiveKindIsTheTileObjectsTag) {
    test::SceneHarness h;
    GameObject& pad = h.scene.CreateObject("pad");
    GameObject& odd = h.scene.CreateObject("odd");
    pad.tag = "Pad";
    odd.tag = "Untagged";
    Board board;
    board.tiles.At(2, 3) = &pad;
    board.tiles.At(9, 9) = &odd;

    EXPECT_EQ(board.KindAt(2, 3), TileKind::Pad);
    EXPECT_EQ(board.KindAt(9, 9), TileKind::None) << "a tag outside the vocabulary is no kind";
    EXPECT_EQ(board.LiveTag(9, 9), "Untagged") << "the dump still sees the object's own tag";
    EXPECT_EQ(board.KindAt(3, 2), TileKind::None) << "a cell without a tile";

    board.SetTileTag(2, 3, TileKind::Water);
    EXPECT_EQ(pad.tag, "Water");
    EXPECT_EQ(board.KindAt(2, 3), TileKind::Water);
    board.SetTileTag(3, 2, TileKind::Block);  // no tile: nothing to write
    board.SetTileTag(10, 0, TileKind::Block);
    EXPECT_EQ(board.LiveTag(3, 2), "");

    // The tag map is the start of every try: clearing the tiles leaves it.
    board.tagMap.At(2, 3) = TileKind::Pad;
    EXPECT_TRUE(board.StartsWith(TileKind::Pad));
    EXPECT_FALSE(board.StartsWith(TileKind::Log));
    board.ClearTiles();
    EXPECT_EQ(board.TileAt(2, 3), nullptr);
    EXPECT_EQ(board.LiveTag(2, 3), "");
    EXPECT_TRUE(board.StartsWith(TileKind::Pad));
}

}  // namespace
}  // namespace nb
