// The brush numbers are part of every level file, so they must never move; the lookups must refuse
// what the table does not hold.
#include "board/BrushTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace nb {
namespace {

// A tag alone does not identify a brush: 6, 7 and 8 are all Log and differ by height, 1 to 3, and
// 4, 10 and 11 are all Rock and differ by decoration. That is why each row pins all three values
// to its number.
TEST(BrushTableTest, NumbersMeanWhatLevelFilesSay) {
    struct Case {
        int number;
        std::string_view tag;
        int logHeight;
        Decoration decoration;
    };
    const Case cases[] = {
        {0, TileTag::Water, 0, Decoration::None},  {1, TileTag::Start, 0, Decoration::None},
        {2, TileTag::Target, 0, Decoration::None}, {3, TileTag::Grass, 0, Decoration::None},
        {4, TileTag::Rock, 0, Decoration::None},   {5, TileTag::Pad, 0, Decoration::None},
        {6, TileTag::Log, 1, Decoration::None},    {7, TileTag::Log, 2, Decoration::None},
        {8, TileTag::Log, 3, Decoration::None},    {9, TileTag::Boulder, 0, Decoration::None},
        {10, TileTag::Rock, 0, Decoration::Tree},  {11, TileTag::Rock, 0, Decoration::Flowers},
    };
    // The equal count makes a newly added brush fail here until it gets a row of its own.
    ASSERT_EQ(Brushes().size(), std::size(cases));
    for (const Case& c : cases) {
        const BrushInfo* brush = FindBrush(c.number);
        ASSERT_NE(brush, nullptr) << c.number;
        EXPECT_EQ(brush->number, c.number);
        EXPECT_EQ(brush->tag, c.tag) << c.number;
        EXPECT_EQ(brush->logHeight, c.logHeight) << c.number;
        EXPECT_EQ(brush->decoration, c.decoration) << c.number;
        EXPECT_FALSE(brush->description.empty());
    }
}

TEST(BrushTableTest, EveryBrushHasItsOwnPrintableSymbol) {
    for (const BrushInfo& brush : Brushes()) {
        // Rules out the blank and the control characters below it, which could not be seen in a
        // board drawn as text.
        EXPECT_GT(brush.symbol, ' ') << brush.number;
        EXPECT_NE(brush.symbol, '?') << "'?' stands for a brush the table does not know";
        // Compares addresses, not contents. If two brushes shared a symbol, the lookup could
        // return only one of them and the other would fail here, so this line is also the check
        // that symbols are unique.
        EXPECT_EQ(FindBrushBySymbol(brush.symbol), &brush);
    }
    EXPECT_EQ(FindBrushBySymbol('?'), nullptr);
    EXPECT_EQ(FindBrushBySymbol(' '), nullptr);
}

TEST(BrushTableTest, UnknownNumbersFindNothing) {
    // The known numbers run from 0 to 11, so -1 and 12 are the nearest ones outside on either
    // side.
    for (const int number : {-1, 12, 1000}) {
        EXPECT_EQ(FindBrush(number), nullptr) << number;
    }
    for (const int id : {-1, 3}) {
        EXPECT_EQ(FindItemTemplate(id), nullptr) << id;
    }
}

TEST(BrushTableTest, ItemTemplatesAreSeedsAppleCrown) {
    ASSERT_EQ(ItemTemplates().size(), 3u);
    EXPECT_EQ(FindItemTemplate(0)->tag, ItemTag::Seeds);
    EXPECT_EQ(FindItemTemplate(1)->tag, ItemTag::Apple);
    EXPECT_EQ(FindItemTemplate(2)->tag, ItemTag::Crown);
}

// The legend in docs/levels.md is what designers draw boards from; it must say what the table says.
TEST(BrushTableTest, TheDocumentedLegendIsTheTable) {
    std::ifstream doc(NB_SOURCE_DIR "/docs/levels.md");
    ASSERT_TRUE(doc) << "docs/levels.md is missing";
    // Matches a table line such as | `S` | 1 | Start | and captures the symbol, the number and the
    // tag. Columns after the tag are ignored, and heading and separator lines do not match, as
    // they lack a single character in backquotes.
    const std::regex row(R"(^\| `(.)` \| (\d+) \| (\w+) \|)");
    struct Row {
        char symbol;
        int number;
        std::string tag;
    };
    std::vector<Row> rows;
    for (std::string line; std::getline(doc, line);) {
        std::smatch match;
        if (std::regex_search(line, match, row))
            rows.push_back({match[1].str()[0], std::stoi(match[2].str()), match[3].str()});
    }
    // The loop below goes over the documented rows only, so without this count a brush left out of
    // the legend would go unnoticed.
    ASSERT_EQ(rows.size(), Brushes().size());
    for (const Row& r : rows) {
        const BrushInfo* brush = FindBrush(r.number);
        ASSERT_NE(brush, nullptr) << r.number;
        EXPECT_EQ(brush->symbol, r.symbol) << "brush " << r.number;
        EXPECT_EQ(brush->tag, r.tag) << "brush " << r.number;
    }
}

}  // namespace
}  // namespace nb
