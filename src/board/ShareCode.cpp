// Share codes: one description of the fields, walked by a writer and by a reader alike, so that the
// two can never disagree on the order. Every field is coded against the blank level's value, which
// costs a fraction of a bit when it holds; the board is coded cell by cell, each cell's odds learned
// from what stands left of it and below it.
#include "board/ShareCode.h"

#include <array>
#include <bit>
#include <cstdint>

#include "board/BoardGrid.h"
#include "board/BrushTable.h"
#include "board/LevelCheck.h"
#include "board/ShareCodeRange.h"
#include "board/ShareCodeText.h"

namespace nb {
namespace {

using sharecode::BitModel;
using sharecode::RangeReader;
using sharecode::RangeWriter;

// Together with the version's letter this is the head of a code. The head is written as it stands,
// outside the base-58 part, but the checksum covers it.
constexpr std::string_view Prefix = "NB";
// A version's letter is the base-58 digit of its number less one: '1' for the first.
constexpr std::string_view VersionLetters = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
constexpr size_t CrcBytes = 4;

// What a reader takes from a damaged code before it gives up: no level holds more.
constexpr uint64_t MaxEntries = 64;
constexpr uint64_t MaxGridSide = 64;
constexpr uint64_t MaxStringBytes = 1024;
// The largest difference between two int32 values takes 33 bits after ZigZag, so genuine numbers
// stay below this. It is also the size of each gamma row, which is indexed by the length; slot 0
// is not used.
constexpr int MaxGammaBits = 40;
// Base 58 is read by long division, so a code is read only up to this length.
constexpr size_t MaxCodeLength = 4096;

// The fields, each with its own odds of keeping the blank level's value.
enum Field : uint8_t {
    LevelName,
    Author,
    TimeLimit,
    FloorMat,
    Skin,
    Zoom,
    Rotation,
    NudgeX,
    NudgeZ,
    StartRot,
    Seeds,
    GridX,
    GridY,
    Brush,
    EggCount,
    EggActive,
    EggX,
    EggY,
    EggMat,
    ItemCount,
    ItemActive,
    ItemId,
    ItemX,
    ItemY,
    ItemFound,
    ItemName,
    ItemDescription,
    // Gives the size of the arrays in Models, so it must stay last. The values above merely pick a
    // model; the order of the fields in a code is the order of the calls in CodeLevel.
    FieldCount
};

// Brushes 0 to 14 are a symbol of their own; 15 is followed by the number.
constexpr uint32_t EscapeSymbol = 15;
constexpr int SymbolBits = 4;
// A cell's neighbours, left and below, each water or not.
constexpr int CellContexts = 4;

// Writer and Reader each start from a fresh set. They stay in step only while both take the same
// model for the same bit in the same order, since what was coded before shapes the odds of what
// follows.
struct Models {
    std::array<BitModel, FieldCount> same{};
    std::array<BitModel, FieldCount> flag{};
    std::array<std::array<BitModel, MaxGammaBits>, FieldCount> gamma{};
    // The first index is the neighbour context, the second a node in the tree of symbol bits.
    // Nodes count from 1, so slot 0 is idle.
    std::array<std::array<BitModel, 1u << SymbolBits>, CellContexts> cells{};
    // The bytes of every string, high bit first: names are mostly small letters, which it learns.
    std::array<BitModel, 256> text{};
};

// Folds the sign into the lowest bit so that small differences either way get small numbers: 0,
// -1, 1, -2 become 0, 1, 2, 3. Adding 1 before negating keeps the lowest int64 from overflowing.
uint64_t ZigZag(const int64_t v) {
    return v >= 0 ? static_cast<uint64_t>(v) << 1 : (static_cast<uint64_t>(-(v + 1)) << 1) | 1u;
}
int64_t UnZigZag(const uint64_t u) {
    return (u & 1u) ? -static_cast<int64_t>(u >> 1) - 1 : static_cast<int64_t>(u >> 1);
}

class Writer {
public:
    // Lets CodeBoard and CodeLevel leave the steps that only a reader needs out of the writer at
    // compile time.
    static constexpr bool Reading = false;

