// Level and save records to and from JSON. Reading is strict, since the JSON is usually edited by
// hand: every member must be present with the right kind of value, and unknown members are errors.
#include "RecordJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <utility>

namespace nb {
namespace {

// Turns records into a JSON tree and back, and prints such a tree as text. Going out, RecordToJson
// picks the writer by the record's type. Coming in, RecordFromJson reads "class" and hands the
// same ObjectReader on to ReadLevel or ReadPlayer, so that "class" too counts as a known member.
// Each read marks its member's name, and Finish must come last, since it reports as unknown
// whatever key was not marked by then. Floats go through FloatToJson and FloatFromJson, which
// share the text constants here and have to agree on them.
constexpr uint32_t DefaultQuietNaN = 0x7FC00000u;
constexpr std::string_view NaNText = "NaN";
constexpr std::string_view NaNBitsPrefix = "NaN:0x";
constexpr std::string_view InfinityText = "Infinity";
constexpr std::string_view NegativeInfinityText = "-Infinity";

// What a value is, for "expected ..., found ..." messages; long values are cut short.
std::string Describe(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    // The replace handler puts a substitute character where a string is not valid UTF-8. The
    // default handler would throw, and the error message could not be built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // 37 bytes and three dots keep the text at 40 bytes.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The record itself has an empty path, so its members stand alone: "" and "x" give "x", while
// "eggData[2]" and "x" give "eggData[2].x".
std::string Join(const std::string& path, std::string_view member) {
    return path.empty() ? std::string(member) : path + "." + std::string(member);
}

// Reads the members of one JSON object into a record. The first error sticks; later reads are
// skipped, so a reader's calls can follow the record's members without a check after each.
class ObjectReader {
public:
    // The reader keeps a reference to the JSON, which must outlive it. A value that is not an
    // object sets the error at once, so Member returns before it looks anything up and Finish
    // reports this error.
    ObjectReader(const Json& json, std::string objectPath) : object(json), path(std::move(objectPath)) {
        if (!object.is_object()) {
            error = Error{(path.empty() ? std::string("the record") : path) + ": expected an object, found " +
                          Describe(object)};
        }
    }

    void Int(std::string_view name, int32_t& out) {
        const Json* value = Member(name);
        if (value == nullptr) return;
        std::optional<int64_t> number;
        // Unsigned numbers are tested first because is_number_integer is true for them as well.
        // Read straight into an int64_t, 18446744073709551615 would wrap to -1 and pass the range
        // check below.
        if (value->is_number_unsigned()) {
            const auto u = value->get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) number = static_cast<int64_t>(u);
        } else if (value->is_number_integer()) {
            number = value->get<int64_t>();
        }
        // The number is still empty for strings, for unsigned values that are too large and for
        // numbers with a fraction or exponent: 3.0 is refused although it is whole.
        if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
            return Fail(name, "expected a whole number from -2147483648 to 2147483647, found " + Describe(*value));
        }
        out = static_cast<int32_t>(*number);
    }

    void Bool(std::string_view name, bool& out) {
        const Json* value = Member(name);
        if (value == nullptr) return;
        if (!value->is_boolean()) return Fail(name, "expected true or false, found " + Describe(*value));
        out = value->get<bool>();
    }

    void Float(std::string_view name, float& out) {
        const Json* value = Member(name);
        if (value == nullptr) return;
        Result<float> number = FloatFromJson(*value);
        if (!number) return Fail(name, number.ErrorMessage());
        out = number.Value();
    }

    void String(std::string_view name, RecordString& out) {
        const Json* value = Member(name);
        if (value == nullptr) return;
        // Null and "" stay apart: null clears the string, "" sets it to an empty one. StringToJson
        // writes the same distinction.
        if (value->is_null()) {
            out.reset();
        } else if (value->is_string()) {
            out = value->get<std::string>();
        } else {
            Fail(name, "expected a string or null, found " + Describe(*value));
        }
    }

