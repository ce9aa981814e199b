// Our records from a stream the general parser has read. Every member a record needs is checked
// against its declared stream type, and references are followed only as deep as the record shapes go,
// so a stream's references can never lead the mapping round in circles.
#include "persistence/NrbfRecordMapper.h"

#include <algorithm>
#include <array>
#include <bit>

#include "persistence/RecordSchema.h"

namespace nb::nrbf {
namespace {

std::string Quote(std::string_view text) {
    return "`" + std::string(text) + "`";
}

// "an EggData", "a LevelInfo".
std::string WithArticle(std::string_view name) {
    // The empty check comes first because front() on an empty view is undefined. The match is
    // case-sensitive, so a name starting with a lowercase vowel gets "a".
    const bool vowel = !name.empty() && std::string_view("AEIOU").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(name);
}

// ---------------------------------------------------------------------------------------------------
// Reading

std::string DescribeType(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
            return std::string(PrimitiveTypeName(type.primitive));
        case BinaryType::PrimitiveArray:
            return "an array of " + std::string(PrimitiveTypeName(type.primitive));
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::ObjectArray:
            return "an Object array";
        case BinaryType::StringArray:
            return "a String array";
        case BinaryType::SystemClass:
            return "system class " + Quote(type.className);
        case BinaryType::Class:
            return "class " + Quote(type.className);
    }
    return "an unknown type";
}

// Copies the shape into a MemberType so that the expected and the found type in a message are
// worded by the same DescribeType. The library id stays 0, which the wording never shows.
std::string DescribeShape(const MemberShape& shape) {
    MemberType type;
    type.binaryType = shape.binaryType;
    type.primitive = shape.primitive;
    type.className = shape.className;
    return DescribeType(type);
}

// A declared type matches when its binary type is equal and so is the detail that kind carries:
// the primitive type or the class name. The library id is not compared, so a class of the right
// name matches whichever library it is declared in.
bool Matches(const MemberShape& shape, const MemberType& type) {
    if (shape.binaryType != type.binaryType) {
        return false;
    }
    switch (shape.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return shape.primitive == type.primitive;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return shape.className == type.className;
        default:
            return true;
    }
}

// Where in the record a value sits, for messages: "member `x` of class EggData (element 2 of `eggData`)".
struct Place {
    // These are views, so the names they point at must outlive the Place.
    std::string_view member;
    std::string_view className;
    std::string_view arrayMember;  // set for the members of an array's element
    uint64_t element = 0;

    std::string Text() const {
        std::string text = "member " + Quote(member) + " of class " + std::string(className);
        // A member of the root has no enclosing array, and the element number is then meaningless
        // and left out.
        if (!arrayMember.empty()) {
            text += " (element " + std::to_string(element) + " of " + Quote(arrayMember) + ")";
        }
        return text;
    }
};

// Works in one pass over a parsed stream: RootIs checks the root, then Read uses Members to get
// pointers to the values in schema order, converts them and descends into the arrays. A false or
// null result means `error` is already set, and callers pass it straight up. One Mapper serves one
// stream, because the slot table is indexed by that stream's layouts.
class Mapper {
public:
    Mapper(const Stream& parsed, std::pmr::memory_resource* memory) : stream(parsed), slotsOfLayout(memory) {}

    // Meaningful only after a call has failed. Mapping stops at the first failure, so nothing
    // overwrites its message.
    std::string error;

    const Object& Root() const { return stream.objects[stream.root]; }
    std::string_view RootClass() const {
        const Object& root = Root();
        return root.kind == ObjectKind::Class ? stream.Layout(root).name : std::string_view();
    }
    // Must succeed before Read is called: Read looks up the root's layout without checking its
    // kind, and for a string or array root `index` does not point into the layouts.
    bool RootIs(const RecordShape& shape) {
        const Object& root = Root();
        if (root.kind != ObjectKind::Class) {
            return Fail(root.offset,
                        "expected the root to be " + WithArticle(shape.name) + " record, found " + Found(root));
        }
        if (RootClass() != shape.name) {
            return Fail(root.offset, "expected the root to be " + WithArticle(shape.name) + " record, found class " +
                                         Quote(RootClass()));
        }
        return true;
    }