    bool Flag(const Field field, const bool value) {
        out.Bit(models.flag[field], value);
        return value;
    }
    // A whole number from 1 up: its length in unary, then the bits below its top one.
    void Gamma(const Field field, const uint64_t value) {
        // The value 5 is 101 in binary, so its length is 3: false at slots 1 and 2, true at slot
        // 3, then the bits 0 and 1 as they are. Zero has no top bit and must not be passed;
        // callers shift or exclude it.
        const int length = static_cast<int>(std::bit_width(value));
        for (int i = 1; i < length; ++i) out.Bit(models.gamma[field][static_cast<size_t>(i)], false);
        out.Bit(models.gamma[field][static_cast<size_t>(length)], true);
        for (int i = length - 2; i >= 0; --i) out.Direct(static_cast<uint32_t>((value >> i) & 1u), 1);
    }
    // One bit says whether the value differs from the blank one; if so, the difference follows.
    // Egg 0 at x 4 has the blank value 1, so Gamma gets ZigZag(3), which is 6. The difference is
    // never 0 here, and it is taken in 64 bits because it can exceed an int32.
    void Int(const Field field, int32_t& value, const int32_t blank) {
        const bool same = value == blank;
        out.Bit(models.same[field], !same);
        if (!same) Gamma(field, ZigZag(static_cast<int64_t>(value) - blank));
    }
    void Bool(const Field field, bool& value) { Flag(field, value); }
    void Count(const Field field, size_t& count, const size_t blank) {
        int32_t value = static_cast<int32_t>(count);
        Int(field, value, static_cast<int32_t>(blank));
    }
    // Up to three steps: a bit for "differs from blank", a bit for "not null", then the length and
    // bytes. The length goes in plus 1, since Gamma cannot take the 0 of an empty string.
    void String(const Field field, RecordString& value, const RecordString& blank) {
        const bool same = value == blank;
        out.Bit(models.same[field], !same);
        if (same) return;
        if (!Flag(field, value.has_value())) return;
        Gamma(field, value->size() + 1);
        for (const char c : *value) {
            // The node is the path of bits so far behind a leading 1, so each bit is coded with
            // odds that depend on the higher bits of the same byte.
            size_t node = 1;
            for (int i = 7; i >= 0; --i) {
                const bool bit = (static_cast<uint8_t>(c) >> i) & 1u;
                out.Bit(models.text[node], bit);
                node = node * 2 + (bit ? 1 : 0);
            }
        }
    }
    // The same walk as for a string's bytes, with four bits and a tree for each context.
    void Symbol(const int context, uint32_t& symbol) {
        size_t node = 1;
        for (int i = SymbolBits - 1; i >= 0; --i) {
            const bool bit = (symbol >> i) & 1u;
            out.Bit(models.cells[static_cast<size_t>(context)][node], bit);
            node = node * 2 + (bit ? 1 : 0);
        }
    }
    bool Failed() const { return false; }
    void Fail() {}

    std::vector<uint8_t> Finish() { return out.Finish(); }

private:
    Models models;
    RangeWriter out;
};

// Mirrors Writer call for call; a change to one must be made in the other. After a failure it goes
// on with some value rather than stopping, so its caller has to ask Failed before using the
// result.
class Reader {
public:
    static constexpr bool Reading = true;

    explicit Reader(const std::span<const uint8_t> bytes) : in(bytes) {}

