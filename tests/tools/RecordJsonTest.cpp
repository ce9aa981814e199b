// The JSON form of the records: every member under its own name, floats that come back bit for bit,
// and a reader that names the member it could not use.
#include "RecordJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "SampleRecords.h"

namespace nb {
namespace {

// Sends floats and whole records out to JSON text and back, and compares what returns with what
// went in. Two ThroughText overloads make the trip: one for a single float, the other for a record
// by way of RecordToJson, FormatJson and RecordFromJson. Further tests pin the exact text, since a
// round trip alone would pass with wrong names or a wrong order. The refusal tests start from the
// JSON of a good record, spoil one place in it and check the message that comes back.
float FromBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// Through the text, as a file would carry it.
Result<float> ThroughText(float value) {
    return FloatFromJson(Json::parse(Json(FloatToJson(value)).dump()));
}

Result<AnyRecord> ThroughText(const AnyRecord& record) {
    Result<std::string> text = FormatJson(RecordToJson(record));
    // Formatting can fail, as the text "\xff" shows further down, so the error is handed on before
    // Value() is read.
    if (!text) return text.GetError();
    return RecordFromJson(Json::parse(text.Value()));
}

TEST(RecordJsonTest, FloatsComeBackBitForBit) {
    // Zero and the infinities come in both signs. The NaNs differ in sign and in payload, so a
    // form that only says "not a number" would lose bits here.
    const float cases[] = {
        0.0f,
        -0.0f,
        1.0f,
        0.1f,
        10.0f,
        33.333332f,
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        FromBits(0x15ae43fd),  // its shortest decimal, read as a double, rounds to the float below
        FromBits(0x95ae43fd),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        FromBits(0x7fc00000),  // the usual quiet NaN
        FromBits(0xffc00000),
        FromBits(0x7fc00001),
        FromBits(0x7f800001),  // a signalling NaN
    };
    for (const float value : cases) {
        Result<float> back = ThroughText(value);
        ASSERT_TRUE(back.Ok()) << std::bit_cast<uint32_t>(value) << ": " << back.ErrorMessage();
        // The bits are compared, not the floats: 0.0f == -0.0f holds, which would hide a lost
        // sign, and a NaN is unequal even to itself.
        EXPECT_EQ(std::bit_cast<uint32_t>(back.Value()), std::bit_cast<uint32_t>(value))
            << std::hex << std::bit_cast<uint32_t>(value);
    }
    // A spread of bit patterns over the whole range.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
        // The counter has 64 bits because it must pass 0xFFFFFFFF for the loop to end; a 32-bit
        // one would wrap round. The step is 15 short of 65536, so the low half changes along with
        // the high half: 0, 0xFFF1, 0x1FFE2 and so on, 65552 patterns in all, NaNs with various
        // payloads among them.
        const float value = FromBits(static_cast<uint32_t>(bits));
        Result<float> back = ThroughText(value);
        ASSERT_TRUE(back.Ok()) << std::hex << bits << ": " << back.ErrorMessage();
        ASSERT_EQ(std::bit_cast<uint32_t>(back.Value()), static_cast<uint32_t>(bits)) << std::hex << bits;
    }
}

TEST(RecordJsonTest, FloatsReadAsPeopleWriteThem) {
    EXPECT_EQ(Json(FloatToJson(0.1f)).dump(), "0.1");
    EXPECT_EQ(Json(FloatToJson(10.0f)).dump(), "10.0");
    EXPECT_EQ(Json(FloatToJson(-0.0f)).dump(), "-0.0");
    // JSON has no number for these, so they travel as strings. Only the NaN with bits 0x7fc00000
    // is written plainly; another one carries its bits in hex so that it can be rebuilt.
    EXPECT_EQ(Json(FloatToJson(std::numeric_limits<float>::infinity())).dump(), "\"Infinity\"");
    EXPECT_EQ(Json(FloatToJson(-std::numeric_limits<float>::infinity())).dump(), "\"-Infinity\"");
    EXPECT_EQ(Json(FloatToJson(FromBits(0x7fc00000))).dump(), "\"NaN\"");
    EXPECT_EQ(Json(FloatToJson(FromBits(0xffc00001))).dump(), "\"NaN:0xffc00001\"");
    // A number without a decimal point is also accepted for a float.
    EXPECT_EQ(FloatFromJson(Json(5)).Value(), 5.0f);
    // This decimal lies slightly above the largest float but nearer to it than half a step, so it
    // must round down to that float and not be refused as too large.
    EXPECT_EQ(FloatFromJson(Json(3.4028235e38)).Value(), std::numeric_limits<float>::max());

    // 1e39 is beyond the range of a float, and the name of a NaN must match in letter case.
    // 0x3f800000 is the bit pattern of 1.0, not of a NaN, and 0x7fc0 has four hex digits where
    // eight are needed.
    for (const char* bad :
         {"1e39", "-1e39", "\"nan\"", "\"NaN:0x3f800000\"", "\"NaN:0x7fc0\"", "true", "null", "[1]"}) {
        EXPECT_FALSE(FloatFromJson(Json::parse(bad)).Ok()) << bad;
    }
}

TEST(RecordJsonTest, MembersComeInTheRecordsOrderUnderTheirOwnNames) {
    const Json level = RecordToJson(AnyRecord{SampleLevel()});
    std::vector<std::string> names;
    // items() walks the members in the order they are held, so comparing the lists checks the
    // order as well as the names.
    for (const auto& [name, value] : level.items()) names.push_back(name);
    const std::vector<std::string> expected{
        "class",       "author",    "levelName", "fileName", "timeLimit", "floorMatID", "skinID",   "cameraZoom",
        "camRotation", "camNudgeX", "camNudgeZ", "startRot", "eggData",   "itemData",   "hasSeeds", "tileData"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(level["class"], "LevelData");
    EXPECT_TRUE(level["author"].is_null());
    EXPECT_EQ(level["eggData"][1], (Json{{"matID", 5}, {"x", 6}, {"y", 7}, {"active", true}}));
    // A missing string becomes null while an empty one stays "", so the two can be told apart when
    // read back.
    EXPECT_TRUE(level["itemData"][2]["itemName"].is_null());
    EXPECT_EQ(level["itemData"][3]["itemDescription"], "");
    // tileData[x][y] is cell (x, y).
    ASSERT_EQ(level["tileData"].size(), 10u);
    // SampleLevel puts different brushes at (2, 7) and (7, 2), so swapped indices would show. The
    // two corners are left as the blank level has them.
    EXPECT_EQ(level["tileData"][2][7], 4);
    EXPECT_EQ(level["tileData"][7][2], 42);
    EXPECT_EQ(level["tileData"][0][0], 1);
    EXPECT_EQ(level["tileData"][9][9], 2);

    const Json player = RecordToJson(AnyRecord{PlayerData{}});
    EXPECT_EQ(player.begin().key(), "class");
    EXPECT_EQ(player["class"], "PlayerData");
    ASSERT_EQ(player["levelInfo"].size(), 64u);
    EXPECT_EQ(player["levelInfo"][0],
              (Json{{"done", false}, {"tries", 0}, {"percent", 0.0}, {"plus", false}, {"bestTime", 0.0}}));
}

TEST(RecordJsonTest, RecordsComeBackUnchanged) {
    // The sample save is taken here without its unusual floats; how single floats return is
    // settled bit by bit in the first test.
    const AnyRecord cases[] = {AnyRecord{LevelData()}, AnyRecord{SampleLevel()}, AnyRecord{LevelData::Empty()},
                               AnyRecord{PlayerData{}}, AnyRecord{SamplePlayer()}};
    for (const AnyRecord& record : cases) {
        Result<AnyRecord> back = ThroughText(record);
        ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
        EXPECT_EQ(back.Value(), record) << RecordToJson(record).dump();
    }
}

TEST(RecordJsonTest, TheTextKeepsEachColumnEggAndItemOnOneLine) {
    const Result<std::string> text = FormatJson(RecordToJson(AnyRecord{LevelData()}));
    ASSERT_TRUE(text.Ok());
    EXPECT_TRUE(text->starts_with("{\n  \"class\": \"LevelData\",\n  \"author\": \"Brindel\",\n")) << text.Value();
    // Each printed line is one column, with y rising from left to right, so the text is not laid
    // out like the board seen from above. The first line is x = 0, with a 1 at (0, 0); the second
    // is x = 1.
    EXPECT_NE(
        text->find("\n  \"tileData\": [\n    [1, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n    [0, 3, 3, 3, 3, 3, 3, 3, 3, 0],\n"),
        std::string::npos)
        << text.Value();
    EXPECT_NE(text->find("\n    {\"matID\": 0, \"x\": 1, \"y\": 1, \"active\": false},\n"), std::string::npos)
        << text.Value();
    EXPECT_TRUE(text->ends_with("    [0, 0, 0, 0, 0, 0, 0, 0, 0, 2]\n  ]\n}\n")) << text.Value();

    LevelData bad;
    // The byte 0xff cannot occur in UTF-8. RecordToJson still takes the string, and it is
    // FormatJson that must answer with an error.
    bad.author = "\xff";
    EXPECT_FALSE(FormatJson(RecordToJson(AnyRecord{bad})).Ok());
}

// Removing any one member, at any depth, is an error that names it.
TEST(RecordJsonTest, AMissingMemberIsNamed) {
    struct Case {
        Json record;
        std::string arrayName;
    };
    // The sample level appears twice so that both of its arrays of objects get their entries
    // damaged.
    const Case cases[] = {{RecordToJson(AnyRecord{SampleLevel()}), "eggData"},
                          {RecordToJson(AnyRecord{SampleLevel()}), "itemData"},
                          {RecordToJson(AnyRecord{SamplePlayer()}), "levelInfo"}};
    for (const Case& c : cases) {
        for (const auto& [name, value] : c.record.items()) {
            // The member is erased from a copy, because the loop is still walking c.record and the
            // next round needs it whole.
            Json without = c.record;
            without.erase(name);
            Result<AnyRecord> back = RecordFromJson(without);
            ASSERT_FALSE(back.Ok()) << name;
            EXPECT_NE(back.ErrorMessage().find("missing member '" + name + "'"), std::string::npos)
                << back.ErrorMessage();
        }
        const Json& entries = c.record[c.arrayName];
        // Damaging the last entry makes the reader pass all the good ones first and still give the
        // right index. The sample level has 6 eggs, so an egg without x must give "eggData[5]:
        // missing member 'x'".
        const size_t last = entries.size() - 1;
        for (const auto& [name, value] : entries[last].items()) {
            Json without = c.record;
            without[c.arrayName][last].erase(name);
            Result<AnyRecord> back = RecordFromJson(without);
            ASSERT_FALSE(back.Ok()) << name;
            EXPECT_EQ(back.ErrorMessage(),
                      c.arrayName + "[" + std::to_string(last) + "]: missing member '" + name + "'");
        }
    }
}

TEST(RecordJsonTest, WrongValuesAreNamedWithWhatWasExpected) {
    struct Case {
        std::string pointer;  // where the bad value goes, as a JSON pointer
        Json value;
        std::string expected;
    };
    // The expected text is the start of the message, so some cases leave out its end. 2147483648
    // and -2147483649 are each one step outside the 32-bit range. A column must be as long as the
    // first one, so 2 cells are refused where tileData[0] has 10.
    const Case cases[] = {
        {"/timeLimit", "60", "timeLimit: expected a whole number from -2147483648 to 2147483647, found \"60\""},
        {"/timeLimit", 2147483648, "timeLimit: expected a whole number"},
        {"/timeLimit", 1.5, "timeLimit: expected a whole number"},
        {"/hasSeeds", 1, "hasSeeds: expected true or false, found 1"},
        {"/author", 5, "author: expected a string or null, found 5"},
        {"/eggData", Json::object(), "eggData: expected an array, found an object"},
        {"/eggData/2", 3, "eggData[2]: expected an object, found 3"},
        {"/itemData/1/found", "no", "itemData[1].found: expected true or false"},
        {"/tileData", 7, "tileData: expected an array of columns, found 7"},
        {"/tileData/4", Json::array({1, 2}), "tileData[4]: expected 10 brush numbers like tileData[0], found 2"},
        {"/tileData/4/9", -2147483649LL, "tileData[4][9]: expected a whole number"},
        {"/tileData/0/0", "S", "tileData[0][0]: expected a whole number"},
        {"/colour", "blue", "unknown member 'colour'"},
        {"/eggData/0/colour", "blue", "eggData[0]: unknown member 'colour'"},
        {"/class", "SaveData", "class: expected \"LevelData\" or \"PlayerData\", found \"SaveData\""},
    };
    for (const Case& c : cases) {
        Json record = RecordToJson(AnyRecord{LevelData()});
        // Assigning through a pointer replaces a member that exists and adds one that does not,
        // which is how "/colour" becomes an unknown member.
        record[Json::json_pointer(c.pointer)] = c.value;
        Result<AnyRecord> back = RecordFromJson(record);
        ASSERT_FALSE(back.Ok()) << c.pointer;
        EXPECT_TRUE(back.ErrorMessage().starts_with(c.expected)) << back.ErrorMessage() << "\nexpected: " << c.expected;
    }
    Json player = RecordToJson(AnyRecord{PlayerData{}});
    player["levelInfo"][63]["percent"] = "lots";
    EXPECT_TRUE(RecordFromJson(player).ErrorMessage().starts_with("levelInfo[63].percent: expected a number"))
        << RecordFromJson(player).ErrorMessage();
    EXPECT_EQ(RecordFromJson(Json::array()).ErrorMessage().substr(0, 20), "expected an object w");
    // The class is asked for before the other members, so a record with only an author is told
    // about the class and not about the rest.
    EXPECT_TRUE(RecordFromJson(Json{{"author", "me"}}).ErrorMessage().starts_with("missing member 'class'"));
}

TEST(RecordJsonTest, AnEmptyOrOtherSizedGridIsCarried) {
    LevelData level = LevelData::Empty();
    Result<AnyRecord> back = ThroughText(AnyRecord{level});
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(std::get<LevelData>(back.Value()).tileData, TileGrid());
    // Width and height differ from each other and from 10, and the marked cell is the far corner,
    // so exchanged or fixed dimensions would fail. The JSON reader takes such a grid although it
    // is not fit for play.
    level.tileData = TileGrid(3, 12);
    level.tileData.At(2, 11) = 9;
    back = ThroughText(AnyRecord{level});
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(std::get<LevelData>(back.Value()).tileData, level.tileData);
}

}  // namespace
}  // namespace nb