    // On failure the record may be partly filled; MapRecord then returns the error and drops the
    // record.
    bool Read(LevelData& level);
    bool Read(PlayerData& player);

private:
    // Returns false so that a bool function can record the message and leave in one statement.
    bool Fail(uint32_t offset, const std::string& message) {
        error = "offset " + std::to_string(offset) + ": " + message;
        return false;
    }

    std::string Found(const Object& object) const {
        switch (object.kind) {
            case ObjectKind::Class:
                return std::string(RecordKindName(static_cast<uint8_t>(object.record))) + " of class " +
                       Quote(stream.Layout(object).name);
            case ObjectKind::String:
                return "BinaryObjectString";
            case ObjectKind::Array: {
                // A BinaryArray is spelled out with its kind, rank and element type, since those
                // are what StructArray and Grid reject it for. For other array records the record
                // name says enough.
                if (object.record != RecordKind::BinaryArray) {
                    return std::string(RecordKindName(static_cast<uint8_t>(object.record)));
                }
                const ArrayData& array = stream.arrays[object.index];
                return "a " + std::string(ArrayKindName(array.kind)) + " BinaryArray of rank " +
                       std::to_string(array.rank) + " of " + DescribeType(array.element);
            }
        }
        return "an unknown record";
    }
    std::string Found(const Value& value) const {
        switch (value.kind) {
            case ValueKind::Null:
                return "ObjectNull";
            case ValueKind::NullRun:
                return "a run of nulls";
            case ValueKind::Primitive:
                return "a primitive value";
            case ValueKind::Reference:
            case ValueKind::Object:
                // A reference is described by the record it points at, so the message shows what
                // was actually found there. It looks one step deep and cannot loop.
                return Found(stream.objects[value.Target()]);
        }
        return "an unknown value";
    }
    // Where the value's content is: the record a reference points at, else the value itself.
    uint32_t OffsetOf(const Value& value) const {
        // The value's own offset is where the reference stands; the unexpected content is at the
        // target.
        if (value.kind == ValueKind::Reference) {
            return stream.objects[value.Target()].offset;
        }
        return value.offset;
    }

    // The value of each member of `shape`, found by name in the object's layout; members the stream
    // adds are ignored. Fails when one is missing or declared with another type.
    template <size_t N>
    bool Members(const Object& object, const RecordShape& shape, std::array<const Value*, N>& values,
                 const Place& owner) {
        const ClassLayout& layout = stream.Layout(object);
        // Each layout is matched once: many elements, whether records or references, share a few.
        if (slotsOfLayout.empty()) {
            // One entry per layout of the stream, made on first use. The size never changes
            // afterwards, so the `slots` reference taken below stays valid.
            slotsOfLayout.resize(stream.layouts.size());
        }
        Slots& slots = slotsOfLayout[object.index];
        if (!slots.ready) {
            // Names and types are parallel: both are cut from their tables with the same first
            // member and count, so one position serves both.
            const auto names = stream.MemberNames(layout);
            const auto types = stream.MemberTypes(layout);
            for (size_t m = 0; m < shape.members.size(); ++m) {
                const MemberShape& member = shape.members[m];
                // Members usually come in our order: look at the same position first.
                size_t at = m < names.size() && names[m] == member.name ? m : names.size();
                // names.size() stands for "not found", the same position std::find gives on a
                // miss. If the stream has `x` before `matID`, shape position 0 misses on `x` and
                // the search returns 1.
                if (at == names.size()) {
                    at = static_cast<size_t>(std::find(names.begin(), names.end(), member.name) - names.begin());
                }
                if (at == names.size()) {
                    // A missing member is reported at the object, a wrong type below at the
                    // layout's offset, because the type is written in the record that declared the
                    // layout. For an element reusing a layout, that can be an earlier record.
                    return Fail(object.offset,
                                "class " + std::string(shape.name) + " lacks member " + Quote(member.name) +
                                    (owner.arrayMember.empty() ? std::string()
                                                               : " (element " + std::to_string(owner.element) + " of " +
                                                                     Quote(owner.arrayMember) + ")"));
                }
                if (!Matches(member, types[at])) {
                    Place place = owner;
                    place.member = member.name;
                    place.className = shape.name;
                    return Fail(layout.offset, place.Text() + ": expected " + DescribeShape(member) + ", found " +
                                                   DescribeType(types[at]));
                }
                slots.at[m] = static_cast<uint32_t>(at);
            }
            // Set only once the whole shape has matched, so a half-filled slot table is never
            // taken for a finished one. Later objects with this layout skip both the name search
            // and the type check.
            slots.ready = true;
        }
        // The slots are shared between objects of a layout, but the values are the object's own.
        // The pointers handed out lead into the stream's value table and live as long as it does.
        const auto memberValues = stream.Members(object);
        // N must equal the shape's member count. Slots beyond the shape stay 0 and would quietly
        // yield the layout's first member.
        for (size_t m = 0; m < N; ++m) {
            values[m] = &memberValues[slots.at[m]];
        }
        return true;
    }

