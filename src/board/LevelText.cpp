// Reading and writing the level text form. The writer puts every member down so that a record comes
// back unchanged; the reader also takes the shorter forms people type by hand.
#include "board/LevelText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "board/BrushTable.h"
#include "board/LevelTextStrings.h"

namespace nb {
namespace {

// Drawn for a brush number that has no character; a "cell" line then gives the number.
constexpr char UnknownBrushSymbol = '?';
// A bound on egg and item counts, so that a typo cannot ask for gigabytes.
constexpr int32_t MaxEntries = 1 << 20;
constexpr int32_t DefaultEntryCount = 4;
// Used on both sides: a bare "board:" line is read as this size, and the writer leaves the size
// out when both lengths equal it. Changing it changes what existing texts mean.
constexpr int32_t DefaultBoardSize = 10;

// Returns a view into the caller's text, so the result must not outlive it. Lines are split at
// '\n' alone; dropping '\r' here is what makes texts with Windows line ends readable.
std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// For error messages. It escapes nothing, so strings of the level itself go through
// QuoteLevelString instead.
std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// ---- values

constexpr std::string_view WholeNumberExpected = "expected a whole number from -2147483648 to 2147483647";

// The whole text must be the number. from_chars stops at the first character it cannot use, so
// "12x" gives 12 with end at the 'x' and is refused by the end test; "2147483648" is refused
// through ec. A leading '+' or space is refused as well.
Result<int32_t> ParseInt32(std::string_view name, std::string_view text) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return Error{std::string(name) + ": " + std::string(WholeNumberExpected) + ", found " + Quote(text)};
    }
    return value;
}

// The match is exact, so "True", "1" and an empty value are errors.
Result<bool> ParseBool(std::string_view name, std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return Error{std::string(name) + ": expected true or false, found " + Quote(text)};
}

// A value as the text gives it: quoted, bare, or the null token.
struct Value {
    std::string text;
    bool quoted = false;
    // Set for the bare token alone. The same five characters in quotes are an ordinary string,
    // which is how a level can be named ~null.
    bool null = false;
};

// Moves pos past the value it reads. With toEndOfLine a bare value keeps its inner spaces, as in
// "author: two words"; without it the value ends at the first space or tab. A quoted value ends at
// its closing quote either way, and the caller decides whether what follows is allowed.
Result<Value> ReadValue(std::string_view text, size_t& pos, bool toEndOfLine) {
    Value value;
    if (pos < text.size() && text[pos] == '"') {
        Result<std::string> quoted = ReadQuotedLevelString(text, pos);
        if (!quoted) return quoted.GetError();
        value.text = std::move(quoted.Value());
        value.quoted = true;
        return value;
    }
    const size_t start = pos;
    while (pos < text.size() && (toEndOfLine || (text[pos] != ' ' && text[pos] != '\t'))) ++pos;
    // A missing value becomes an empty text, not null: "name=" gives an empty string, while "x="
    // is refused later by ParseInt32.
    value.text = std::string(Trim(text.substr(start, pos - start)));
    value.null = value.text == LevelTextNull;
    return value;
}

// Has no failing path, so callers dereference the result without testing it. Bare text needs no
// quotes: name=12 gives the string "12".
Result<RecordString> AsString(const Value& value) {
    if (value.null) return RecordString{};
    return RecordString{value.text};
}

// Quotes mark a string, so x="3" is an error even though its text is a number. A bare ~null gets
// as far as ParseInt32 and is refused there.
Result<int32_t> AsInt(std::string_view name, const Value& value) {
    if (value.quoted)
        return Error{std::string(name) + ": " + std::string(WholeNumberExpected) + ", found a quoted string"};
    return ParseInt32(name, value.text);
}

Result<bool> AsBool(std::string_view name, const Value& value) {
    if (value.quoted) return Error{std::string(name) + ": expected true or false, found a quoted string"};
    return ParseBool(name, value.text);
}

