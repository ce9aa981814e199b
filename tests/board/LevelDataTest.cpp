// The level record's constructors and fills: the blank level, the random level from noise, the moat,
// and fills that stay inside whatever grid they are given.
#include "board/LevelRecords.h"

#include <gtest/gtest.h>

#include <map>

#include "board/BrushTable.h"
#include "platform/core/Random.h"

namespace nb {
namespace {

// Indexing the map starts a missing brush at 0, so the result holds just the brushes that occur.
// Comparing it with a whole expected map therefore also proves that no other brush is on the
// board, and indexing it with an absent brush gives 0.
std::map<int32_t, int> CountBrushes(const TileGrid& grid) {
    std::map<int32_t, int> counts;
    for (const int32_t cell : grid.cells) ++counts[cell];
    return counts;
}

// The 9s fix the board at 10 x 10; ExpectMoat checks both lengths before it relies on this.
bool OnBorder(int x, int y) {
    return x == 0 || y == 0 || x == 9 || y == 9;
}

// Every record the constructors make has this border, whatever fills the inside.
void ExpectMoat(const TileGrid& grid) {
    // The loop below reads cells 0 to 9 on both axes, so a wrong size must end here. A failed
    // ASSERT leaves only this helper: the test that called it runs on.
    ASSERT_EQ(grid.lengthX, 10);
    ASSERT_EQ(grid.lengthY, 10);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (!OnBorder(x, y)) continue;
            // Just two corners are special: (0, 0) is the start and (9, 9) the target. The other
            // two, (0, 9) and (9, 0), are water like the sides.
            const int32_t expected = x == 0 && y == 0 ? StartBrush : x == 9 && y == 9 ? TargetBrush : WaterBrush;
            EXPECT_EQ(grid.At(x, y), expected) << "cell (" << x << ", " << y << ")";
        }
    }
}

TEST(LevelDataTest, BlankLevelHasTheEditorDefaults) {
    const LevelData level;
    EXPECT_EQ(level.author, "Brindel");
    EXPECT_EQ(level.levelName, "New Level");
    EXPECT_EQ(level.fileName, "Filename");
    EXPECT_EQ(level.timeLimit, 60);
    EXPECT_EQ(level.floorMatID, 0);
    EXPECT_EQ(level.skinID, 0);
    EXPECT_EQ(level.cameraZoom, 70);
    EXPECT_EQ(level.camRotation, 0);
    EXPECT_EQ(level.camNudgeX, 80);
    EXPECT_EQ(level.camNudgeZ, 80);
    EXPECT_EQ(level.startRot, 90);
    EXPECT_TRUE(level.hasSeeds);
}

TEST(LevelDataTest, BlankBoardIsGrassInsideAMoat) {
    const LevelData level;
    ExpectMoat(level.tileData);
    // The border of a 10 x 10 board has 36 cells. Taking off the start and target corners leaves
    // 34 of water, and the inside is 8 x 8 = 64 of grass, which adds up to 100.
    const std::map<int32_t, int> expected{{WaterBrush, 34}, {StartBrush, 1}, {TargetBrush, 1}, {GrassBrush, 64}};
    EXPECT_EQ(CountBrushes(level.tileData), expected);
}

TEST(LevelDataTest, BlankEggsAndItemsAreUnplaced) {
    const LevelData level;
    ASSERT_EQ(level.eggData.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The eggs wait along the diagonal, clear of the border: egg 0 at (1, 1), egg 3 at (4, 4).
        // They count as unplaced because active is false, not because of their position.
        EXPECT_EQ(level.eggData[static_cast<size_t>(i)],
                  (EggData{.matID = i, .x = i + 1, .y = i + 1, .active = false}));
    }
    ASSERT_EQ(level.itemData.size(), 4u);
    for (const ItemData& item : level.itemData) {
        EXPECT_EQ(item.itemName, "item");
        EXPECT_FALSE(item.itemDescription.has_value());
        EXPECT_EQ(item.itemID, 0);
        EXPECT_EQ(item.x, 0);
        EXPECT_EQ(item.y, 0);
        EXPECT_FALSE(item.found);
        EXPECT_FALSE(item.active);
    }
}

TEST(LevelDataTest, RandomLevelKeepsTheMoatAndFillsOnlyWaterOrGrass) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // A new generator for each seed makes every level depend on its own seed alone, so the
        // seed in a failure message is enough to build that level again.
        Random random(seed);
        const LevelData level(true, random);
        ExpectMoat(level.tileData);
        for (int x = 1; x < 9; ++x) {
            for (int y = 1; y < 9; ++y) {
                const int32_t brush = level.tileData.At(x, y);
                EXPECT_TRUE(brush == WaterBrush || brush == GrassBrush)
                    << "seed " << seed << " cell (" << x << ", " << y << ") = " << brush;
            }
        }
    }
}