    // Null and an empty string stay distinct: null resets `out`, while a string of length 0
    // assigns empty text. The text is copied out of the input bytes, so the record does not depend
    // on them. Several members may refer to one string object, and each gets its own copy.
    bool StringValue(const Value& value, RecordString& out, const Place& place) {
        if (value.kind == ValueKind::Null) {
            out.reset();
            return true;
        }
        if ((value.kind == ValueKind::Object || value.kind == ValueKind::Reference) &&
            stream.objects[value.Target()].kind == ObjectKind::String) {
            out = std::string(stream.Text(stream.objects[value.Target()]));
            return true;
        }
        return Fail(OffsetOf(value), place.Text() + ": expected a string or null, found " + Found(value));
    }

    // These three trust the type check in Members and do not look at the value again. The raw bits
    // are zero-extended, so the cast to 32 bits comes first: 0xFFFFFFFF becomes -1 as an Int32,
    // and 0x3F800000 becomes 1.0 as a Single. Any nonzero Boolean is true.
    static int32_t Int32Of(const Value& value) { return static_cast<int32_t>(static_cast<uint32_t>(value.data)); }
    static bool BoolOf(const Value& value) { return value.data != 0; }
    static float SingleOf(const Value& value) { return std::bit_cast<float>(static_cast<uint32_t>(value.data)); }

    // The array a member points at, checked to be a single-dimension array of `elementClass` records.
    const ArrayData* StructArray(const Value& value, std::string_view elementClass, const Place& place) {
        // A lambda, so that the text is built only when a check fails.
        const auto expected = [&] { return "a single-dimension array of " + std::string(elementClass); };
        // Null is refused here and not read as an empty array. The test also guards Target(),
        // whose result is an object index only for these two kinds.
        if (value.kind != ValueKind::Object && value.kind != ValueKind::Reference) {
            Fail(OffsetOf(value), place.Text() + ": expected " + expected() + ", found " + Found(value));
            return nullptr;
        }
        const Object& object = stream.objects[value.Target()];
        if (object.kind != ObjectKind::Array || object.record != RecordKind::BinaryArray) {
            Fail(object.offset, place.Text() + ": expected " + expected() + ", found " + Found(object));
            return nullptr;
        }
        const ArrayData& array = stream.arrays[object.index];
        // This checks the declared element type only. The records actually stored are checked one
        // by one in Elements.
        if (array.kind != ArrayKind::Single || array.element.binaryType != BinaryType::Class ||
            array.element.className != elementClass) {
            Fail(object.offset, place.Text() + ": expected " + expected() + ", found " + Found(object));
            return nullptr;
        }
        return &array;
    }