// The name=value fields of an egg, item or cell line.
class Fields {
public:
    // Splits the text in one pass, taking the fields in whatever order they come. The names it
    // stores are views into text, so the Fields must not outlive the line. An empty text is valid
    // and gives no fields.
    static Result<Fields> Parse(std::string_view text, std::initializer_list<std::string_view> known) {
        Fields fields;
        size_t pos = 0;
        while (true) {
            while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
            if (pos >= text.size()) break;
            const size_t equals = text.find('=', pos);
            const size_t space = text.find_first_of(" \t", pos);
            // A space before the next '=' means that the word at pos has no '=' of its own. In "x
            // 3 y=2" the space at 1 comes before the '=' at 5, so 'x' is reported rather than a
            // field named "x 3 y".
            if (equals == std::string_view::npos || (space != std::string_view::npos && space < equals)) {
                return Error{"expected name=value, found " +
                             Quote(text.substr(pos, space == std::string_view::npos ? space : space - pos))};
            }
            const std::string_view name = text.substr(pos, equals - pos);
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                std::string list;
                for (const std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                return Error{"unknown field " + Quote(name) + " (known: " + list + ")"};
            }
            // Without this test emplace would keep the first value and drop the second without a
            // word.
            if (fields.values.contains(name)) return Error{"field " + Quote(name) + " is given twice"};
            pos = equals + 1;
            Result<Value> value = ReadValue(text, pos, false);
            if (!value) return Error{std::string(name) + ": " + value.ErrorMessage()};
            // A bare value stops at a space, a tab or the end, so this catches text stuck to a
            // closing quote, as in name="a"x=1.
            if (pos < text.size() && text[pos] != ' ' && text[pos] != '\t') {
                return Error{std::string(name) + ": expected a space after the value, found " +
                             Quote(text.substr(pos, 1))};
            }
            fields.values.emplace(name, std::move(value.Value()));
        }
        return fields;
    }

    // The type of out picks the converter. A field that is absent counts as success and leaves out
    // alone, so the caller must put the default there first.
    Status Read(std::string_view name, int32_t& out) const { return Apply(name, out, AsInt); }
    Status Read(std::string_view name, bool& out) const { return Apply(name, out, AsBool); }
    Status Read(std::string_view name, RecordString& out) const {
        const auto it = values.find(name);
        if (it != values.end()) out = *AsString(it->second);
        return Success();
    }
    bool Has(std::string_view name) const { return values.contains(name); }

private:
    // The output is written after the conversion has succeeded, so a bad value leaves the caller's
    // default in place.
    template <class T, class Convert>
    Status Apply(std::string_view name, T& out, Convert convert) const {
        const auto it = values.find(name);
        if (it == values.end()) return Success();
        Result<T> converted = convert(name, it->second);
        if (!converted) return converted.GetError();
        out = converted.Value();
        return Success();
    }

    // The keys point into the parsed line; the values own their text.
    std::map<std::string_view, Value, std::less<>> values;
};

// ---- the header keys, in the order the writer puts them

struct StringKey {
    std::string_view name;
    RecordString LevelData::*member;
};
struct IntKey {
    std::string_view name;
    int32_t LevelData::*member;
};

// The writer, ReadHeaderValue and KnownKeys all walk these tables, so a new string or number key
// needs a row here and no further code in them. The order of the rows is the order of the written
// lines.
constexpr StringKey StringKeys[] = {
    {"author", &LevelData::author},
    {"levelName", &LevelData::levelName},
    {"fileName", &LevelData::fileName},
};
constexpr IntKey IntKeys[] = {
    {"timeLimit", &LevelData::timeLimit},     {"floorMatID", &LevelData::floorMatID},
    {"skinID", &LevelData::skinID},           {"cameraZoom", &LevelData::cameraZoom},
    {"camRotation", &LevelData::camRotation}, {"camNudgeX", &LevelData::camNudgeX},
    {"camNudgeZ", &LevelData::camNudgeZ},     {"startRot", &LevelData::startRot},
};
// These keys stand outside the tables because each needs its own handling: a bool, a board with
// rows after it, and counts with a range.
constexpr std::string_view HasSeedsKey = "hasSeeds";
constexpr std::string_view BoardKey = "board";
constexpr std::string_view EggCountKey = "eggs";
constexpr std::string_view ItemCountKey = "items";

std::string KnownKeys() {
    std::string list;
    for (const StringKey& key : StringKeys) list += std::string(key.name) + ", ";
    for (const IntKey& key : IntKeys) list += std::string(key.name) + ", ";
    // The last three key names are spelled out here by hand, so renaming or adding such a key
    // means changing this line too.
    return list + std::string(HasSeedsKey) + ", board, eggs, items; and egg, item and cell lines";
}