TEST(LevelDataTest, RandomLevelSamplesTheNoiseTwoUnitsPerCell) {
    Random random(99);
    // The copy must be taken before the constructor draws from the generator. It then replays the
    // same two numbers, which pins the draw order too: the x offset first, then the y offset, with
    // no draw before them.
    Random copy = random;
    const LevelData level(true, random);
    const float ox = copy.Range(0.0f, 999.0f);
    const float oy = copy.Range(0.0f, 999.0f);
    for (int x = 1; x < 9; ++x) {
        for (int y = 1; y < 9; ++y) {
            // Cell (1, 1) samples at (ox + 2, oy + 2) and cell (8, 8) at (ox + 16, oy + 16). The
            // border is left out because the moat covers whatever the noise gave there.
            const float n = PerlinNoise(ox + 2.0f * static_cast<float>(x), oy + 2.0f * static_cast<float>(y));
            // The comparison is strict, so a sample of exactly 0.5 is grass.
            EXPECT_EQ(level.tileData.At(x, y), n < 0.5f ? WaterBrush : GrassBrush) << "cell (" << x << ", " << y << ")";
        }
    }
}

TEST(LevelDataTest, RandomLevelMembers) {
    Random random(4);
    const LevelData level(true, random);
    EXPECT_EQ(level.author, "Brindel");
    EXPECT_EQ(level.levelName, "RND Level");
    EXPECT_EQ(level.fileName, "RND_filename");
    EXPECT_EQ(level.timeLimit, 60);
    EXPECT_EQ(level.cameraZoom, 70);
    EXPECT_EQ(level.startRot, 90);
    EXPECT_TRUE(level.hasSeeds);
    // A random level carries eight eggs where the blank one has four, but they follow the same
    // diagonal, so egg 7 waits at (8, 8).
    ASSERT_EQ(level.eggData.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(level.eggData[static_cast<size_t>(i)],
                  (EggData{.matID = i, .x = i + 1, .y = i + 1, .active = false}));
    }
    ASSERT_EQ(level.itemData.size(), 4u);
    for (const ItemData& item : level.itemData) {
        // Capitalised here, while the blank level's items are named "item"; the two constructors
        // differ in this and both spellings are checked.
        EXPECT_EQ(item.itemName, "Item");
        EXPECT_FALSE(item.active);
    }
}

TEST(LevelDataTest, FalseAlsoGivesARandomLevel) {
    // The equality below would also hold if both flags gave a plain grass board. This flag shows
    // that noise was really used, and it gathers over ten seeds because a single board might have
    // no water inside.
    bool sawWaterInside = false;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Random forFalse(seed);
        Random forTrue(seed);
        const LevelData level(false, forFalse);
        // Each constructor gets its own generator from the same seed, since building a level moves
        // the generator on.
        EXPECT_EQ(level, LevelData(true, forTrue)) << "seed " << seed;
        EXPECT_EQ(level.levelName, "RND Level");
        // The moat alone gives exactly 34 water cells, so a 35th must lie inside.
        sawWaterInside = sawWaterInside || CountBrushes(level.tileData)[WaterBrush] > 34;
    }
    EXPECT_TRUE(sawWaterInside);
}

TEST(LevelDataTest, SameSeedSameLevelOtherSeedOtherBoard) {
    Random a(123);
    Random b(123);
    Random c(124);
    const LevelData first(true, a);
    EXPECT_EQ(first, LevelData(true, b));
    // Just the boards are compared, so the difference has to come from the noise and not from
    // another member.
    EXPECT_NE(first.tileData, LevelData(true, c).tileData);
}

TEST(LevelDataTest, FillTileArrayFillsThenDrawsTheMoat) {
    LevelData level;
    // The order inside the fill matters: the brush goes everywhere first and the moat is drawn
    // over it. The other way round, the border would be brush 4 as well.
    level.FillTileArray(4);
    ExpectMoat(level.tileData);
    EXPECT_EQ(CountBrushes(level.tileData)[4], 64);
}