    // Calls `read(object, elementPlace)` for each element, in order; every element must be a record of
    // `shape`'s class written in place or referred to.
    template <class ReadElement>
    bool Elements(const ArrayData& array, const RecordShape& shape, const Place& place, const ReadElement& read) {
        Place elementPlace;
        // `member` and `className` stay empty here; the element's reader fills them in when it has
        // something to report.
        elementPlace.arrayMember = place.member;
        // A run of nulls is a single entry standing for several elements, but it fails the check
        // below. Every entry passed so far was therefore one record, and the counter is the true
        // element number.
        for (const Value& value : array.elements) {
            const bool isObject = value.kind == ValueKind::Object || value.kind == ValueKind::Reference;
            // The order of the tests matters: Target() needs an object or a reference, and
            // Layout() needs a class object.
            if (!isObject || stream.objects[value.Target()].kind != ObjectKind::Class ||
                stream.Layout(stream.objects[value.Target()]).name != shape.name) {
                return Fail(OffsetOf(value), "element " + std::to_string(elementPlace.element) + " of " + place.Text() +
                                                 ": expected " + WithArticle(shape.name) + " record, found " +
                                                 Found(value));
            }
            // No message is added: the reader has already set one that names the member and the
            // element.
            if (!read(stream.objects[value.Target()], elementPlace)) {
                return false;
            }
            ++elementPlace.element;
        }
        return true;
    }

    bool Grid(const Value& value, TileGrid& grid, const Place& place) {
        const auto expected = [] { return std::string("a rank-2 Int32 array"); };
        if (value.kind != ValueKind::Object && value.kind != ValueKind::Reference) {
            return Fail(OffsetOf(value), place.Text() + ": expected " + expected() + ", found " + Found(value));
        }
        const Object& object = stream.objects[value.Target()];
        if (object.kind != ObjectKind::Array || object.record != RecordKind::BinaryArray) {
            return Fail(object.offset, place.Text() + ": expected " + expected() + ", found " + Found(object));
        }
        const ArrayData& array = stream.arrays[object.index];
        // The rank check is also what makes lengths[0] and lengths[1] below valid, since Lengths
        // holds one entry per dimension.
        if (array.kind != ArrayKind::Rectangular || array.rank != 2 ||
            array.element.binaryType != BinaryType::Primitive || array.element.primitive != PrimitiveType::Int32) {
            return Fail(object.offset, place.Text() + ": expected " + expected() + ", found " + Found(object));
        }
        const auto lengths = stream.Lengths(array);
        grid.lengthX = lengths[0];
        grid.lengthY = lengths[1];
        const auto raw = stream.Raw(array);
        // Int32 elements are kept as raw bytes, four to a cell: a 2 by 3 array has 24 bytes and
        // gives 6 cells, kept in stream order.
        grid.cells.resize(raw.size() / 4);
        for (size_t i = 0; i < grid.cells.size(); ++i) {
            // Joined byte by byte from little-endian, so neither the host's byte order nor the
            // alignment of the input matters. Widening to unsigned first keeps the top byte's
            // shift out of signed arithmetic. The bytes FE FF FF FF give 0xFFFFFFFE, which is -2.
            grid.cells[i] = static_cast<int32_t>(
                static_cast<uint32_t>(raw[4 * i]) | static_cast<uint32_t>(raw[4 * i + 1]) << 8 |
                static_cast<uint32_t>(raw[4 * i + 2]) << 16 | static_cast<uint32_t>(raw[4 * i + 3]) << 24);
        }
        return true;
    }

    bool Read(const Object& object, EggData& egg, const Place& owner) {
        // The positions in `v` are those of the members in the schema shape. Changing the order or
        // number there means changing the indices and the array size here, since the conversions
        // below do not check types. The other Read functions depend on their shapes in the same
        // way.
        std::array<const Value*, 4> v{};
        if (!Members(object, schema::EggData, v, owner)) {
            return false;
        }
        egg.matID = Int32Of(*v[0]);
        egg.x = Int32Of(*v[1]);
        egg.y = Int32Of(*v[2]);
        egg.active = BoolOf(*v[3]);
        return true;
    }

