// The interop cases on our side; each must equal its twin in mono/Interop.cs member for member.
#include "InteropCases.h"

#include <bit>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace nb {
namespace {

// Inner cells of the random-shaped level, x major ('0' water, '3' grass); the moat overwrites the border.
constexpr std::string_view RandomCells =
    "0000000000"
    "0330030330"
    "0333000330"
    "0030333300"
    "0330330030"
    "0003333330"
    "0333003300"
    "0303330330"
    "0033000330"
    "0000000000";

// Appends the whole text count times, so the result is count times its length in bytes. A count of
// zero or less gives an empty string.
std::string Repeat(std::string_view text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// A level whose strings, eggs, item names and tiles are all filled from fixed data, so the result
// is the same on each run and can be matched by the twin.
LevelData RandomShape() {
    LevelData level;
    level.levelName = "RND Level";
    level.fileName = "RND_filename";
    level.eggData.clear();
    // The eggs lie on the diagonal from (1, 1) to (8, 8), with matID one less than the coordinate.
    // The list is cleared first, since the loop appends and would otherwise add to the default
    // eggs.
    for (int i = 0; i < 8; ++i) level.eggData.push_back(EggData{.matID = i, .x = i + 1, .y = i + 1, .active = false});
    for (ItemData& item : level.itemData) item.itemName = "Item";
    for (int x = 0; x < 10; ++x) {
        // The index is 10 * x + y, so a row of the table holds one x. Cell (1, 5) is character 15,
        // a '3', stored as the number 3; with the axes swapped it would be character 51, a '0'.
        for (int y = 0; y < 10; ++y) level.tileData.At(x, y) = RandomCells[static_cast<size_t>(10 * x + y)] - '0';
    }
    // This has to follow the fill, because the fill writes the border cells too and would undo the
    // moat.
    level.CreateMoat();
    return level;
}

// Strings that are absent, which is not the same as empty. Items 0 and 2 lose their name, while
// items 1 and 3 set one string and leave the other at its default, so nulls and text alternate.
// Indexing needs a default level with at least four items.
LevelData NullStrings() {
    LevelData level;
    level.author.reset();
    level.levelName.reset();
    level.fileName.reset();
    level.itemData[0].itemName.reset();
    level.itemData[1].itemName = "x";
    level.itemData[2].itemName.reset();
    level.itemData[3].itemDescription = "x";
    return level;
}

// The same text in five members and a second text in two. The assignments copy the string, so what
// the members share here is equal content and not one object; a writer that stores equal strings
// once has to find that out by comparing them.
LevelData SharedString() {
    LevelData level;
    const std::string one = "sssss";
    level.author = one;
    level.levelName = "Other";
    level.fileName = one;
    level.itemData[0].itemName = one;
    level.itemData[0].itemDescription = one;
    level.itemData[1].itemName = "Other";
    level.itemData[2].itemDescription = one;
    level.itemData[3].itemName.reset();
    return level;
}

// Strings chosen for their encoded length and for characters outside ASCII. In the file a length
// counts UTF-8 bytes, not characters, and is stored seven bits to a byte.
LevelData Text() {
    LevelData level;
    // This mixes characters of one, two, three and four UTF-8 bytes; the last one lies above
    // U+FFFF, so in UTF-16 it is a surrogate pair.
    level.author = "Zo\u00eb the Wren \u2014 \u9ce5 \U0001F426";
    // One round is 16 bytes of UTF-8 for 10 characters, so twelve rounds make 192 bytes but 120
    // characters. A length counted in characters would fit in one length byte, while the right one
    // needs two.
    level.levelName = Repeat("\u00dcn\u00efc\u00f6d\u00e9 \u26f5 ", 12);
    // 128 is the smallest length that needs a second length byte: 127 is 7f, 128 is 80 01.
    level.fileName = std::string(128, 'a');
    // Two bytes a character make 20000 bytes, past the 16383 that two length bytes can hold, so
    // the length takes three.
    level.itemData[0].itemDescription = Repeat("\u00e9", 10000);
    // Empty but present, unlike the reset strings of NullStrings. The two have to stay distinct
    // when written and read.
    level.itemData[1].itemName = "";
    return level;
}

// Integers at both ends of their range, negative values and a tile grid that is not square. Many
// of these could not occur in a playable level; they test the encoding and not the rules of the
// game.
LevelData Numbers() {
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    LevelData level;
    level.timeLimit = Min;
    level.floorMatID = Max;
    level.skinID = -1;
    level.cameraZoom = 0;
    level.camRotation = 45;
    level.camNudgeX = -80;
    level.camNudgeZ = 1 << 30;
    level.startRot = 359;
    level.hasSeeds = false;
    // Assigning the list replaces the default eggs, so the level has exactly these two.
    level.eggData = {EggData{.matID = Max, .x = -1, .y = Min, .active = true},
                     EggData{.matID = 0, .x = 9, .y = 9, .active = false}};
    level.itemData = {ItemData{.itemName = std::nullopt,
                               .itemDescription = std::nullopt,
                               .itemID = Min,
                               .x = Max,
                               .y = 0,
                               .found = true,
                               .active = true}};
    // Unequal sides make a mix-up of lengthX and lengthY, or of row and column order, show up as a
    // difference.
    level.tileData = TileGrid(3, 7);
    for (int x = 0; x < 3; ++x) {
        // The value tells where it belongs: cell (2, 5) holds 205. No two cells are equal, so a
        // moved cell is noticed.
        for (int y = 0; y < 7; ++y) level.tileData.At(x, y) = 100 * x + y;
    }
    // These three go in after the loop, which would overwrite them. The extremes sit in the first
    // and the last cell, and -1 replaces the 103 of cell (1, 3).
    level.tileData.At(0, 0) = Min;
    level.tileData.At(2, 6) = Max;
    level.tileData.At(1, 3) = -1;
    return level;
}

// 48 strings made of 24 different texts, so that each text occurs twice at varying distances.
LevelData ManyStrings() {
    LevelData level;
    constexpr size_t Count = 24;
    level.itemData.assign(Count, ItemData{});
    for (size_t i = 0; i < Count; ++i) {
        level.itemData[i].itemName = "name " + std::to_string(i);
        // 7 and 24 have no common factor, so the descriptions run through the same 24 texts in
        // another order. Item 1 is described as "name 7" before item 7 is named so, item 7 is
        // described as "name 1" long after item 1, and item 4 gets its own name, since 28 % 24 is
        // 4.
        level.itemData[i].itemDescription = "name " + std::to_string((i * 7) % Count);
    }
    return level;
}

// Lists and a grid that are present with length zero, while the strings and numbers keep their
// defaults.
LevelData EmptyArrays() {
    LevelData level;
    level.eggData.clear();
    level.itemData.clear();
    level.tileData = TileGrid(0, 0);
    return level;
}

// A save with varied progress, computed from the level's index by small formulas that the twin can
// repeat exactly. The fields follow different periods, so done and plus come in all four
// combinations; entry 9 has plus without done. It needs at least 64 entries in the default
// levelInfo.
PlayerData Progress() {
    PlayerData player;
    player.visualQuality = 2;
    player.muteMusic = true;
    player.speedSliderPosition = 7;
    player.volumeSliderPosition = 2.5f;
    player.gameCompleted = true;
    player.levelPack = 3;
    player.currentLevel = 63;
    player.flipX = true;
    for (int i = 0; i < 64; ++i) {
        LevelInfo& info = player.levelInfo[static_cast<size_t>(i)];
        info.done = i % 5 != 4;
        info.tries = i * 3 + 1;
        // The remainder keeps this between 0 and 100: entry 3 gives 111 % 101, which is 10.
        info.percent = static_cast<float>((i * 37) % 101);
        info.plus = i % 3 == 0;
        // The fractions are quarters, which a float holds exactly, so both sides get the same
        // bits. Entry 3 becomes 7 + 0.75 = 7.75, and entries without plus get 0.
        info.bestTime = i % 3 == 0 ? static_cast<float>(4 + i) + 0.25f * static_cast<float>(i % 4) : 0.0f;
    }
    return player;
}

// Floats and integers at the edges of their formats. Several differ only in their bits, such as
// the NaNs and the two zeros, so a comparison with == could not check them.
PlayerData OddNumbers() {
    using Limits = std::numeric_limits<float>;
    PlayerData player;
    player.visualQuality = std::numeric_limits<int32_t>::min();
    player.speedSliderPosition = std::bit_cast<float>(0xffc00000u);  // .NET's float.NaN
    player.volumeSliderPosition = -0.0f;
    player.levelPack = std::numeric_limits<int32_t>::max();
    player.currentLevel = -1;
    // The bit patterns fix the sign and payload of a NaN, which a computed NaN would leave open.
    // 16777217 is one more than 2 to the 24th and has no float of its own, so the literal becomes
    // 16777216.
    const float floats[] = {Limits::infinity(),
                            -Limits::infinity(),
                            Limits::max(),
                            Limits::lowest(),
                            Limits::denorm_min(),
                            -Limits::denorm_min(),
                            std::bit_cast<float>(0x00800000u),
                            std::bit_cast<float>(0x7fc00001u),
                            std::bit_cast<float>(0xffc00000u),
                            std::bit_cast<float>(0x7f800001u),
                            1e-40f,
                            16777217.0f,
                            0.1f,
                            -0.0f,
                            100.0f};
    constexpr int Count = static_cast<int>(std::size(floats));
    for (int i = 0; i < Count; ++i) {
        LevelInfo& info = player.levelInfo[static_cast<size_t>(i)];
        info.percent = floats[i];
        // Reading the list backwards puts each value in both fields: entry 0 has percent infinity
        // and bestTime 100, entry 14 the reverse.
        info.bestTime = floats[Count - 1 - i];
        // The offset moves inward from the limit, so nothing overflows: entry 2 has the maximum
        // minus 2, entry 3 the minimum plus 3.
        info.tries = i % 2 == 0 ? std::numeric_limits<int32_t>::max() - i : std::numeric_limits<int32_t>::min() + i;
    }
    return player;
}

// The quotes tell a missing string, shown as null, from one that holds the word "null".
std::string Show(const RecordString& text) {
    return text ? "\"" + *text + "\"" : "null";
}
std::string Show(int32_t value) {
    return std::to_string(value);
}
// Without this overload a bool would be promoted to int and shown as 1 or 0.
std::string Show(bool value) {
    return value ? "true" : "false";
}
// Shows the bits, because decimal text would hide what Same compares: 1.0f gives 0x3f800000. Ten
// characters and the terminator fit in the 16 bytes.
std::string Show(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", std::bit_cast<uint32_t>(value));
    return text;
}

template <class T>
bool Same(const T& a, const T& b) {
    // With == a NaN would differ from itself and -0.0 would equal 0.0. The choice is made at
    // compile time, since bit_cast to uint32_t compiles only for types of four bytes.
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    } else {
        return a == b;
    }
}

// Collects the first difference; every later comparison is skipped.
class Differ {
public:
    // Empty means no difference so far. A recorded message holds at least ": ", so it can't be
    // mistaken for that.
    std::string first;
    template <class T>
    void Check(const std::string& path, const T& a, const T& b) {
        if (first.empty() && !Same(a, b)) first = path + ": " + Show(a) + " != " + Show(b);
    }
    // Compares the lengths of two lists. It has to come before the loop over their elements, which
    // relies on it to stop when the lengths differ.
    void Size(const std::string& path, size_t a, size_t b) {
        if (first.empty() && a != b) first = path + ": length " + std::to_string(a) + " != " + std::to_string(b);
    }
};

// Walks the members in a fixed order, so the message names the earliest difference in that order.
// A member that isn't listed here is not compared, so a new field of the record needs a line of
// its own.
void Compare(Differ& d, const LevelData& a, const LevelData& b) {
    d.Check("author", a.author, b.author);
    d.Check("levelName", a.levelName, b.levelName);
    d.Check("fileName", a.fileName, b.fileName);
    d.Check("timeLimit", a.timeLimit, b.timeLimit);
    d.Check("floorMatID", a.floorMatID, b.floorMatID);
    d.Check("skinID", a.skinID, b.skinID);
    d.Check("cameraZoom", a.cameraZoom, b.cameraZoom);
    d.Check("camRotation", a.camRotation, b.camRotation);
    d.Check("camNudgeX", a.camNudgeX, b.camNudgeX);
    d.Check("camNudgeZ", a.camNudgeZ, b.camNudgeZ);
    d.Check("startRot", a.startRot, b.startRot);
    d.Size("eggData", a.eggData.size(), b.eggData.size());
    // The bound comes from a alone. If b is shorter, Size has already set first and the loop
    // doesn't start, which keeps b from being indexed past its end.
    for (size_t i = 0; i < a.eggData.size() && d.first.empty(); ++i) {
        const std::string at = "eggData[" + std::to_string(i) + "].";
        d.Check(at + "matID", a.eggData[i].matID, b.eggData[i].matID);
        d.Check(at + "x", a.eggData[i].x, b.eggData[i].x);
        d.Check(at + "y", a.eggData[i].y, b.eggData[i].y);
        d.Check(at + "active", a.eggData[i].active, b.eggData[i].active);
    }
    d.Size("itemData", a.itemData.size(), b.itemData.size());
    for (size_t i = 0; i < a.itemData.size() && d.first.empty(); ++i) {
        const std::string at = "itemData[" + std::to_string(i) + "].";
        d.Check(at + "itemName", a.itemData[i].itemName, b.itemData[i].itemName);
        d.Check(at + "itemDescription", a.itemData[i].itemDescription, b.itemData[i].itemDescription);
        d.Check(at + "itemID", a.itemData[i].itemID, b.itemData[i].itemID);
        d.Check(at + "x", a.itemData[i].x, b.itemData[i].x);
        d.Check(at + "y", a.itemData[i].y, b.itemData[i].y);
        d.Check(at + "found", a.itemData[i].found, b.itemData[i].found);
        d.Check(at + "active", a.itemData[i].active, b.itemData[i].active);
    }
    d.Check("hasSeeds", a.hasSeeds, b.hasSeeds);
    // The sides are compared before the cells, since a 3 by 7 and a 7 by 3 grid both have 21 cells
    // and could even hold the same values in the same order.
    d.Check("tileData.lengthX", a.tileData.lengthX, b.tileData.lengthX);
    d.Check("tileData.lengthY", a.tileData.lengthY, b.tileData.lengthY);
    d.Size("tileData", a.tileData.cells.size(), b.tileData.cells.size());
    for (size_t i = 0; i < a.tileData.cells.size() && d.first.empty(); ++i) {
        d.Check("tileData cell " + std::to_string(i), a.tileData.cells[i], b.tileData.cells[i]);
    }
}

// The same scheme for a save: single members, then the length of levelInfo before its entries.
void Compare(Differ& d, const PlayerData& a, const PlayerData& b) {
    d.Check("visualQuality", a.visualQuality, b.visualQuality);
    d.Check("muteMusic", a.muteMusic, b.muteMusic);
    d.Check("speedSliderPosition", a.speedSliderPosition, b.speedSliderPosition);
    d.Check("volumeSliderPosition", a.volumeSliderPosition, b.volumeSliderPosition);
    d.Check("gameCompleted", a.gameCompleted, b.gameCompleted);
    d.Check("levelPack", a.levelPack, b.levelPack);
    d.Check("currentLevel", a.currentLevel, b.currentLevel);
    d.Size("levelInfo", a.levelInfo.size(), b.levelInfo.size());
    for (size_t i = 0; i < a.levelInfo.size() && d.first.empty(); ++i) {
        const std::string at = "levelInfo[" + std::to_string(i) + "].";
        d.Check(at + "done", a.levelInfo[i].done, b.levelInfo[i].done);
        d.Check(at + "tries", a.levelInfo[i].tries, b.levelInfo[i].tries);
        d.Check(at + "percent", a.levelInfo[i].percent, b.levelInfo[i].percent);
        d.Check(at + "plus", a.levelInfo[i].plus, b.levelInfo[i].plus);
        d.Check(at + "bestTime", a.levelInfo[i].bestTime, b.levelInfo[i].bestTime);
    }
    d.Check("flipX", a.flipX, b.flipX);
}

}  // namespace

