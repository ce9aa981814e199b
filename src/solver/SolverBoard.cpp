// The level record turned into the solver's board: tags from the brush table, the grass, pads, logs
// and boulders numbered the way the game numbers them, and the eggs and items that take part.
#include "solver/SolverBoard.h"

#include "board/BrushTable.h"

namespace nb::solver {
namespace {

// Block and Unsure never come from here: they depend on the state of a try, and SolverRules::TagAt
// works them out from the boulders and timers.
Tag TagOf(std::string_view tag) {
    if (tag == TileTag::Water) return Tag::Water;
    if (tag == TileTag::Grass) return Tag::Grass;
    if (tag == TileTag::Rock) return Tag::Rock;
    if (tag == TileTag::Start) return Tag::Start;
    if (tag == TileTag::Target) return Tag::Target;
    if (tag == TileTag::Pad) return Tag::Pad;
    if (tag == TileTag::Log) return Tag::Log;
    if (tag == TileTag::LogX) return Tag::LogX;
    if (tag == TileTag::LogY) return Tag::LogY;
    // A boulder's cell reads "Rock" once the boulder has left it.
    if (tag == TileTag::Boulder) return Tag::Rock;
    // Any other tag is kept, not refused. Press lets the bird land on such a cell, but no boulder
    // can be pushed onto it and no log can fall over it.
    return Tag::Other;
}

// An item that comes out as None keeps its slot, and TakeItemsAt passes over it.
ItemKind KindOf(std::string_view tag) {
    if (tag == ItemTag::Seeds) return ItemKind::Seeds;
    if (tag == ItemTag::Apple) return ItemKind::Apple;
    if (tag == ItemTag::Crown) return ItemKind::Crown;
    return ItemKind::None;
}

}  // namespace

const char* TagName(Tag tag) {
    switch (tag) {
        case Tag::Water:
            return "Water";
        case Tag::Grass:
            return "Grass";
        case Tag::Rock:
            return "Rock";
        case Tag::Start:
            return "Start";
        case Tag::Target:
            return "Target";
        case Tag::Pad:
            return "Pad";
        case Tag::Log:
            return "Log";
        case Tag::LogX:
            return "LogX";
        case Tag::LogY:
            return "LogY";
        case Tag::Block:
            return "Block";
        case Tag::Other:
            return "Other";
        case Tag::Unsure:
            return "Unsure";
    }
    return "?";
}

// Stops at the first fault found and returns its message, so a caller never gets a half-filled
// board.
Result<SolverBoard> MakeSolverBoard(const LevelData& level) {
    const TileGrid& grid = level.tileData;
    // The cell count is checked along with the two sides, since the loops below read all 100
    // cells.
    if (grid.lengthX != Side || grid.lengthY != Side || grid.cells.size() != static_cast<size_t>(CellCount)) {
        return Error{"the board is " + std::to_string(grid.lengthX) + " x " + std::to_string(grid.lengthY) +
                     ", the game plays 10 x 10"};
    }
    SolverBoard board;
    board.name = level.levelName.value_or("");
    // Land gives a newly visited grass tile a seed to pick up only when this is set.
    board.hasSeeds = level.hasSeeds;
    // 0 is a valid piece number, so cells without a piece need -1; the rules test these indexes
    // with >= 0.
    board.grassIndex.fill(-1);
    board.padIndex.fill(-1);
    board.logIndex.fill(-1);
    // The game places column by column, each from y = 0 up: boulders and logs are numbered so.
    for (int x = 0; x < Side; ++x) {
        // For example, cell 30 at (0, 3) is numbered before cell 1 at (1, 0).
        for (int y = 0; y < Side; ++y) {
            const int32_t number = grid.At(x, y);
            const BrushInfo* brush = FindBrush(number);
            if (brush == nullptr) {
                return Error{"cell (" + std::to_string(x) + ", " + std::to_string(y) + ") has brush " +
                             std::to_string(number) + ", which is not a known brush"};
            }
            const Cell cell = MakeCell(x, y);
            const Tag tag = TagOf(brush->tag);
            board.baseTag[cell] = tag;
            switch (tag) {
                case Tag::Grass:
                    // The size before the push is the new tile's number; with 100 cells it is 99
                    // at most, which fits an int8_t.
                    board.grassIndex[cell] = static_cast<int8_t>(board.grassCells.size());
                    board.grassCells.push_back(cell);
                    break;
                case Tag::Pad:
                    board.padIndex[cell] = static_cast<int8_t>(board.padCells.size());
                    board.padCells.push_back(cell);
                    break;
                case Tag::Log:
                    // The state keeps one bit per log in the 16-bit logsFallen and two bits for
                    // its direction in the 32-bit logFall, so a 17th log has no room.
                    if (board.logs.size() >= static_cast<size_t>(MaxLogs)) {
                        return Error{"more than " + std::to_string(MaxLogs) + " logs"};
                    }
                    board.logIndex[cell] = static_cast<int8_t>(board.logs.size());
                    board.logs.push_back({cell, brush->logHeight});
                    break;
                case Tag::Start:
                    // With several start cells the last one in placement order counts; the same
                    // goes for targets.
                    board.start = cell;
                    break;
                case Tag::Target:
                    board.target = cell;
                    break;
                default:
                    break;
            }
            // Tested on the brush itself, since TagOf has already turned a boulder into Rock and
            // the switch can't tell it from plain rock.
            if (brush->tag == TileTag::Boulder) {
                if (board.boulderStarts.size() >= static_cast<size_t>(MaxBoulders)) {
                    return Error{"more than " + std::to_string(MaxBoulders) + " boulders"};
                }
                board.boulderStarts.push_back(cell);
            }
        }
    }
    if (board.start == NoCell) board.start = MakeCell(4, 4);

    // Eggs keep their slot as their number, gaps included, because Land compares that number with
    // the count collected in order.
    for (size_t slot = 0; slot < level.eggData.size() && slot < static_cast<size_t>(MaxEggs); ++slot) {
        const EggData& egg = level.eggData[slot];
        if (!egg.active) continue;
        if (egg.x < 0 || egg.y < 0 || egg.x >= Side || egg.y >= Side) {
            return Error{"egg " + std::to_string(slot) + " lies off the board"};
        }
        board.eggs[slot] = {true, MakeCell(egg.x, egg.y)};
        // Before the increment eggsInLevel is the number of eggs placed so far, which equals the
        // slot only while there is no gap. Slots 0 and 1 pass; with slots 0 and 2 the second egg
        // compares 2 with 1 and clears the flag.
        if (static_cast<int>(slot) != board.eggsInLevel) board.eggsInSlotOrder = false;
        ++board.eggsInLevel;
    }
    for (size_t slot = 0; slot < level.itemData.size() && slot < static_cast<size_t>(MaxItems); ++slot) {
        const ItemData& item = level.itemData[slot];
        if (!item.active) continue;
        const ItemTemplateInfo* info = FindItemTemplate(item.itemID);
        // An unknown or off-board item is dropped without an error, leaving its slot at None. An
        // egg off the board is refused instead, as eggsInLevel decides when a try is won.
        if (info == nullptr || item.x < 0 || item.y < 0 || item.x >= Side || item.y >= Side) continue;
        board.items[slot] = {KindOf(info->tag), MakeCell(item.x, item.y)};
    }
    return board;
}

}  // namespace nb::solver