    bool Read(const Object& object, ItemData& item, const Place& owner) {
        std::array<const Value*, 7> v{};
        if (!Members(object, schema::ItemData, v, owner)) {
            return false;
        }
        // Copied from the owner to keep the array name and element number, so that a bad string is
        // reported with the item it belongs to.
        Place place = owner;
        place.className = schema::ItemData.name;
        place.member = "itemName";
        if (!StringValue(*v[0], item.itemName, place)) {
            return false;
        }
        place.member = "itemDescription";
        if (!StringValue(*v[1], item.itemDescription, place)) {
            return false;
        }
        item.itemID = Int32Of(*v[2]);
        item.x = Int32Of(*v[3]);
        item.y = Int32Of(*v[4]);
        item.found = BoolOf(*v[5]);
        item.active = BoolOf(*v[6]);
        return true;
    }

    bool Read(const Object& object, LevelInfo& info, const Place& owner) {
        std::array<const Value*, 5> v{};
        if (!Members(object, schema::LevelInfo, v, owner)) {
            return false;
        }
        info.done = BoolOf(*v[0]);
        info.tries = Int32Of(*v[1]);
        info.percent = SingleOf(*v[2]);
        info.plus = BoolOf(*v[3]);
        info.bestTime = SingleOf(*v[4]);
        return true;
    }

    template <class Record>
    bool StructArrayMember(const Value& value, const RecordShape& shape, std::vector<Record>& out, const Place& place) {
        const ArrayData* array = StructArray(value, shape.name, place);
        if (array == nullptr) {
            return false;
        }
        // Whatever the record held before is replaced, not added to.
        out.clear();
        // Reserves by stored entries and not by the declared element count: a declared run of a
        // million nulls is one entry and reserves one slot before Elements rejects it.
        out.reserve(array->elements.size());
        return Elements(*array, shape, place, [&](const Object& element, const Place& elementPlace) {
            Record record{};
            // The type of `record` picks the Read overload. The record is appended only after it
            // has been read completely.
            if (!Read(element, record, elementPlace)) {
                return false;
            }
            out.push_back(std::move(record));
            return true;
        });
    }