    bool Flag(const Field field, bool) { return in.Bit(models.flag[field]); }
    uint64_t Gamma(const Field field) {
        int length = 1;
        while (!in.Bit(models.gamma[field][static_cast<size_t>(length)])) {
            // Stops a run of false bits in damaged data before it leaves the gamma row. The 1
            // returned is the smallest number that Gamma can give, so the minus 1 in String does
            // not wrap.
            if (++length >= MaxGammaBits) {
                failed = true;
                return 1;
            }
        }
        // Starts from the top bit, which is implied by the length. For length 3 and the bits 0 and
        // 1 it goes 1, 2, 5.
        uint64_t value = 1;
        for (int i = 0; i < length - 1; ++i) value = (value << 1) | in.Direct(1);
        return value;
    }
    void Int(const Field field, int32_t& value, const int32_t blank) {
        if (!in.Bit(models.same[field])) {
            value = blank;
            return;
        }
        const int64_t read = blank + UnZigZag(Gamma(field));
        // The writer marks a blank value with the first bit, so a difference of 0 cannot come from
        // it and is refused. On failure value keeps what it had.
        if (read < INT32_MIN || read > INT32_MAX || read == blank) {
            failed = true;
            return;
        }
        value = static_cast<int32_t>(read);
    }
    void Bool(const Field field, bool& value) { value = in.Bit(models.flag[field]); }
    void Count(const Field field, size_t& count, const size_t blank) {
        int32_t value = 0;
        Int(field, value, static_cast<int32_t>(blank));
        // The bound is tested before CodeLevel sizes a list by the count; on failure the count is
        // 0.
        if (value < 0 || static_cast<uint64_t>(value) > MaxEntries) {
            failed = true;
            value = 0;
        }
        count = static_cast<size_t>(value);
    }
    void String(const Field field, RecordString& value, const RecordString& blank) {
        if (!in.Bit(models.same[field])) {
            value = blank;
            return;
        }
        if (!in.Bit(models.flag[field])) {
            value.reset();
            return;
        }
        const uint64_t length = Gamma(field) - 1;
        // Tested before the string is made, so a damaged length cannot ask for a huge block.
        if (length > MaxStringBytes) {
            failed = true;
            return;
        }
        std::string text(length, '\0');
        for (char& c : text) {
            size_t node = 1;
            while (node < 256) node = node * 2 + (in.Bit(models.text[node]) ? 1 : 0);
            // After eight bits the node is 256 plus the byte: 'a', which is 97, ends at 353.
            c = static_cast<char>(node - 256);
        }
        value = std::move(text);
    }
    void Symbol(const int context, uint32_t& symbol) {
        size_t node = 1;
        for (int i = 0; i < SymbolBits; ++i) {
            node = node * 2 + (in.Bit(models.cells[static_cast<size_t>(context)][node]) ? 1 : 0);
        }
        symbol = static_cast<uint32_t>(node - (1u << SymbolBits));
    }
    bool Failed() const { return failed; }
    void Fail() { failed = true; }

private:
    Models models;
    RangeReader in;
    bool failed = false;
};

// Goes column by column, each from y 0 up, so that the cells to the left and below are already
// decoded when the reader needs them for the context. Another order would break the reader.
template <class Coder>
void CodeBoard(Coder& coder, TileGrid& grid) {
    int32_t lengthX = grid.lengthX;
    int32_t lengthY = grid.lengthY;
    // Copies, because the reader writes into them; the grid is made only after both lengths have
    // passed the limits.
    coder.Int(GridX, lengthX, BoardCells);
    coder.Int(GridY, lengthY, BoardCells);
    if constexpr (Coder::Reading) {
        if (lengthX < 0 || lengthY < 0 || static_cast<uint64_t>(lengthX) > MaxGridSide ||
            static_cast<uint64_t>(lengthY) > MaxGridSide || coder.Failed()) {
            grid = TileGrid();
            return;
        }
        grid = TileGrid(lengthX, lengthY);
    }
    // Places off the left or lower edge count as water. The tests for them come first, so At is
    // not called with a negative position.
    const auto isWater = [&](const int x, const int y) { return x < 0 || y < 0 || grid.At(x, y) == WaterBrush; };
    for (int x = 0; x < grid.lengthX && !coder.Failed(); ++x) {
        for (int y = 0; y < grid.lengthY; ++y) {
            // Gives 0 to 3: 1 for something other than water on the left, 2 for the same below, 3
            // for both.
            const int context = (isWater(x - 1, y) ? 0 : 1) + (isWater(x, y - 1) ? 0 : 2);
            int32_t& brush = grid.At(x, y);
            // What the writer sends. In the reader this first value comes from the new grid and is
            // replaced by the call to Symbol.
            uint32_t symbol =
                brush >= 0 && static_cast<uint32_t>(brush) < EscapeSymbol ? static_cast<uint32_t>(brush) : EscapeSymbol;
            coder.Symbol(context, symbol);
            if (symbol != EscapeSymbol) {
                brush = static_cast<int32_t>(symbol);
                continue;
            }
            // An escaped number is never one that has a symbol of its own.
            coder.Int(Brush, brush, static_cast<int32_t>(EscapeSymbol));
            // Brush 15 equals the blank value given above, so it costs the least of the escaped
            // numbers. Brush 3 behind an escape would be a second spelling of a plain symbol, so
            // the reader refuses it.
            if constexpr (Coder::Reading) {
                if (brush >= 0 && static_cast<uint32_t>(brush) < EscapeSymbol) coder.Fail();
            }
        }
    }
}

// The order of these calls is the format of the code: moving, adding or dropping one makes
// existing codes read differently. The fileName is not among them, so a decoded level keeps the
// blank one.
template <class Coder>
void CodeLevel(Coder& coder, LevelData& level) {
    const LevelData blank;
    coder.String(LevelName, level.levelName, blank.levelName);
    coder.String(Author, level.author, blank.author);
    coder.Int(TimeLimit, level.timeLimit, blank.timeLimit);
    coder.Int(FloorMat, level.floorMatID, blank.floorMatID);
    coder.Int(Skin, level.skinID, blank.skinID);
    coder.Int(Zoom, level.cameraZoom, blank.cameraZoom);
    coder.Int(Rotation, level.camRotation, blank.camRotation);
    coder.Int(NudgeX, level.camNudgeX, blank.camNudgeX);
    coder.Int(NudgeZ, level.camNudgeZ, blank.camNudgeZ);
    coder.Int(StartRot, level.startRot, blank.startRot);
    coder.Bool(Seeds, level.hasSeeds);
    CodeBoard(coder, level.tileData);

    size_t eggs = level.eggData.size();
    coder.Count(EggCount, eggs, blank.eggData.size());
    // Leaves before the list is touched when the board or the count was bad.
    if (coder.Failed()) return;
    // The writer's list already has this length; the reader's must get it before its eggs are
    // filled in one by one.
    if constexpr (Coder::Reading) level.eggData.resize(eggs);
    for (size_t i = 0; i < eggs; ++i) {
        EggData& egg = level.eggData[i];
        const int32_t index = static_cast<int32_t>(i);
        coder.Bool(EggActive, egg.active);
        coder.Int(EggX, egg.x, index + 1);
        coder.Int(EggY, egg.y, index + 1);
        coder.Int(EggMat, egg.matID, index);
    }

    size_t items = level.itemData.size();
    coder.Count(ItemCount, items, blank.itemData.size());
    if (coder.Failed()) return;
    // Each item starts as a copy of the blank level's first item, so that list must not be empty.
    if constexpr (Coder::Reading) level.itemData.assign(items, blank.itemData[0]);
    for (ItemData& item : level.itemData) {
        const ItemData& plain = blank.itemData[0];
        coder.Bool(ItemActive, item.active);
        coder.Int(ItemId, item.itemID, plain.itemID);
        coder.Int(ItemX, item.x, plain.x);
        coder.Int(ItemY, item.y, plain.y);
        coder.Bool(ItemFound, item.found);
        coder.String(ItemName, item.itemName, plain.itemName);
        coder.String(ItemDescription, item.itemDescription, plain.itemDescription);
    }
}

// Returns the body with its checksum behind it, lowest byte first: 0x11223344 is added as 44 33 22
// 11. The sum runs over the head and then the body, so a changed version letter shows up although
// the head is not in the bytes.
std::vector<uint8_t> Checked(std::string_view head, std::span<const uint8_t> body) {
    const auto headBytes = std::span(reinterpret_cast<const uint8_t*>(head.data()), head.size());
    const uint32_t crc = sharecode::Crc32(body, sharecode::Crc32(headBytes));
    std::vector<uint8_t> bytes(body.begin(), body.end());
    for (size_t i = 0; i < CrcBytes; ++i) bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    return bytes;
}

Error Refused(const std::string_view message) {
    return Error{std::string(message)};
}

}  // namespace

Result<std::string> EncodeShareCode(const LevelData& level) {
    if (!CheckLevel(level).empty()) return Refused(ShareCodeMessage::CannotShare);
    std::string code = WriteShareCode(level);
    // Names or lists too long for a reader to take back (its limits keep a pasted wall of text
    // from stalling the game) give no code.
    if (!ReadShareCode(code)) return Refused(ShareCodeMessage::CannotShare);
    return code;
}

// Writes any level without checking it; EncodeShareCode is the one that checks. It works on a copy
// because CodeLevel takes a level it may change, as the reader needs.
std::string WriteShareCode(const LevelData& level) {
    Writer writer;
    LevelData copy = level;
    CodeLevel(writer, copy);
    const std::vector<uint8_t> body = writer.Finish();
    std::string head(Prefix);
    head.push_back(VersionLetters[ShareCodeVersion - 1]);
    return head + sharecode::ToBase58(Checked(head, body));
}

Result<LevelData> ReadShareCode(const std::string_view code) {
    std::string text;
    text.reserve(code.size());
    for (const char c : code) {
        // Blanks and line breaks are dropped wherever they stand, so a code that was wrapped over
        // several lines still reads.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text.push_back(c);
    }
    // Comes before the tests for length, so that a long text of another kind is reported as no
    // code rather than as a damaged one.
    if (!text.starts_with(Prefix)) return Refused(ShareCodeMessage::NotACode);
    if (text.size() > MaxCodeLength) return Refused(ShareCodeMessage::Damaged);
    if (text.size() <= Prefix.size()) return Refused(ShareCodeMessage::Damaged);
    const size_t version = VersionLetters.find(text[Prefix.size()]);
    if (version == std::string_view::npos) return Refused(ShareCodeMessage::Damaged);
    // The letter's place counts from 0, so '1' at place 0 is version 1. This is settled before the
    // rest is decoded, so a code from a newer version is reported as such and not as damaged.
    if (version + 1 > static_cast<size_t>(ShareCodeVersion)) return Refused(ShareCodeMessage::Newer);
    const std::string_view head = std::string_view(text).substr(0, Prefix.size() + 1);

    const std::optional<std::vector<uint8_t>> bytes = sharecode::FromBase58(std::string_view(text).substr(head.size()));
    if (!bytes || bytes->size() < CrcBytes) return Refused(ShareCodeMessage::Damaged);
    const auto body = std::span(*bytes).first(bytes->size() - CrcBytes);
    // Builds the checked form again from the head and body and compares it whole, so reader and
    // writer share one rule for the checksum.
    if (Checked(head, body) != *bytes) return Refused(ShareCodeMessage::Damaged);

    Reader reader(body);
    LevelData level;
    CodeLevel(reader, level);
    // The level may be half filled at this point, so it is dropped.
    if (reader.Failed()) return Refused(ShareCodeMessage::Damaged);
    return level;
}

// Adds the check of the rules to ReadShareCode, which gives back whatever level a sound code
// holds, playable or not.
Result<LevelData> DecodeShareCode(const std::string_view code) {
    Result<LevelData> level = ReadShareCode(code);
    if (level && !CheckLevel(level.Value()).empty()) return Refused(ShareCodeMessage::Unplayable);
    return level;
}

}  // namespace nb