// Entries that no line gives, as the blank level has them.
EggData BlankEgg(int32_t index) {
    // The values depend on the entry's number: egg 0 has matID 0 and stands at (1, 1), egg 3 has
    // matID 3 and stands at (4, 4). CodeLevel in ShareCode.cpp uses the same numbers as the values
    // that are cheap to code.
    return EggData{.matID = index, .x = index + 1, .y = index + 1, .active = false};
}
// The other members keep the defaults of ItemData. Unlike an egg, a blank item does not depend on
// its number.
ItemData BlankItem() {
    ItemData item;
    item.itemName = "item";
    return item;
}

std::string BoolText(bool value) {
    return value ? "true" : "false";
}

// ---- the reader

template <class Entry>
struct EntryLine {
    Entry entry;
    // Counted from 1, for messages about a repeated entry or one beyond the given count.
    int line = 0;
};

// Good for one Read, which moves the level out. Egg, item, cell and count lines are gathered first
// and applied in Finish, so they may stand in any order, even before the board.
class LevelTextReader {
public:
    explicit LevelTextReader(std::string_view text) {
        // Some editors begin a UTF-8 file with a byte-order mark; it is no part of the first line.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        size_t start = 0;
        // After a final '\n' start equals the size, and the pass that follows adds nothing.
        // "a\nb\n" therefore gives two lines, not three, and an empty text gives none.
        while (start <= text.size()) {
            const size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                if (start < text.size()) lines.push_back(text.substr(start));
                break;
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }

    Result<LevelData> Read() {
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = Trim(lines[i]);
            // Set before the line is read, because ReadEntry, ReadCell and ReadLine store it for
            // later messages.
            lineNumber = static_cast<int>(i) + 1;
            if (line.empty() || line.front() == '#') continue;
            // The index goes in by reference: ReadBoard moves it to the last row it took, so that
            // the loop goes on after the board and does not read the rows as keys.
            Status status = ReadLine(line, i);
            if (!status) return Error{"line " + std::to_string(lineNumber) + ": " + status.ErrorMessage()};
        }
        // Errors from here are passed on without a prefix, since Finish puts in the line number of
        // the entry at fault, which is seldom the last line read.
        Status finished = Finish();
        if (!finished) return finished.GetError();
        return std::move(level);
    }

private:
    Status ReadLine(std::string_view line, size_t& index) {
        // The space is part of the prefix, so "eggs: 4" is not taken for an egg line and goes on
        // to the keys. These tests come before the search for a colon because "egg 0: x=1" holds
        // one too.
        if (line.starts_with("egg ")) return ReadEntry(line.substr(4), "egg", eggs, ReadEgg);
        if (line.starts_with("item ")) return ReadEntry(line.substr(5), "item", items, ReadItem);
        if (line.starts_with("cell ")) return ReadCell(line.substr(5));
        // The first colon ends the key, so a bare value may hold more of them: "levelName: one:
        // two" gives "one: two".
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return Error{"expected 'key: value', an egg, item or cell line, or a comment starting with '#'; found " +
                         Quote(line)};
        }
        const std::string_view key = Trim(line.substr(0, colon));
        const std::string_view rest = Trim(line.substr(colon + 1));
        // On a repeat emplace leaves the first entry as it was, so seen gives the line where the
        // key first stood. Keys are refused when repeated, even with an equal value.
        const auto [seen, fresh] = seenKeys.emplace(std::string(key), lineNumber);
        if (!fresh) return Error{Quote(key) + " was already given on line " + std::to_string(seen->second)};
        if (key == BoardKey) return ReadBoard(rest, index);
        return ReadHeaderValue(key, rest);
    }

    Status ReadHeaderValue(std::string_view key, std::string_view rest) {
        size_t pos = 0;
        Result<Value> value = ReadValue(rest, pos, true);
        if (!value) return Error{std::string(key) + ": " + value.ErrorMessage()};
        // A bare value runs to the end of the line, so something can be left over only behind a
        // quoted one.
        if (pos < rest.size())
            return Error{std::string(key) + ": unexpected " + Quote(rest.substr(pos)) + " after the closing quote"};
        for (const StringKey& entry : StringKeys) {
            if (key == entry.name) {
                level.*entry.member = *AsString(value.Value());
                return Success();
            }
        }
        for (const IntKey& entry : IntKeys) {
            if (key == entry.name) return Store(AsInt(key, value.Value()), level.*entry.member);
        }
        if (key == HasSeedsKey) return Store(AsBool(key, value.Value()), level.hasSeeds);
        if (key == EggCountKey || key == ItemCountKey) {
            Result<int32_t> count = AsInt(key, value.Value());
            if (!count) return count.GetError();
            // Collect reserves and fills this many entries, so the bound has to hold before the
            // count is stored. Zero is allowed and means an empty list, which is not the same as
            // giving no count.
            if (count.Value() < 0 || count.Value() > MaxEntries) {
                return Error{std::string(key) + ": expected a count from 0 to " + std::to_string(MaxEntries) +
                             ", found " + std::to_string(count.Value())};
            }
            (key == EggCountKey ? eggCount : itemCount) = EntryCount{count.Value(), lineNumber};
            return Success();
        }
        return Error{"unknown key " + Quote(key) + " (known: " + KnownKeys() + ")"};
    }

    // Joins a conversion to its target: the error is handed on, or the value is stored, so that a
    // failure changes nothing.
    template <class T>
    static Status Store(Result<T> value, T& out) {
        if (!value) return value.GetError();
        out = value.Value();
        return Success();
    }

    // Shared by eggs and items; text is what follows "egg " or "item ". The number goes to readOne
    // because the defaults of an egg depend on it.
    template <class Entry, class ReadOne>
    Status ReadEntry(std::string_view text, std::string_view kind, std::map<int32_t, EntryLine<Entry>>& entries,
                     ReadOne readOne) {
        const size_t colon = text.find(':');
        // Without a colon substr takes the whole text, and the colon test below refuses the line
        // before the number is used.
        const std::string_view number = Trim(text.substr(0, colon));
        int32_t at = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), at);
        // The upper bound also keeps the index + 1 in BlankEgg and the highest + 1 in Collect from
        // overflowing. A text such as "-1" parses as a number, so the lower bound needs its own
        // test.
        if (colon == std::string_view::npos || number.empty() || ec != std::errc{} ||
            end != number.data() + number.size() || at < 0 || at >= MaxEntries) {
            return Error{"expected '" + std::string(kind) + " N: ...' with N from 0 to " +
                         std::to_string(MaxEntries - 1) + ", found " +
                         Quote(std::string(kind) + " " + std::string(text))};
        }
        // Entries are compared by number, not by spelling, so "egg 3" and "egg 03" are the same
        // entry.
        if (const auto it = entries.find(at); it != entries.end()) {
            return Error{std::string(kind) + " " + std::to_string(at) + " was already given on line " +
                         std::to_string(it->second.line)};
        }
        Result<Entry> entry = readOne(at, text.substr(colon + 1));
        if (!entry) return Error{std::string(kind) + " " + std::to_string(at) + ": " + entry.ErrorMessage()};
        entries.emplace(at, EntryLine<Entry>{std::move(entry.Value()), lineNumber});
        return Success();
    }

    // A line places its entry: active is true unless the line says otherwise.
    static Result<EggData> ReadEgg(int32_t index, std::string_view text) {
        Result<Fields> fields = Fields::Parse(text, {"x", "y", "active", "matID"});
        if (!fields) return fields.GetError();
        // Fields that the line leaves out keep the blank values for this number: "egg 2: x=5"
        // gives x 5, y 3, matID 2 and active true.
        EggData egg = BlankEgg(index);
        egg.active = true;
        // The list is filled before the loop starts, so each field has been read by then; when
        // several are bad, the first in this order is reported.
        for (Status status : {fields->Read("x", egg.x), fields->Read("y", egg.y), fields->Read("active", egg.active),
                              fields->Read("matID", egg.matID)}) {
            if (!status) return status.GetError();
        }
        return egg;
    }

    // The entry's number is not used: it gives the place in the list, while itemID comes from the
    // id field or stays at its default. The parameter is there because ReadEntry calls both
    // readers alike.
    static Result<ItemData> ReadItem(int32_t, std::string_view text) {
        Result<Fields> fields = Fields::Parse(text, {"id", "x", "y", "active", "found", "name", "description"});
        if (!fields) return fields.GetError();
        ItemData item = BlankItem();
        item.active = true;
        for (Status status : {fields->Read("id", item.itemID), fields->Read("x", item.x), fields->Read("y", item.y),
                              fields->Read("active", item.active), fields->Read("found", item.found),
                              fields->Read("name", item.itemName), fields->Read("description", item.itemDescription)}) {
            if (!status) return status.GetError();
        }
        return item;
    }

    // Records the cell and leaves the grid alone, since the board may come on a later line and its
    // size is not known yet. Finish checks the position and stores the brush.
    Status ReadCell(std::string_view text) {
        Result<Fields> fields = Fields::Parse(text, {"x", "y", "brush"});
        if (!fields) return Error{"cell: " + fields.ErrorMessage()};
        // An absent field would be left at 0 by Read, and the line would then change a cell that
        // nobody named, so each of the three must be there.
        for (const std::string_view name : {"x", "y", "brush"}) {
            if (!fields->Has(name))
                return Error{"cell: needs x=, y= and brush=, " + std::string(name) + "= is missing"};
        }
        int32_t x = 0;
        int32_t y = 0;
        int32_t brush = 0;
        for (Status status : {fields->Read("x", x), fields->Read("y", y), fields->Read("brush", brush)}) {
            if (!status) return Error{"cell: " + status.ErrorMessage()};
        }
        // The key is the position, so two lines for one cell are refused even when they give the
        // same brush.
        const auto [seen, fresh] = cells.emplace(std::pair{x, y}, CellLine{brush, lineNumber});
        if (!fresh)
            return Error{"cell x=" + std::to_string(x) + " y=" + std::to_string(y) + " was already given on line " +
                         std::to_string(seen->second.line)};
        return Success();
    }

    // "board:" is the 10 x 10 board; "board: WxH" any other size. The next H lines are its rows,
    // the top one first, taken as they come: a '#' there is rock, not a comment.
    Status ReadBoard(std::string_view size, size_t& index) {
        int32_t width = DefaultBoardSize;
        int32_t height = DefaultBoardSize;
        if (!size.empty()) {
            // With no 'x' the width takes the whole text and the height gets an empty one, so
            // "board: 12" is refused rather than read as a square.
            const size_t separator = size.find('x');
            Result<int32_t> w = ParseInt32("board width", Trim(size.substr(0, separator)));
            Result<int32_t> h =
                ParseInt32("board height",
                           separator == std::string_view::npos ? std::string_view{} : Trim(size.substr(separator + 1)));
            // Zero is a valid length, and the writer can produce it: a 0x5 board is followed by
            // five empty rows, a 5x0 board by none.
            if (separator == std::string_view::npos || !w || !h || w.Value() < 0 || h.Value() < 0) {
                return Error{"board: expected nothing (10 x 10) or a size such as '12x8', found " + Quote(size)};
            }
            width = w.Value();
            height = h.Value();
        }
        // The index is that of the "board" line, so with 20 lines and index 8 there are 11 left.
        // Testing this first keeps the row loop inside lines; the cast is sound because a negative
        // height has been refused above.
        if (static_cast<size_t>(height) > lines.size() - index - 1) {
            return Error{"board: " + std::to_string(height) + " rows are needed, the text has only " +
                         std::to_string(lines.size() - index - 1) + " more lines"};
        }
        std::vector<int32_t> rows;  // row by row, the top row first; grows only as rows are read
        for (int32_t row = 0; row < height; ++row) {
            // Moving the caller's index uses up the row, and lineNumber follows it so that an
            // error names the row and not the "board" line.
            ++index;
            lineNumber = static_cast<int>(index) + 1;
            const std::string_view text = Trim(lines[index]);
            // Rows are read from the top, while y counts from the bottom: in a board 10 high, row
            // 0 is y 9 and row 9 is y 0.
            const int32_t y = height - 1 - row;
            // An empty line inside the board counts as a row of 0 cells and is not skipped. Spaces
            // around a row do no harm, as Trim has removed them.
            if (text.size() != static_cast<size_t>(width)) {
                return Error{"board row y=" + std::to_string(y) + " has " + std::to_string(text.size()) +
                             " cells, expected " + std::to_string(width)};
            }
            for (size_t x = 0; x < text.size(); ++x) {
                // Water holds the place so that the index sums below stay right. The position is
                // kept because Finish insists on a cell line for it. The test comes before the
                // table lookup, so '?' keeps this meaning whatever the table holds.
                if (text[x] == UnknownBrushSymbol) {
                    unknownCells.push_back(UnknownCell{static_cast<int32_t>(x), y, lineNumber});
                    rows.push_back(WaterBrush);
                    continue;
                }
                const BrushInfo* brush = FindBrushBySymbol(text[x]);
                if (brush == nullptr)
                    return Error{"board row y=" + std::to_string(y) + ": unknown brush character " +
                                 Quote(text.substr(x, 1)) + " at x=" + std::to_string(x) + Legend()};
                rows.push_back(brush->number);
            }
        }
        // The grid is made once every row has matched the width. A size such as 2000000000x1
        // therefore fails at its row instead of asking for memory.
        level.tileData = TileGrid(width, height);
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t x = 0; x < width; ++x) {
                // Turns the top-first list into grid positions: on a 10 x 10 board, entry 13 is
                // row 1, x 3, and goes to (3, 8).
                level.tileData.At(x, height - 1 - row) =
                    rows[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            }
        }
        return Success();
    }

    // Built from the brush table, so a new brush shows up in the message by itself.
    static std::string Legend() {
        std::string legend = " (known:";
        for (const BrushInfo& brush : Brushes()) legend += std::string(" ") + brush.symbol;
        return legend + ", and ? with a cell line)";
    }

    // Runs after the last line, when the board's size is settled. If the text has no board, the
    // cell lines apply to the blank level's grid.
    Status Finish() {
        const TileGrid& grid = level.tileData;
        for (const auto& [at, cell] : cells) {
            // The position comes straight from the text, so it must be tested before At is called
            // with it.
            if (at.first < 0 || at.second < 0 || at.first >= grid.lengthX || at.second >= grid.lengthY) {
                return Error{"line " + std::to_string(cell.line) + ": cell x=" + std::to_string(at.first) +
                             " y=" + std::to_string(at.second) + " is off the " + std::to_string(grid.lengthX) + " x " +
                             std::to_string(grid.lengthY) + " board"};
            }
            // A cell line wins over whatever the board shows at that place, not just over a '?'.
            level.tileData.At(at.first, at.second) = cell.brush;
        }
        // Without this test a forgotten cell line would turn an unknown brush into water and
        // nobody would be told.
        for (const UnknownCell& cell : unknownCells) {
            if (!cells.contains(std::pair{cell.x, cell.y})) {
                return Error{"line " + std::to_string(cell.line) +
                             ": the board has '?' at x=" + std::to_string(cell.x) + " y=" + std::to_string(cell.y) +
                             " but no line 'cell x=" + std::to_string(cell.x) + " y=" + std::to_string(cell.y) +
                             " brush=N' gives its brush"};
            }
        }
        Result<std::vector<EggData>> eggList = Collect(eggs, eggCount, "egg", [](int32_t i) { return BlankEgg(i); });
        if (!eggList) return eggList.GetError();
        Result<std::vector<ItemData>> itemList = Collect(items, itemCount, "item", [](int32_t) { return BlankItem(); });
        if (!itemList) return itemList.GetError();
        level.eggData = std::move(eggList.Value());
        level.itemData = std::move(itemList.Value());
        return Success();
    }

    // Kept in an optional, so that a count of 0 and no count line stay apart.
    struct EntryCount {
        int32_t count = 0;
        int line = 0;
    };

    // Without a count the list has 4 entries, or as many as the highest entry given needs.
    template <class Entry, class Blank>
    static Result<std::vector<Entry>> Collect(const std::map<int32_t, EntryLine<Entry>>& given,
                                              const std::optional<EntryCount>& count, std::string_view kind,
                                              Blank blank) {
        // The map is sorted, so its last key is the highest number. With no entries -1 passes the
        // test against any count, 0 included.
        const int32_t highest = given.empty() ? -1 : given.rbegin()->first;
        if (count && highest >= count->count) {
            const std::string key = std::string(kind) + "s: " + std::to_string(count->count);
            return Error{"line " + std::to_string(given.rbegin()->second.line) + ": " + std::string(kind) + " " +
                         std::to_string(highest) + " is beyond the " + std::to_string(count->count) +
                         " entries that '" + key + "' on line " + std::to_string(count->line) + " gives"};
        }
        // With no count and no entries the size is 4; a single "egg 6" line makes it 7, with blank
        // eggs at 0 to 5; "eggs: 2" makes it 2.
        const int32_t size = count ? count->count : std::max(DefaultEntryCount, highest + 1);
        std::vector<Entry> list;
        list.reserve(static_cast<size_t>(size));
        for (int32_t i = 0; i < size; ++i) {
            const auto it = given.find(i);
            list.push_back(it != given.end() ? it->second.entry : blank(i));
        }
        return list;
    }

    struct CellLine {
        int32_t brush = 0;
        int line = 0;
    };
    struct UnknownCell {
        int32_t x = 0;
        int32_t y = 0;
        int line = 0;
    };

    // Views into the text given to the constructor, which must stay alive until Read returns.
    std::vector<std::string_view> lines;
    int lineNumber = 0;
    LevelData level;
    std::map<std::string, int, std::less<>> seenKeys;
    std::map<int32_t, EntryLine<EggData>> eggs;
    std::map<int32_t, EntryLine<ItemData>> items;
    std::optional<EntryCount> eggCount;
    std::optional<EntryCount> itemCount;
    // Sorted by x, then y, and Finish goes through them in that order; when several cells are off
    // the board, the one reported need not be the first in the text.
    std::map<std::pair<int32_t, int32_t>, CellLine> cells;
    std::vector<UnknownCell> unknownCells;
};

}  // namespace