std::string FirstDifference(const AnyRecord& expected, const AnyRecord& found) {
    // This check makes the std::get calls below sound: once the indices match, found holds the
    // same alternative as expected and std::get can't throw.
    if (expected.index() != found.index()) return "the records are of different classes";
    Differ differ;
    if (const auto* level = std::get_if<LevelData>(&expected)) {
        Compare(differ, *level, std::get<LevelData>(found));
    } else {
        Compare(differ, std::get<PlayerData>(expected), std::get<PlayerData>(found));
    }
    return differ.first;
}

// Builds the cases afresh on each call. The names are used as keys elsewhere, as in
// NrbfReaderTest, which picks three of them by exact name, so a rename has to be made there too.
std::vector<InteropCase> InteropCases() {
    PlayerData oneLevel;
    // Replaces the default list with one of a single entry, so a reader can't count on the usual
    // number of levels.
    oneLevel.levelInfo = {LevelInfo{.done = true}};
    std::vector<InteropCase> cases;
    cases.push_back({"level-blank", LevelData()});
    cases.push_back({"level-random-shape", RandomShape()});
    cases.push_back({"level-null-strings", NullStrings()});
    cases.push_back({"level-shared-string", SharedString()});
    cases.push_back({"level-text", Text()});
    cases.push_back({"level-numbers", Numbers()});
    cases.push_back({"level-many-strings", ManyStrings()});
    cases.push_back({"level-empty-arrays", EmptyArrays()});
    cases.push_back({"save-fresh", PlayerData()});
    cases.push_back({"save-progress", Progress()});
    cases.push_back({"save-numbers", OddNumbers()});
    cases.push_back({"save-one-level", oneLevel});
    return cases;
}

std::string MonoReferenceDir() {
    // The two literals are joined at compile time, so the build has to define NB_BINARY_DIR as a
    // quoted string.
    return NB_BINARY_DIR "/tests/persistence/mono-reference";
}

}  // namespace nb
