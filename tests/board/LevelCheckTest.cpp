// The checks a level must pass before it ships: each fault of a small board, and the line that
// names it.
#include "board/LevelCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace nb {
namespace {

// The blank level with one egg placed: fit for play.
LevelData GoodLevel() {
    // The default level already has its start on (0, 0), its nest on (9, 9) and egg 0 at x = 1,
    // and the cases below build on those places. An active egg is all it lacks to pass.
    LevelData level;
    level.eggData[0].active = true;
    return level;
}

TEST(LevelCheckTest, AGoodLevelHasNoProblems) {
    EXPECT_TRUE(CheckLevel(GoodLevel()).empty());
    LevelData withEverything = GoodLevel();
    // Puts brushes 3 to 11 on x = 1 to 9 of the row y = 5. Brushes 1 and 2 are left out, because a
    // second start or nest would be a fault, and the row keeps clear of the two corners that hold
    // the first ones.
    for (int brush = 3; brush < 12; ++brush) withEverything.tileData.At(brush - 2, 5) = brush;
    withEverything.itemData[0] = ItemData{
        .itemName = "crown", .itemDescription = {}, .itemID = 2, .x = 9, .y = 0, .found = false, .active = true};
    // This item stays inactive, but its itemID is checked all the same, so it has to be a known
    // one.
    withEverything.itemData[3].itemID = 1;
    // The egg on (0, 9) and the crown on (9, 0) sit on the board's outermost cells, which still
    // count as on it.
    withEverything.eggData[3] = EggData{.matID = 3, .x = 0, .y = 9, .active = true};
    withEverything.eggData.resize(8);  // entries past 3 are carried and ignored while inactive
    withEverything.itemData.resize(6);
    EXPECT_TRUE(CheckLevel(withEverything).empty());
}

// Warnings come from a function of their own and do not make a level unfit: once hasSeeds is
// false, the same level has one warning and still no problems.
TEST(LevelCheckTest, AnItemOnALevelWithoutSeedsIsWarnedAboutButPasses) {
    LevelData level = GoodLevel();
    level.itemData[1] =
        ItemData{.itemName = "bag", .itemDescription = {}, .itemID = 0, .x = 3, .y = 4, .found = false, .active = true};
    // Placed like item 1 but inactive, so the single warning expected below must leave it out.
    level.itemData[2] = ItemData{
        .itemName = "apple", .itemDescription = {}, .itemID = 1, .x = 5, .y = 5, .found = false, .active = false};
    EXPECT_TRUE(LevelWarnings(level).empty()) << "the grass gives seeds too: nothing to say";
    level.hasSeeds = false;
    EXPECT_TRUE(CheckLevel(level).empty());
    EXPECT_EQ(LevelWarnings(level),
              std::vector<std::string>{"item 1 at (3, 4) gives seeds (five seeds) on a level without seeds (hasSeeds "
                                       "false): its grass holds none, and the seed counter shows only once the bird "
                                       "holds a seed"})
        << "an inactive item gives nothing";
}

TEST(LevelCheckTest, EachFaultGivesOneLineThatNamesIt) {
    struct Case {
        const char* name;
        // Changes a good level in place to bring in the fault.
        std::function<void(LevelData&)> spoil;
        // The complete expected output, in order; a line too many fails the case just like a
        // missing one.
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"unknown brushes",
         [](LevelData& l) {
             // 12 is the first number past the table. The two cells also show the scan order: (4,
             // 5) is reported before (6, 1), so x is the outer loop and y the inner one.
             l.tileData.At(4, 5) = 12;
             l.tileData.At(6, 1) = -1;
         },
         {"cell (4, 5) has brush 12, which is not a known brush (0 to 11)",
          "cell (6, 1) has brush -1, which is not a known brush (0 to 11)"}},
        {"no start",
         [](LevelData& l) { l.tileData.At(0, 0) = 0; },
         {"no Start tile (brush 1): the bird would start at (4, 4)"}},
        {"two starts",
         [](LevelData& l) { l.tileData.At(5, 5) = 1; },
         {"2 Start tiles (brush 1) at (0, 0) and (5, 5): a level needs exactly one; the last, (5, 5), would win"}},
        {"no nest",
         [](LevelData& l) { l.tileData.At(9, 9) = 4; },
         {"no Target tile (brush 2): the level cannot be won"}},
        {"three nests",
         [](LevelData& l) {
             // Set in the order (1, 3), (1, 2) but reported as (1, 2), (1, 3), since the message
             // follows the scan and not the edits. The default nest on (9, 9) is scanned last, so
             // it is the one that would win.
             l.tileData.At(1, 3) = 2;
             l.tileData.At(1, 2) = 2;
         },
         {"3 Target tiles (brush 2) at (1, 2), (1, 3) and (9, 9): a level needs exactly one; the last, (9, 9), would "
          "win"}},
        {"grid too small",
         [](LevelData& l) {
             // The new grid replaces the default start and nest, so both are placed again to keep
             // the size as the single fault. The nest goes to (8, 9), because a grid 9 wide has no
             // x = 9.
             l.tileData = TileGrid(9, 10);
             l.tileData.At(0, 0) = 1;
             l.tileData.At(8, 9) = 2;
         },
         {"tileData is 9 x 10, expected 10 x 10"}},
        {"grid too large, cells past the board unchecked",
         [](LevelData& l) {
             l.tileData = TileGrid(10, 11);
             l.tileData.At(0, 0) = 1;
             l.tileData.At(9, 9) = 2;
             // The row y = 10 lies past the board, so its unknown brush 99 must not add a second
             // line.
             l.tileData.At(9, 10) = 99;
         },
         {"tileData is 10 x 11, expected 10 x 10"}},
        {"egg off the board",
         [](LevelData& l) { l.eggData[1] = EggData{.matID = 1, .x = 10, .y = 3, .active = true}; },
         {"egg 1 is active but at (10, 3), off the 10 x 10 board"}},
        {"egg past the four that play",
         [](LevelData& l) {
             // Index 4 is the first entry that takes no part in play. Having the entry is fine, as
             // the good level above carries eight; making it active is the fault.
             l.eggData.resize(5);
             l.eggData[4].active = true;
         },
         {"egg 4 is active, but only eggs 0 to 3 take part in play"}},
        {"no egg",
         [](LevelData& l) { l.eggData[0].active = false; },
         {"no active egg among eggs 0 to 3 on the board: the level cannot be won"}},
        {"only egg off the board",
         [](LevelData& l) { l.eggData[0].y = -1; },
         {"egg 0 is active but at (1, -1), off the 10 x 10 board",
          "no active egg among eggs 0 to 3 on the board: the level cannot be won"}},
        {"unknown item, placed or not",
         [](LevelData& l) {
             // Item 2 is not active, yet its unknown itemID is reported, whereas a position is
             // checked only for active items. Item 1 is changed second but reported first, as the
             // lines follow the index.
             l.itemData[2].itemID = 3;
             l.itemData[1] = ItemData{
                 .itemName = "x", .itemDescription = {}, .itemID = -1, .x = 2, .y = 2, .found = false, .active = true};
         },
         {"item 1 has itemID -1, which is not a known item template (0 to 2)",
          "item 2 has itemID 3, which is not a known item template (0 to 2)"}},
        {"item off the board",
         [](LevelData& l) {
             // The itemID 0 is a known one, which leaves the position as the only fault.
             l.itemData[3] = ItemData{
                 .itemName = "x", .itemDescription = {}, .itemID = 0, .x = -1, .y = 0, .found = false, .active = true};
         },
         {"item 3 is active but at (-1, 0), off the 10 x 10 board"}},
        {"inactive item off the board", [](LevelData& l) { l.itemData[3].x = 40; }, {}},
        {"too few items",
         [](LevelData& l) { l.itemData.resize(3); },
         {"itemData has 3 entries, the game needs at least 4"}},
        {"item past the four that play",
         [](LevelData& l) {
             l.itemData.resize(6);
             l.itemData[5].active = true;
             l.itemData[4].itemID = 50;  // not made by the game, so not a problem
         },
         {"item 5 is active, but only items 0 to 3 take part in play"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh good level, so the faults of one cannot add lines to the
        // next.
        LevelData level = GoodLevel();
        c.spoil(level);
        EXPECT_EQ(CheckLevel(level), c.problems) << c.name;
    }
}

// Breaks something in each part of the level at once to pin the order of the report: grid size,
// cells, start, nest, eggs, then items.
TEST(LevelCheckTest, ProblemsComeInAFixedOrder) {
    // Unlike the default level, the empty one has no items at all, which is where the last
    // expected line comes from.
    LevelData level = LevelData::Empty();
    level.tileData = TileGrid(2, 2);
    // A grid of the wrong size still has the cells it shares with the board checked, so brush 30
    // on (1, 1) is reported along with the size.
    level.tileData.At(1, 1) = 30;
    const std::vector<std::string> expected{
        "tileData is 2 x 2, expected 10 x 10",
        "cell (1, 1) has brush 30, which is not a known brush (0 to 11)",
        "no Start tile (brush 1): the bird would start at (4, 4)",
        "no Target tile (brush 2): the level cannot be won",
        "no active egg among eggs 0 to 3 on the board: the level cannot be won",
        "itemData has 0 entries, the game needs at least 4",
    };
    EXPECT_EQ(CheckLevel(level), expected);
}

}  // namespace
}  // namespace nb