    // readElement(json, path, element) reads one element and returns a Status.
    template <class T, class ReadElement>
    void Array(std::string_view name, std::vector<T>& out, ReadElement readElement) {
        const Json* value = Member(name);
        if (value == nullptr) return;
        if (!value->is_array()) return Fail(name, "expected an array, found " + Describe(*value));
        // The vector gets its full size first, so each element is read in place. After a failure
        // it holds the elements read so far and defaults for the rest, which does no harm because
        // ReadLevel and ReadPlayer drop the record when Finish returns an error.
        out.assign(value->size(), T{});
        for (size_t i = 0; i < value->size(); ++i) {
            Status status = readElement((*value)[i], Join(path, name) + "[" + std::to_string(i) + "]", out[i]);
            if (!status) {
                // The element's reader was given its full path, so its message is kept as it is
                // rather than passed through Fail, which would put the array's name in front
                // again.
                error = status.GetError();
                return;
            }
        }
    }

    void Grid(std::string_view name, TileGrid& out) {
        const Json* value = Member(name);
        if (value == nullptr) return;
        const std::string where = Join(path, name);
        if (!value->is_array()) return Fail(name, "expected an array of columns, found " + Describe(*value));
        const size_t lengthX = value->size();
        // The first column sets the height for the others. If it is not an array the height is 0
        // for now, and the loop below reports column 0. An empty outer array gives a grid of 0 by
        // 0.
        const size_t lengthY = lengthX == 0 || !(*value)[0].is_array() ? 0 : (*value)[0].size();
        if (lengthX > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
            lengthY > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            return Fail(name, "has too many cells");
        }
        // Cells go into a local grid that is moved to the caller's only after the last one has
        // passed, so an error leaves the caller's grid as it was.
        TileGrid grid(static_cast<int32_t>(lengthX), static_cast<int32_t>(lengthY));
        for (size_t x = 0; x < lengthX; ++x) {
            const Json& column = (*value)[x];
            const std::string columnPath = where + "[" + std::to_string(x) + "]";
            if (!column.is_array()) {
                error = Error{columnPath + ": expected an array of brush numbers, found " + Describe(column)};
                return;
            }
            if (column.size() != lengthY) {
                error = Error{columnPath + ": expected " + std::to_string(lengthY) + " brush numbers like " + where +
                              "[0], found " + std::to_string(column.size())};
                return;
            }
            for (size_t y = 0; y < lengthY; ++y) {
                const Json& cell = column[y];
                // The unsigned and signed cases need separate limits, as in Int: comparing a large
                // unsigned value as int64_t could make it look negative. A value that passes fits
                // int32_t, so the cast below loses nothing.
                if (!cell.is_number_integer() ||
                    (cell.is_number_unsigned() &&
                     cell.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) ||
                    (!cell.is_number_unsigned() && (cell.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                                    cell.get<int64_t>() > std::numeric_limits<int32_t>::max()))) {
                    error = Error{columnPath + "[" + std::to_string(y) +
                                  "]: expected a whole number from -2147483648 to 2147483647, found " + Describe(cell)};
                    return;
                }
                grid.At(static_cast<int>(x), static_cast<int>(y)) = static_cast<int32_t>(cell.get<int64_t>());
            }
        }
        out = std::move(grid);
    }

    // An earlier error takes precedence over unknown members, because the reads after it were
    // skipped and their names never marked; checking the keys then would report good members as
    // unknown.
    Status Finish() {
        if (error) return *error;
        for (const auto& [key, value] : object.items()) {
            if (!seen.contains(key))
                return Error{(path.empty() ? std::string() : path + ": ") + "unknown member '" + key + "'"};
        }
        return Success();
    }

private:
    // Returns a pointer into the object, or null once an error is set, whether by this call or an
    // earlier one. Callers therefore just return on null and leave their output alone. The lookup
    // is by name, so the members may stand in any order in the JSON.
    const Json* Member(std::string_view name) {
        if (error) return nullptr;
        seen.emplace(name);
        const auto it = object.find(std::string(name));
        if (it == object.end()) {
            error = Error{(path.empty() ? std::string() : path + ": ") + "missing member '" + std::string(name) + "'"};
            return nullptr;
        }
        return &*it;
    }

    void Fail(std::string_view name, const std::string& what) { error = Error{Join(path, name) + ": " + what}; }