TEST(LevelDataTest, FillsStayInsideASmallerGrid) {
    LevelData level;
    level.tileData = TileGrid(4, 3);
    level.FillTileArray(5);
    // Rows 0 and 9 and columns 0 and 9 are the moat; only row 0 and column 0 lie inside a 4 x 3 grid.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            // The far corner (3, 2) gets the plain fill, since the moat does not shrink to the
            // grid's own edge. That leaves 3 x 2 = 6 cells with brush 5 and no target, because (9,
            // 9) is outside.
            const int32_t expected = x == 0 && y == 0 ? StartBrush : (x == 0 || y == 0) ? WaterBrush : 5;
            EXPECT_EQ(level.tileData.At(x, y), expected) << "cell (" << x << ", " << y << ")";
        }
    }
    Random random(1);
    // The noise decides what the cells hold, so just their number is checked: 4 x 3 = 12, neither
    // grown nor cut.
    level.FillTileArrayRND(random);
    EXPECT_EQ(level.tileData.cells.size(), 12u);

    // A grid whose cells do not match its lengths is left without a write beyond its cells.
    level.tileData.lengthX = 10;
    level.tileData.lengthY = 10;
    level.FillTileArray(3);
    // The lengths now claim 100 cells while the vector still has 12. The fill must neither trust
    // the lengths nor resize the vector to suit them.
    EXPECT_EQ(level.tileData.cells.size(), 12u);
}

TEST(LevelDataTest, FillsTouchOnlyCellsZeroToNineOfALargerGrid) {
    LevelData level;
    level.tileData = TileGrid(12, 11);
    // Brush 7 marks untouched cells: the fill below writes 3 and the moat's brushes, so a 7 that
    // is still there was never written.
    for (int32_t& cell : level.tileData.cells) cell = 7;
    level.FillTileArray(3);
    EXPECT_EQ(level.tileData.At(9, 9), TargetBrush);
    // The moat stays at column 9 even though this grid runs on to column 11.
    EXPECT_EQ(level.tileData.At(9, 4), WaterBrush);
    EXPECT_EQ(level.tileData.At(4, 4), GrassBrush);
    // This cell and the next lie one step past column 9 and row 9, where a loop that ran one too
    // far would show first.
    EXPECT_EQ(level.tileData.At(10, 4), 7);
    EXPECT_EQ(level.tileData.At(4, 10), 7);
    EXPECT_EQ(level.tileData.At(11, 10), 7);
}

TEST(LevelDataTest, AGridHoldsOnlyTheCellsItCarries) {
    // 3 x 2 by its lengths, but a record cut short carries only the first four cells: (0..1, 0..1).
    TileGrid grid(3, 2);
    // Cells are stored column by column, at index x * lengthY + y. The values become 4 to 9 and
    // the resize keeps 4 to 7, so (0, 1) at index 1 is 5 and (1, 1) at index 3 is 7.
    for (size_t i = 0; i < grid.cells.size(); ++i) grid.cells[i] = static_cast<int32_t>(i) + 4;
    grid.cells.resize(4);
    struct Case {
        int x, y;
        int32_t brush;  // -1: not held, so the fallback
    };
    // (2, 0) is within the lengths but its index 4 is cut off. (0, 2) is the opposite: its index 2
    // exists but belongs to (1, 0), so checking the index alone would wrongly return 6.
    for (const Case c : {Case{0, 0, 4}, Case{0, 1, 5}, Case{1, 1, 7}, Case{2, 0, -1}, Case{2, 1, -1}, Case{0, 2, -1},
                         Case{-1, 0, -1}, Case{0, -1, -1}}) {
        EXPECT_EQ(grid.Holds(c.x, c.y), c.brush >= 0) << "cell (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(grid.BrushOr(c.x, c.y, -1), c.brush) << "cell (" << c.x << ", " << c.y << ")";
    }
}

TEST(LevelDataTest, EmptyRecordHoldsNothing) {
    // Unlike the default constructor, which gives a ready 10 x 10 board, this gives zeros, absent
    // strings and no entries.
    const LevelData level = LevelData::Empty();
    EXPECT_FALSE(level.author.has_value());
    EXPECT_FALSE(level.levelName.has_value());
    EXPECT_FALSE(level.fileName.has_value());
    EXPECT_EQ(level.timeLimit, 0);
    EXPECT_EQ(level.cameraZoom, 0);
    EXPECT_EQ(level.camNudgeX, 0);
    EXPECT_EQ(level.startRot, 0);
    EXPECT_FALSE(level.hasSeeds);
    EXPECT_TRUE(level.eggData.empty());
    EXPECT_TRUE(level.itemData.empty());
    EXPECT_EQ(level.tileData, TileGrid());
}

}  // namespace
}  // namespace nb