    const Stream& stream;
    // Per layout of the stream, where each member of its class sits, once first needed. A layout serves
    // one of our classes only, since its class name picks the class.
    static constexpr size_t MaxMembers = schema::LevelDataMembers.size();
    // Slots::at has room for MaxMembers positions and is written without a bounds check, so the
    // LevelData count must also cover these shapes.
    static_assert(MaxMembers >= schema::PlayerDataMembers.size() && MaxMembers >= schema::ItemDataMembers.size());
    // at[m] is the position in the stream's layout of the shape's member m; it means nothing until
    // `ready` is set.
    struct Slots {
        bool ready = false;
        std::array<uint32_t, MaxMembers> at{};
    };
    std::pmr::vector<Slots> slotsOfLayout;
};

bool Mapper::Read(LevelData& level) {
    const RecordShape& shape = schema::LevelData;
    std::array<const Value*, 15> v{};
    // The empty Place marks the root, which is in no array; Members fills in the member and class
    // itself if a type is wrong.
    if (!Members(Root(), shape, v, Place{})) {
        return false;
    }
    Place place;
    place.className = shape.name;
    // Rewrites the one shared Place and returns it. This works because || finishes one call before
    // the next name is set.
    const auto member = [&](std::string_view name) -> const Place& {
        place.member = name;
        return place;
    };
    if (!StringValue(*v[0], level.author, member("author")) ||
        !StringValue(*v[1], level.levelName, member("levelName")) ||
        !StringValue(*v[2], level.fileName, member("fileName"))) {
        return false;
    }
    level.timeLimit = Int32Of(*v[3]);
    level.floorMatID = Int32Of(*v[4]);
    level.skinID = Int32Of(*v[5]);
    level.cameraZoom = Int32Of(*v[6]);
    level.camRotation = Int32Of(*v[7]);
    level.camNudgeX = Int32Of(*v[8]);
    level.camNudgeZ = Int32Of(*v[9]);
    level.startRot = Int32Of(*v[10]);
    // The shape calls for struct arrays here, so both need a check of their elements as well as of
    // the declared member type.
    if (!StructArrayMember(*v[11], schema::EggData, level.eggData, member("eggData")) ||
        !StructArrayMember(*v[12], schema::ItemData, level.itemData, member("itemData"))) {
        return false;
    }
    level.hasSeeds = BoolOf(*v[13]);
    return Grid(*v[14], level.tileData, member("tileData"));
}

bool Mapper::Read(PlayerData& player) {
    const RecordShape& shape = schema::PlayerData;
    std::array<const Value*, 9> v{};
    if (!Members(Root(), shape, v, Place{})) {
        return false;
    }
    player.visualQuality = Int32Of(*v[0]);
    player.muteMusic = BoolOf(*v[1]);
    player.speedSliderPosition = SingleOf(*v[2]);
    player.volumeSliderPosition = SingleOf(*v[3]);
    player.gameCompleted = BoolOf(*v[4]);
    player.levelPack = Int32Of(*v[5]);
    player.currentLevel = Int32Of(*v[6]);
    // Needed only for the array: the other members are primitives, and Members has already
    // reported any problem with those.
    Place place;
    place.member = "levelInfo";
    place.className = shape.name;
    if (!StructArrayMember(*v[7], schema::LevelInfo, player.levelInfo, place)) {
        return false;
    }
    player.flipX = BoolOf(*v[8]);
    return true;
}

// `record` arrives with its starting values, and a field that Read does not assign keeps them. It
// is returned only when the whole mapping succeeds.
template <class Record>
Result<Record> MapRecord(const Stream& stream, std::pmr::memory_resource* memory, const RecordShape& shape,
                         Record record) {
    Mapper mapper(stream, memory);
    // The || keeps the required order: Read runs only after RootIs has confirmed a class record of
    // the right name.
    if (!mapper.RootIs(shape) || !mapper.Read(record)) {
        return Error{mapper.error};
    }
    return record;
}

}  // namespace

Result<LevelData> MapLevelData(const Stream& stream, std::pmr::memory_resource* memory) {
    return MapRecord(stream, memory, schema::LevelData, LevelData::Empty());
}

Result<PlayerData> MapPlayerData(const Stream& stream, std::pmr::memory_resource* memory) {
    return MapRecord(stream, memory, schema::PlayerData, PlayerData{});
}

Result<AnyRecord> MapAnyRecord(const Stream& stream, std::pmr::memory_resource* memory) {
    const Object& root = stream.objects[stream.root];
    // The name is empty when the root is a string or an array, so neither class is picked and the
    // error at the end is reached.
    const std::string_view rootClass = root.kind == ObjectKind::Class ? stream.Layout(root).name : std::string_view();
    if (rootClass == schema::PlayerData.name) {
        Result<PlayerData> player = MapPlayerData(stream, memory);
        if (!player) {
            return player.GetError();
        }
        return AnyRecord(std::move(player.Value()));
    }
    if (rootClass == schema::LevelData.name) {
        Result<LevelData> level = MapLevelData(stream, memory);
        if (!level) {
            return level.GetError();
        }
        return AnyRecord(std::move(level.Value()));
    }
    // The two cases are worded apart because a root that is not a class has no name to quote.
    return Error{
        "offset " + std::to_string(root.offset) + ": expected the root to be a LevelData or PlayerData record, found " +
        (root.kind == ObjectKind::Class ? "class " + Quote(rootClass) : std::string("a record that is not a class"))};
}

}  // namespace nb::nrbf