    const Json& object;
    std::string path;
    std::set<std::string, std::less<>> seen;
    std::optional<Error> error;
};

// Array calls this for each element, with a path such as "eggData[2]" that leads every message
// about the egg. Each element has its own reader, so unknown members are found inside elements
// too.
Status ReadEgg(const Json& json, const std::string& path, EggData& egg) {
    ObjectReader reader(json, path);
    reader.Int("matID", egg.matID);
    reader.Int("x", egg.x);
    reader.Int("y", egg.y);
    reader.Bool("active", egg.active);
    return reader.Finish();
}

Status ReadItem(const Json& json, const std::string& path, ItemData& item) {
    ObjectReader reader(json, path);
    reader.String("itemName", item.itemName);
    reader.String("itemDescription", item.itemDescription);
    reader.Int("itemID", item.itemID);
    reader.Int("x", item.x);
    reader.Int("y", item.y);
    reader.Bool("found", item.found);
    reader.Bool("active", item.active);
    return reader.Finish();
}

Status ReadLevelInfo(const Json& json, const std::string& path, LevelInfo& info) {
    ObjectReader reader(json, path);
    reader.Bool("done", info.done);
    reader.Int("tries", info.tries);
    reader.Float("percent", info.percent);
    reader.Bool("plus", info.plus);
    reader.Float("bestTime", info.bestTime);
    return reader.Finish();
}

// Expects a reader that has already read "class"; without that, Finish would call "class" unknown.
// The order of the calls decides only which error is reported when there are several. The level is
// returned only after Finish succeeds, so callers never see a half-read one.
Result<LevelData> ReadLevel(ObjectReader& reader) {
    LevelData level = LevelData::Empty();
    reader.String("author", level.author);
    reader.String("levelName", level.levelName);
    reader.String("fileName", level.fileName);
    reader.Int("timeLimit", level.timeLimit);
    reader.Int("floorMatID", level.floorMatID);
    reader.Int("skinID", level.skinID);
    reader.Int("cameraZoom", level.cameraZoom);
    reader.Int("camRotation", level.camRotation);
    reader.Int("camNudgeX", level.camNudgeX);
    reader.Int("camNudgeZ", level.camNudgeZ);
    reader.Int("startRot", level.startRot);
    reader.Array("eggData", level.eggData, ReadEgg);
    reader.Array("itemData", level.itemData, ReadItem);
    reader.Bool("hasSeeds", level.hasSeeds);
    reader.Grid("tileData", level.tileData);
    Status status = reader.Finish();
    if (!status) return status.GetError();
    return level;
}

// Follows the same contract as ReadLevel: "class" is read beforehand, and nothing but a complete
// record is returned.
Result<PlayerData> ReadPlayer(ObjectReader& reader) {
    PlayerData player;
    reader.Int("visualQuality", player.visualQuality);
    reader.Bool("muteMusic", player.muteMusic);
    reader.Float("speedSliderPosition", player.speedSliderPosition);
    reader.Float("volumeSliderPosition", player.volumeSliderPosition);
    reader.Bool("gameCompleted", player.gameCompleted);
    reader.Int("levelPack", player.levelPack);
    reader.Int("currentLevel", player.currentLevel);
    reader.Array("levelInfo", player.levelInfo, ReadLevelInfo);
    reader.Bool("flipX", player.flipX);
    Status status = reader.Finish();
    if (!status) return status.GetError();
    return player;
}

Json StringToJson(const RecordString& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json LevelToJson(const LevelData& level) {
    Json json = Json::object();
    // The ordered JSON type keeps members in the order they are added, so the order of these
    // statements is the order in the text.
    json["class"] = "LevelData";
    json["author"] = StringToJson(level.author);
    json["levelName"] = StringToJson(level.levelName);
    json["fileName"] = StringToJson(level.fileName);
    json["timeLimit"] = level.timeLimit;
    json["floorMatID"] = level.floorMatID;
    json["skinID"] = level.skinID;
    json["cameraZoom"] = level.cameraZoom;
    json["camRotation"] = level.camRotation;
    json["camNudgeX"] = level.camNudgeX;
    json["camNudgeZ"] = level.camNudgeZ;
    json["startRot"] = level.startRot;
    Json eggs = Json::array();
    for (const EggData& egg : level.eggData) {
        // A braced list whose elements are all pairs starting with a string becomes a JSON object,
        // not an array of arrays.
        eggs.push_back(Json{{"matID", egg.matID}, {"x", egg.x}, {"y", egg.y}, {"active", egg.active}});
    }
    json["eggData"] = std::move(eggs);
    Json items = Json::array();
    for (const ItemData& item : level.itemData) {
        items.push_back(Json{{"itemName", StringToJson(item.itemName)},
                             {"itemDescription", StringToJson(item.itemDescription)},
                             {"itemID", item.itemID},
                             {"x", item.x},
                             {"y", item.y},
                             {"found", item.found},
                             {"active", item.active}});
    }
    json["itemData"] = std::move(items);
    json["hasSeeds"] = level.hasSeeds;
    const TileGrid& grid = level.tileData;
    Json columns = Json::array();
    for (int x = 0; x < grid.lengthX; ++x) {
        Json column = Json::array();
        for (int y = 0; y < grid.lengthY; ++y) {
            // Cells are stored column after column: with a lengthY of 5, cell (2, 3) is at 2 * 5 +
            // 3 = 13. The operands are widened first so that the product cannot overflow an int.
            const size_t index = static_cast<size_t>(x) * static_cast<size_t>(grid.lengthY) + static_cast<size_t>(y);
            // If there are fewer cells than the two lengths call for, the rest are written as 0,
            // and the columns still come out equally long, as Grid demands.
            column.push_back(index < grid.cells.size() ? grid.cells[index] : 0);
        }
        columns.push_back(std::move(column));
    }
    json["tileData"] = std::move(columns);
    return json;
}

Json PlayerToJson(const PlayerData& player) {
    Json json = Json::object();
    json["class"] = "PlayerData";
    json["visualQuality"] = player.visualQuality;
    json["muteMusic"] = player.muteMusic;
    // Stored directly, a NaN or an infinity would be printed as null, and 0.1f would be widened to
    // a double and printed as 0.10000000149011612.
    json["speedSliderPosition"] = FloatToJson(player.speedSliderPosition);
    json["volumeSliderPosition"] = FloatToJson(player.volumeSliderPosition);
    json["gameCompleted"] = player.gameCompleted;
    json["levelPack"] = player.levelPack;
    json["currentLevel"] = player.currentLevel;
    Json infos = Json::array();
    for (const LevelInfo& info : player.levelInfo) {
        infos.push_back(Json{{"done", info.done},
                             {"tries", info.tries},
                             {"percent", FloatToJson(info.percent)},
                             {"plus", info.plus},
                             {"bestTime", FloatToJson(info.bestTime)}});
    }
    json["levelInfo"] = std::move(infos);
    json["flipX"] = player.flipX;
    return json;
}

// Looks at direct children only, which is enough: if none is an array or object, there is nothing
// deeper. Empty containers count as flat and print as {} or [].
bool IsFlat(const Json& json) {
    for (const Json& child : json) {
        if (child.is_structured()) return false;
    }
    return true;
}

// Appends to out and calls itself for each child with two more spaces of indent. A container is
// kept on one line when IsFlat holds: {"a":[1,2]} puts "a": [1, 2] on an indented line of its own
// between the braces, because the outer object has a structured child and the inner array has
// none.
void Print(const Json& json, const std::string& indent, std::string& out) {
    if (!json.is_structured()) {
        // dump throws a type_error on a string that is not UTF-8; FormatJson catches it.
        out += json.dump();
        return;
    }
    const bool isObject = json.is_object();
    const char* const open = isObject ? "{" : "[";
    const char* const close = isObject ? "}" : "]";
    const bool flat = IsFlat(json);
    const std::string inner = indent + "  ";
    out += open;
    bool first = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        out += first ? "" : ",";
        out += flat ? (first ? "" : " ") : "\n" + inner;
        // Making the key a JSON value first gets it quoted and escaped like any other string.
        if (isObject) out += Json(it.key()).dump() + ": ";
        Print(*it, inner, out);
        first = false;
    }
    if (!flat && !json.empty()) out += "\n" + indent;
    out += close;
}

}  // namespace

