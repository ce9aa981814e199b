// The level text form: every record comes back unchanged, hand-written shortcuts fill in the blank
// level's values, and every mistake is reported with its line.
#include "board/LevelText.h"

#include <gtest/gtest.h>

#include <climits>

#include "board/BrushTable.h"
#include "platform/core/Random.h"

namespace nb {
namespace {

// A record that uses every odd corner the text must carry.
LevelData UnusualLevel() {
    LevelData level;
    // An absent string and the empty one on the next line are different values, and the text must
    // keep them apart.
    level.author.reset();
    level.levelName = "";
    // Holds each kind of byte the writer treats differently: characters with short escapes,
    // control bytes, valid UTF-8 of two and three bytes, and at the end two bytes that are not
    // UTF-8. The space after \x07 also ends that escape; without it the compiler would read the d
    // and e of "del" as further hex digits.
    level.fileName =
        "quote \" backslash \\ newline\n tab\t cr\r bell\x07 del\x7f ~null \xc3\xa9t\xc3\xa9 \xe2\x9c\x93 bad\xff\xc3";
    // The two ends of the int range: INT_MIN has no positive counterpart, so a reader that parses
    // the digits first and negates afterwards would overflow.
    level.timeLimit = INT_MIN;
    level.floorMatID = INT_MAX;
    level.skinID = -1;
    level.cameraZoom = 0;
    level.camRotation = 45;
    level.camNudgeX = 30;
    level.camNudgeZ = -80;
    level.startRot = 270;
    level.hasSeeds = false;
    // Brushes 57 and -1 have no character of their own, so they come back only through the extra
    // cell lines. The -1 also sits on the border, where the text must not assume a moat.
    level.tileData.At(3, 4) = 57;
    level.tileData.At(0, 9) = -1;
    level.tileData.At(5, 5) = 9;
    level.tileData.At(6, 6) = 11;
    // Growing to six adds default-built entries. Entry 4 stays that way, which differs from the
    // blank level's egg 4 at (5, 5), so the writer can't leave it to be filled in on reading.
    level.eggData.resize(6);
    level.eggData[5] = EggData{.matID = 99, .x = -3, .y = 12, .active = true};
    level.eggData[0].active = true;
    level.itemData.resize(2);
    level.itemData[1] = ItemData{.itemName = std::nullopt,
                                 .itemDescription = "  spaced  ",
                                 .itemID = 2,
                                 .x = 5,
                                 .y = 5,
                                 .found = true,
                                 .active = true};
    // Here the string is the very word that stands for an absent one; quotes in the text tell the
    // two apart.
    level.itemData[0].itemName = "~null";
    return level;
}

LevelData RandomLevel() {
    Random random(8);
    return LevelData(true, random);
}

LevelData OtherSize(int32_t width, int32_t height) {
    LevelData level;
    level.tileData = TileGrid(width, height);
    // Cycles through brushes 0 to 12 in storage order. Neighbouring cells differ, so swapped axes
    // or a flipped row order would show after a round trip.
    for (size_t i = 0; i < level.tileData.cells.size(); ++i) level.tileData.cells[i] = static_cast<int32_t>(i % 13);
    return level;
}

// ASSERT can't be used in a function that returns a value, so a failure is recorded with EXPECT
// and the test carries on with the empty record. The error message is read just when reading
// failed.
LevelData Read(std::string_view text) {
    Result<LevelData> level = ReadLevelText(text);
    EXPECT_TRUE(level.Ok()) << level.ErrorMessage();
    return level.Ok() ? level.Value() : LevelData::Empty();
}

TEST(LevelTextTest, EveryRecordComesBackUnchanged) {
    struct Case {
        const char* name;
        LevelData level;
    };
    // The sizes matter: 3 x 0 and 0 x 3 both have no cells, so just their lengths tell them apart,
    // and 1 x 1 is the smallest board with a cell.
    const Case cases[] = {
        {"blank", LevelData()},       {"random", RandomLevel()},
        {"unusual", UnusualLevel()},  {"empty record", LevelData::Empty()},
        {"12 x 8", OtherSize(12, 8)}, {"3 x 0", OtherSize(3, 0)},
        {"0 x 3", OtherSize(0, 3)},   {"1 x 1", OtherSize(1, 1)},
    };
    for (const Case& c : cases) {
        const std::string text = WriteLevelText(c.level);
        Result<LevelData> back = ReadLevelText(text);
        ASSERT_TRUE(back.Ok()) << c.name << ": " << back.ErrorMessage() << "\n" << text;
        EXPECT_EQ(back.Value(), c.level) << c.name << "\n" << text;
        // Writing the result again must give the same text, so the form is stable: saving a level
        // that was just loaded changes nothing in the file.
        EXPECT_EQ(WriteLevelText(back.Value()), text) << c.name;
    }
}

TEST(LevelTextTest, BlankLevelReadsAsDocumented) {
    // The board is drawn with y = 9 on top, so the target at (9, 9) ends the first row and the
    // start at (0, 0) opens the last. A 10 x 10 board gives no size after "board:".
    const std::string expected =
        "author: \"Brindel\"\n"
        "levelName: \"New Level\"\n"
        "fileName: \"Filename\"\n"
        "timeLimit: 60\n"
        "floorMatID: 0\n"
        "skinID: 0\n"
        "cameraZoom: 70\n"
        "camRotation: 0\n"
        "camNudgeX: 80\n"
        "camNudgeZ: 80\n"
        "startRot: 90\n"
        "hasSeeds: true\n"
        "board:\n"
        "~~~~~~~~~N\n"
        "~........~\n"
        "~........~\n"
        "~........~\n"
        "~........~\n"
        "~........~\n"
        "~........~\n"
        "~........~\n"
        "~........~\n"
        "S~~~~~~~~~\n"
        "eggs: 4\n"
        "egg 0: x=1 y=1 active=false matID=0\n"
        "egg 1: x=2 y=2 active=false matID=1\n"
        "egg 2: x=3 y=3 active=false matID=2\n"
        "egg 3: x=4 y=4 active=false matID=3\n"
        "items: 4\n"
        "item 0: id=0 x=0 y=0 active=false found=false name=\"item\" description=~null\n"
        "item 1: id=0 x=0 y=0 active=false found=false name=\"item\" description=~null\n"
        "item 2: id=0 x=0 y=0 active=false found=false name=\"item\" description=~null\n"
        "item 3: id=0 x=0 y=0 active=false found=false name=\"item\" description=~null\n";
    EXPECT_EQ(WriteLevelText(LevelData()), expected);
}

TEST(LevelTextTest, BoardRowsRunFromTheTopRowDownAndLeftToRight) {
    // With two rows, the first text line is y = 1 and the second y = 0. All six characters differ,
    // so a mirrored or transposed reading can't pass.
    const LevelData level = Read(
        "board: 3x2\n"
        "#12\n"
        "o.B\n");
    ASSERT_EQ(level.tileData.lengthX, 3);
    ASSERT_EQ(level.tileData.lengthY, 2);
    EXPECT_EQ(level.tileData.At(0, 1), 4);
    EXPECT_EQ(level.tileData.At(1, 1), 6);
    EXPECT_EQ(level.tileData.At(2, 1), 7);
    EXPECT_EQ(level.tileData.At(0, 0), 5);
    EXPECT_EQ(level.tileData.At(1, 0), 3);
    EXPECT_EQ(level.tileData.At(2, 0), 9);
}

TEST(LevelTextTest, AShortHandWrittenLevelTakesTheBlankLevelsValues) {
    // The first line is a comment because it begins with # outside the board; the # inside the
    // board is a cell. The drawn board is taken as it is: the start stands at (1, 1) and the
    // corner (0, 0) stays water, with no moat forced on it.
    const LevelData level = Read(
        "# a first test board\n"
        "\n"
        "levelName: Two eggs\n"
        "board:\n"
        "~~~~~~~~~~\n"
        "~....#...~\n"
        "~.T.....N~\n"
        "~..3.....~\n"
        "~........~\n"
        "~...oo...~\n"
        "~........~\n"
        "~.*..B...~\n"
        "~S.......~\n"
        "~~~~~~~~~~\n"
        "egg 0: x=3 y=4\n"
        "egg 1: x=5 y=2 active=false\n"
        "item 2: id=1 x=6 y=6\n");
    LevelData expected;
    expected.levelName = "Two eggs";
    EXPECT_EQ(level.author, expected.author);
    EXPECT_EQ(level.cameraZoom, expected.cameraZoom);
    EXPECT_EQ(level.hasSeeds, expected.hasSeeds);
    EXPECT_EQ(level.levelName, "Two eggs");
    EXPECT_EQ(level.tileData.At(1, 1), StartBrush);
    EXPECT_EQ(level.tileData.At(8, 7), TargetBrush);
    // The fourth row from the top is y = 9 - 3 = 6, and its character 3 stands for brush 8, not
    // brush 3: board characters are symbols, not brush numbers.
    EXPECT_EQ(level.tileData.At(3, 6), 8);
    EXPECT_EQ(level.tileData.At(5, 2), 9);
    // A line places its entry unless it says otherwise; what it leaves out is the blank entry's.
    ASSERT_EQ(level.eggData.size(), 4u);
    // The line gave just x and y. Being named at all made the egg active, and matID 0 came from
    // the blank level's egg 0.
    EXPECT_EQ(level.eggData[0], (EggData{.matID = 0, .x = 3, .y = 4, .active = true}));
    EXPECT_EQ(level.eggData[1], (EggData{.matID = 1, .x = 5, .y = 2, .active = false}));
    EXPECT_EQ(level.eggData[3], expected.eggData[3]);
    ASSERT_EQ(level.itemData.size(), 4u);
    EXPECT_EQ(level.itemData[2].itemID, 1);
    EXPECT_EQ(level.itemData[2].x, 6);
    EXPECT_TRUE(level.itemData[2].active);
    EXPECT_EQ(level.itemData[2].itemName, "item");
    EXPECT_EQ(level.itemData[0], expected.itemData[0]);
}

TEST(LevelTextTest, NothingButCommentsIsTheBlankLevel) {
    // The carriage returns make the middle line "\r" rather than empty, and it must still count as
    // blank.
    EXPECT_EQ(Read("# nothing here\r\n\r\n"), LevelData());
    EXPECT_EQ(Read(""), LevelData());
}

TEST(LevelTextTest, AByteOrderMarkAndWindowsLineEndsAreNoPartOfTheText) {
    // If the mark's three bytes stayed, the first key would be unknown; if the carriage return
    // stayed, the row SN would have three cells where the size says two.
    const LevelData level = Read("\xEF\xBB\xBFlevelName: \"Marked\"\r\nboard: 2x1\r\nSN\r\n");
    EXPECT_EQ(level.levelName, "Marked");
    EXPECT_EQ(level.tileData.At(0, 0), StartBrush);
    EXPECT_EQ(level.tileData.At(1, 0), TargetBrush);
}

TEST(LevelTextTest, EntryCountsComeFromTheCountOrTheHighestEntry) {
    // Entry numbers start at 0, so naming egg 6 needs seven entries, beyond the blank level's
    // four.
    EXPECT_EQ(Read("egg 6: x=1 y=2\n").eggData.size(), 7u);
    // A stated count wins over the blank level's four, also downwards, and zero is allowed.
    EXPECT_EQ(Read("eggs: 2\n").eggData.size(), 2u);
    EXPECT_EQ(Read("items: 0\n").itemData.size(), 0u);
    // The count may follow the entries it covers, so the size is settled once the whole text is
    // read. The entries no line names go on with the blank pattern: egg 7 has matID 7 at (8, 8).
    const LevelData level = Read("egg 1: x=9 y=9\neggs: 8\n");
    ASSERT_EQ(level.eggData.size(), 8u);
    EXPECT_EQ(level.eggData[7], (EggData{.matID = 7, .x = 8, .y = 8, .active = false}));
}

TEST(LevelTextTest, StringsMayBeBareQuotedOrNull) {
    // A bare value for a key runs to the end of the line and loses its outer spaces, so it may
    // hold a space inside. A bare value in an item line ends at the first space, which is why "two
    // words" needs quotes. ~null means absent only without quotes.
    const LevelData level = Read(
        "author: ~null\n"
        "levelName:   spaced out  \n"
        "fileName: \"~null\"\n"
        "item 0: name=bare description=\"two words\"\n"
        "item 1: name=~null description=\"\"\n");
    EXPECT_FALSE(level.author.has_value());
    EXPECT_EQ(level.levelName, "spaced out");
    EXPECT_EQ(level.fileName, "~null");
    EXPECT_EQ(level.itemData[0].itemName, "bare");
    EXPECT_EQ(level.itemData[0].itemDescription, "two words");
    EXPECT_FALSE(level.itemData[1].itemName.has_value());
    EXPECT_EQ(level.itemData[1].itemDescription, "");
}

TEST(LevelTextTest, QuotingEscapesWhatTheTextCannotHoldPlainly) {
    EXPECT_EQ(QuoteLevelString(std::nullopt), "~null");
    // The quote, backslash and newline get short escapes, while the control byte 1 has none and is
    // written as \x with two hex digits.
    EXPECT_EQ(QuoteLevelString("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\x01\"");
    EXPECT_EQ(QuoteLevelString("\xc3\xa9"), "\"\xc3\xa9\"");
    // The same lead byte that passed in the line above is escaped when nothing follows it, because
    // alone it is not valid UTF-8.
    EXPECT_EQ(QuoteLevelString("\xc3"), "\"\\xc3\"");
    EXPECT_EQ(QuoteLevelString("\xed\xa0\x80"), "\"\\xed\\xa0\\x80\"");  // a UTF-16 surrogate is not UTF-8
}

TEST(LevelTextTest, MistakesNameTheirLine) {
    const std::string board =
        "board:\n~~~~~~~~~N\n~........~\n~........~\n~........~\n~........~\n~........~\n~........~\n~........~\n~....."
        "...~\nS~~~~~~~~~\n";
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"autor: me\n", "line 1: unknown key 'autor'"},
        {"timeLimit: 60\n# again\ntimeLimit: 30\n", "line 3: 'timeLimit' was already given on line 1"},
        {"timeLimit: sixty\n",
         "line 1: timeLimit: expected a whole number from -2147483648 to 2147483647, found 'sixty'"},
        {"timeLimit: 2147483648\n", "line 1: timeLimit: expected a whole number"},
        {"timeLimit: \"60\"\n",
         "line 1: timeLimit: expected a whole number from -2147483648 to 2147483647, found a quoted string"},
        {"hasSeeds: yes\n", "line 1: hasSeeds: expected true or false, found 'yes'"},
        {"author: \"open\n", "line 1: author: string has no closing quote"},
        {"author: \"a\" b\n", "line 1: author: unexpected ' b' after the closing quote"},
        {"author: \"\\q\"\n", "line 1: author: unknown escape '\\q'"},
        {"author: \"\\x4\"\n", "line 1: author: \\x in a string needs two hex digits"},
        {"just words\n", "line 1: expected 'key: value'"},
        {"board:\n~~~\n", "line 1: board: 10 rows are needed, the text has only 1 more lines"},
        {"board: 3x2\n~~~\n~~\n", "line 3: board row y=0 has 2 cells, expected 3"},
        {"board: 3x1\n~x~\n", "line 2: board row y=0: unknown brush character 'x' at x=1"},
        {"board: 3\n", "line 1: board: expected nothing (10 x 10) or a size such as '12x8', found '3'"},
        {"board: 2147483647x1\n~~\n",
         "line 2: board row y=0 has 2 cells, expected 2147483647"},  // and no room set aside for them
        {"board: 2x1\n?~\n", "line 2: the board has '?' at x=0 y=0 but no line 'cell x=0 y=0 brush=N' gives its brush"},
        {board + "cell x=10 y=0 brush=3\n", "line 12: cell x=10 y=0 is off the 10 x 10 board"},
        {"cell x=1 y=1 brush=3\ncell x=1 y=1 brush=4\n", "line 2: cell x=1 y=1 was already given on line 1"},
        {"cell x=1 brush=3\n", "line 1: cell: needs x=, y= and brush=, y= is missing"},
        {"egg 0: x=1\negg 0: x=2\n", "line 2: egg 0 was already given on line 1"},
        {"egg 0: x=1 z=2\n", "line 1: egg 0: unknown field 'z' (known: x, y, active, matID)"},
        {"egg 0: x=1 x=2\n", "line 1: egg 0: field 'x' is given twice"},
        {"egg 0: x\n", "line 1: egg 0: expected name=value, found 'x'"},
        {"egg 0: active=maybe\n", "line 1: egg 0: active: expected true or false, found 'maybe'"},
        {"egg -1: x=1\n", "line 1: expected 'egg N: ...'"},
        {"egg one: x=1\n", "line 1: expected 'egg N: ...'"},
        {"item 0: name=\"a\"b\n", "line 1: item 0: name: expected a space after the value"},
        {"eggs: 2\negg 5: x=1\n", "line 2: egg 5 is beyond the 2 entries that 'eggs: 2' on line 1 gives"},
        {"items: -1\n", "line 1: items: expected a count from 0 to"},
    };
    for (const Case& c : cases) {
        Result<LevelData> level = ReadLevelText(c.text);
        ASSERT_FALSE(level.Ok()) << c.text;
        // Just the beginning is compared, so some cases leave out the end of a message, such as
        // the upper limit of a count.
        EXPECT_TRUE(level.ErrorMessage().starts_with(c.expected))
            << "text:\n"
            << c.text << "message: " << level.ErrorMessage() << "\nexpected: " << c.expected;
    }
}

TEST(LevelTextTest, AHashInsideTheBoardIsRock) {
    // Both rows begin with #. If they were skipped as comments, the board would have no rows left.
    const LevelData level = Read("board: 2x2\n##\n#.\n");
    EXPECT_EQ(level.tileData.At(0, 1), 4);
    EXPECT_EQ(level.tileData.At(1, 0), GrassBrush);
}

TEST(LevelTextTest, UnknownBrushesAreDrawnAsQuestionMarksWithACellLine) {
    LevelData level;
    level.tileData.At(2, 9) = 42;
    const std::string text = WriteLevelText(level);
    // The newlines on both sides make this match a whole row: the top one, y = 9, with the
    // question mark as its third character for x = 2.
    EXPECT_NE(text.find("\n~~?~~~~~~N\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ncell x=2 y=9 brush=42\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace nb