// Strings go through QuoteLevelString, which escapes line breaks, so a name with a line break in
// it cannot split its line in two.
std::string WriteLevelText(const LevelData& level) {
    std::string out;
    for (const StringKey& key : StringKeys)
        out += std::string(key.name) + ": " + QuoteLevelString(level.*key.member) + "\n";
    for (const IntKey& key : IntKeys) out += std::string(key.name) + ": " + std::to_string(level.*key.member) + "\n";
    out += std::string(HasSeedsKey) + ": " + BoolText(level.hasSeeds) + "\n";

    const TileGrid& grid = level.tileData;
    // The reader takes no negative size, so a negative length is written as 0.
    const int32_t width = std::max(grid.lengthX, 0);
    const int32_t height = std::max(grid.lengthY, 0);
    out += width == DefaultBoardSize && height == DefaultBoardSize
               ? std::string("board:\n")
               : "board: " + std::to_string(width) + "x" + std::to_string(height) + "\n";
    // Held back until the board is complete: the reader takes the lines right after "board" as
    // rows, and a cell line among them would be read as one.
    std::string cellLines;
    // The highest y goes first, so that the text shows the board upright; ReadBoard turns the rows
    // back.
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t brush = grid.BrushOr(x, y, WaterBrush);
            const BrushInfo* info = FindBrush(brush);
            out += info != nullptr ? info->symbol : UnknownBrushSymbol;
            if (info == nullptr)
                cellLines += "cell x=" + std::to_string(x) + " y=" + std::to_string(y) +
                             " brush=" + std::to_string(brush) + "\n";
        }
        out += "\n";
    }
    out += cellLines;

    // The count is written even for an empty list. Without it a level with three eggs would come
    // back with four.
    out += "eggs: " + std::to_string(level.eggData.size()) + "\n";
    for (size_t i = 0; i < level.eggData.size(); ++i) {
        const EggData& egg = level.eggData[i];
        out += "egg " + std::to_string(i) + ": x=" + std::to_string(egg.x) + " y=" + std::to_string(egg.y) +
               " active=" + BoolText(egg.active) + " matID=" + std::to_string(egg.matID) + "\n";
    }
    out += "items: " + std::to_string(level.itemData.size()) + "\n";
    for (size_t i = 0; i < level.itemData.size(); ++i) {
        const ItemData& item = level.itemData[i];
        out += "item " + std::to_string(i) + ": id=" + std::to_string(item.itemID) + " x=" + std::to_string(item.x) +
               " y=" + std::to_string(item.y) + " active=" + BoolText(item.active) + " found=" + BoolText(item.found) +
               " name=" + QuoteLevelString(item.itemName) + " description=" + QuoteLevelString(item.itemDescription) +
               "\n";
    }
    return out;
}

// The reader and its views into text live for this one call, so the caller need not keep the text
// afterwards.
Result<LevelData> ReadLevelText(std::string_view text) {
    return LevelTextReader(text).Read();
}

}  // namespace nb