// Returns a string for NaN and the infinities and a number otherwise. For 0.1f the shortest
// decimal is "0.1", which read as a double and rounded gives the same float, so the result is the
// double 0.1.
Json FloatToJson(float value) {
    if (std::isnan(value)) {
        // NaN compares unequal even to itself, so the bits are compared instead.
        const auto bits = std::bit_cast<uint32_t>(value);
        if (bits == DefaultQuietNaN) return std::string(NaNText);
        // to_chars writes no terminator; the ninth byte stays zero and ends the string after at
        // most eight digits.
        char hex[9] = {};
        std::to_chars(hex, hex + 8, bits, 16);
        std::string digits(hex);
        // FloatFromJson accepts exactly eight digits after the prefix. The bits 0x7fc00001 become
        // "NaN:0x7fc00001".
        return std::string(NaNBitsPrefix) + std::string(8 - digits.size(), '0') + digits;
    }
    if (std::isinf(value)) return std::string(value > 0 ? InfinityText : NegativeInfinityText);
    // JSON readers (ours included) turn a number into a double first, and a float is then the double
    // rounded. The float's shortest decimal survives that for all but a handful of floats, where the
    // double lands on the midpoint between two floats; those are written as the double that equals the
    // float exactly, which has more digits but no rounding left to go wrong.
    char text[64] = {};
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    // The sign is compared separately because -0.0 == 0.0 holds, and a lost minus sign would
    // change the float's bits.
    if (static_cast<float>(shortest) == value && std::signbit(shortest) == std::signbit(value)) return shortest;
    return static_cast<double>(value);
}

