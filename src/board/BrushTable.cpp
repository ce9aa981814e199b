// The one table of brushes and item templates that the board, the scene, the level text and the
// tool share.
#include "board/BrushTable.h"

#include <array>

namespace nb {
namespace {

// A new row also needs the array size raised; a size without its row leaves an entry numbered 0,
// which the check below rejects. Tags repeat, so a tag alone does not identify a brush: 4, 10 and
// 11 are all Rock and differ in decoration, and 6 to 8 are all Log and differ in logHeight.
constexpr std::array<BrushInfo, 12> BrushList{{
    {0, TileTag::Water, "open water", 0, Decoration::None, '~'},
    {1, TileTag::Start, "the bird's start tile", 0, Decoration::None, 'S'},
    {2, TileTag::Target, "the nest", 0, Decoration::None, 'N'},
    {3, TileTag::Grass, "grass that sinks after a visit", 0, Decoration::None, '.'},
    {4, TileTag::Rock, "solid rock", 0, Decoration::None, '#'},
    {5, TileTag::Pad, "a floating pad that dips under the bird", 0, Decoration::None, 'o'},
    {6, TileTag::Log, "a standing log of height 1", 1, Decoration::None, '1'},
    {7, TileTag::Log, "a standing log of height 2", 2, Decoration::None, '2'},
    {8, TileTag::Log, "a standing log of height 3", 3, Decoration::None, '3'},
    {9, TileTag::Boulder, "a boulder on rock", 0, Decoration::None, 'B'},
    {10, TileTag::Rock, "rock with a tree", 0, Decoration::Tree, 'T'},
    {11, TileTag::Rock, "rock with flowers", 0, Decoration::Flowers, '*'},
}};

// LevelWarnings quotes these descriptions in its messages, so they must read well inside a
// sentence.
constexpr std::array<ItemTemplateInfo, 3> ItemTemplateList{{
    {0, ItemTag::Seeds, "five seeds"},
    {1, ItemTag::Apple, "an apple worth ten seeds"},
    {2, ItemTag::Crown, "the crown: unlimited seeds"},
}};

// Lookups index the tables by number, and the text form needs one character per brush.
constexpr bool NumberedInOrder() {
    for (size_t i = 0; i < BrushList.size(); ++i) {
        if (BrushList[i].number != static_cast<int>(i)) {
            return false;
        }
        // Comparing with earlier rows only meets each pair once. Of two brushes sharing a
        // character, FindBrushBySymbol would return the first and never reach the second.
        for (size_t j = 0; j < i; ++j) {
            if (BrushList[j].symbol == BrushList[i].symbol) {
                return false;
            }
        }
    }
    for (size_t i = 0; i < ItemTemplateList.size(); ++i) {
        if (ItemTemplateList[i].id != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
// Evaluated at compile time, so a misplaced row stops the build instead of giving a lookup the
// wrong entry.
static_assert(NumberedInOrder(), "brushes and item templates are numbered 0, 1, 2 ... with distinct characters");

}  // namespace

std::span<const BrushInfo> Brushes() {
    return BrushList;
}

std::span<const ItemTemplateInfo> ItemTemplates() {
    return ItemTemplateList;
}

const BrushInfo* FindBrush(int number) {
    // Level files can carry any number, and CheckLevel relies on null to report an unknown one: 11
    // finds the flowers, while 12 and -1 give null.
    if (number < 0 || static_cast<size_t>(number) >= BrushList.size()) {
        return nullptr;
    }
    return &BrushList[static_cast<size_t>(number)];
}

const BrushInfo* FindBrushBySymbol(char symbol) {
    // Matches the character, not the brush number: '1' finds brush 6, the log of height 1, while
    // '0' finds nothing.
    for (const BrushInfo& brush : BrushList) {
        if (brush.symbol == symbol) {
            return &brush;
        }
    }
    return nullptr;
}

const ItemTemplateInfo* FindItemTemplate(int id) {
    // The same bounds rule as FindBrush, here for itemIDs 0 to 2.
    if (id < 0 || static_cast<size_t>(id) >= ItemTemplateList.size()) {
        return nullptr;
    }
    return &ItemTemplateList[static_cast<size_t>(id)];
}

}  // namespace nb