Result<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        const auto number = value.get<double>();
        // Past this bound a number would round to infinity; below it, to at most the largest float
        // (whose own shortest decimal, 3.4028235e+38, lies a little above it).
        constexpr double FloatRoundingLimit = 0x1.ffffffp127;
        // The comparison is strict because the limit lies halfway between the largest float and
        // the next power of two, and that tie rounds to infinity. Negating the test also refuses a
        // NaN held as a number.
        if (!(std::fabs(number) < FloatRoundingLimit)) {
            return Error{"expected a number within the range of a float, found " + Describe(value) +
                         " (write \"Infinity\" or \"-Infinity\" for the infinities)"};
        }
        return static_cast<float>(number);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == NaNText) return std::bit_cast<float>(DefaultQuietNaN);
        if (text == InfinityText) return std::numeric_limits<float>::infinity();
        if (text == NegativeInfinityText) return -std::numeric_limits<float>::infinity();
        if (text.starts_with(NaNBitsPrefix) && text.size() == NaNBitsPrefix.size() + 8) {
            uint32_t bits = 0;
            const char* const begin = text.data() + NaNBitsPrefix.size();
            const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), bits, 16);
            // The whole text must have been used up, which refuses letters beyond f, and the bits
            // must form a NaN: "NaN:0x3f800000" is refused because those bits are 1.0.
            if (ec == std::errc{} && end == text.data() + text.size() && std::isnan(std::bit_cast<float>(bits)))
                return std::bit_cast<float>(bits);
        }
    }
    return Error{
        "expected a number, \"NaN\", \"NaN:0x\" and the eight hex digits of a NaN, \"Infinity\" or \"-Infinity\"; "
        "found " +
        Describe(value)};
}

// A record that is not a LevelData has to be a PlayerData; std::get would throw on anything else.
Json RecordToJson(const AnyRecord& record) {
    if (const auto* level = std::get_if<LevelData>(&record)) return LevelToJson(*level);
    return PlayerToJson(std::get<PlayerData>(record));
}

Result<AnyRecord> RecordFromJson(const Json& json) {
    if (!json.is_object())
        return Error{"expected an object with \"class\" and the record's members, found " + Describe(json)};
    const auto classIt = json.find("class");
    if (classIt == json.end()) return Error{"missing member 'class' (\"LevelData\" or \"PlayerData\")"};
    // The empty path marks the record itself, so messages name its members without a prefix.
    ObjectReader reader(json, "");
    RecordString classValue;
    // If "class" is not a string, the reader's own error is not used: classValue matches neither
    // name, and the last line reports what was found.
    reader.String("class", classValue);
    if (classValue == "LevelData") {
        Result<LevelData> level = ReadLevel(reader);
        if (!level) return level.GetError();
        return AnyRecord{std::move(level.Value())};
    }
    if (classValue == "PlayerData") {
        Result<PlayerData> player = ReadPlayer(reader);
        if (!player) return player.GetError();
        return AnyRecord{std::move(player.Value())};
    }
    return Error{"class: expected \"LevelData\" or \"PlayerData\", found " + Describe(*classIt)};
}

// Text printed before a failure is dropped, so the caller gets either the complete document,
// ending in a newline, or an error.
Result<std::string> FormatJson(const Json& json) {
    std::string out;
    try {
        Print(json, "", out);
    } catch (const Json::type_error& e) {
        return Error{std::string("cannot write JSON: ") + e.what()};
    }
    return out + "\n";
}

}  // namespace nb
