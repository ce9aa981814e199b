// The MS-NRBF parser. Files come from anywhere, so: the nesting of the input is walked with an explicit
// stack, never by recursion; nothing is allocated from a claimed length that the remaining bytes could
// not fill; every id, reference, type byte, string and record kind is checked before it is trusted.
#include "persistence/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace nb::nrbf {
namespace {

constexpr uint32_t NoArray = UINT32_MAX;
constexpr int32_t MaxRank = 32;
constexpr uint64_t MaxElements = INT32_MAX;

std::string Quote(std::string_view text) { return "`" + std::string(text) + "`"; }

std::string KindText(uint8_t kind) {
    return "record kind " + std::to_string(kind) + " (" + std::string(RecordKindName(kind)) + ")";
}

// An id to index table that stays a small vector for the handful of entries a normal stream has, and
// becomes a hash map only when a stream declares many, so that no input makes lookups quadratic.
class IdTable {
public:
    const uint32_t* Find(int32_t id) const {
        if (!large.empty()) {
            const auto it = large.find(id);
            return it == large.end() ? nullptr : &it->second;
        }
        for (const auto& entry : small) {
            if (entry.first == id) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    void Set(int32_t id, uint32_t value) {
        if (!large.empty()) {
            large[id] = value;
            return;
        }
        for (auto& entry : small) {
            if (entry.first == id) {
                entry.second = value;
                return;
            }
        }
        small.emplace_back(id, value);
        if (small.size() > SmallLimit) {
            large.reserve(small.size() * 2);
            for (const auto& entry : small) {
                large.emplace(entry.first, entry.second);
            }
            small.clear();
        }
    }

private:
    static constexpr size_t SmallLimit = 24;
    std::vector<std::pair<int32_t, uint32_t>> small;
    std::unordered_map<int32_t, uint32_t> large;
};

struct Frame {
    uint32_t target;  // class frames: the object; array frames: the array
    bool isArray;
    uint32_t next;        // class frames: the next member to fill
    uint64_t remaining;   // array frames: elements still to come
};

// Where a reference value sits, so that it can be resolved once every object is known.
struct RefSite {
    uint32_t array;  // NoArray: in Stream::values
    uint32_t index;
};

struct LibraryUse {
    int32_t libraryId;
    uint32_t offset;
};

class Parser {
public:
    Parser(std::span<const uint8_t> input, Stream& stream) : bytes(input), size(input.size()), out(stream) {}

    bool Run();
    std::string error;

private:
    // --- bytes ---
    // Descriptions of what is read are only put together when something is wrong: `what` is text or a
    // callable that makes it.
    template <class What>
    static std::string Describe(const What& what) {
        if constexpr (std::is_invocable_v<const What&>) {
            return what();
        } else {
            return std::string(what);
        }
    }
    size_t Remaining() const { return size - pos; }
    bool Fail(size_t offset, const std::string& message) {
        error = "offset " + std::to_string(offset) + ": " + message;
        return false;
    }
    template <class What>
    bool Need(size_t count, const What& what) {
        if (Remaining() >= count) {
            return true;
        }
        return Fail(pos, "expected " + Describe(what) + ", found the end of the file");
    }
    template <class What>
    bool U8(uint8_t& value, const What& what) {
        if (!Need(1, what)) {
            return false;
        }
        value = bytes[pos++];
        return true;
    }
    uint64_t LoadLe(size_t count) {
        uint64_t value = 0;
        for (size_t i = 0; i < count; ++i) {
            value |= static_cast<uint64_t>(bytes[pos + i]) << (8 * i);
        }
        pos += count;
        return value;
    }
    template <class What>
    bool I32(int32_t& value, const What& what) {
        if (!Need(4, what)) {
            return false;
        }
        value = static_cast<int32_t>(static_cast<uint32_t>(LoadLe(4)));
        return true;
    }
    template <class What>
    bool Count(int32_t& value, const What& what) {
        const size_t at = pos;
        if (!I32(value, what)) {
            return false;
        }
        if (value < 0) {
            return Fail(at, Describe(what) + " is " + std::to_string(value) + ", expected zero or more");
        }
        return true;
    }
    template <class What>
    bool String(std::string_view& text, const What& what);
    template <class What>
    bool Utf8Char(uint32_t& codePoint, const What& what);

    // --- records ---
    bool Header();
    bool Library(size_t at);
    bool TopLevelRecord();
    bool ClassRecord(uint8_t kind, size_t at, uint32_t& object);
    template <class What>
    bool TypeInfo(BinaryType type, MemberType& member, const What& owner);
    bool StringRecord(size_t at, uint32_t& object);
    bool BinaryArrayRecord(size_t at, uint32_t& object, bool& pushFrame);
    bool PrimitiveArrayRecord(size_t at, uint32_t& object);
    bool SingleArrayRecord(RecordKind kind, size_t at, uint32_t& object, bool& pushFrame);
    bool PrimitiveElements(ArrayData& array, std::string_view what);
    template <class What>
    bool PrimitiveValue(PrimitiveType type, Value& value, const What& what);
    bool RegisterObject(const Object& object, uint32_t& index);
    bool NextSlot();
    bool Finish();

    std::string SlotText(const Frame& frame) const;
    void PushClassFrame(uint32_t object) {
        pendingSlots += out.objects[object].count;
        stack.push_back(Frame{object, false, 0, 0});
    }

    std::span<const uint8_t> bytes;
    size_t size;
    size_t pos = 0;
    Stream& out;
    std::vector<Frame> stack;
    // Member slots of the open class records that are still empty; each needs at least one more byte.
    uint64_t pendingSlots = 0;
    IdTable layoutById;
    IdTable libraries;
    std::vector<RefSite> refSites;
    std::vector<LibraryUse> libraryUses;
    std::vector<LibraryUse> declaredLibraries;
    bool ended = false;
};

template <class What>
bool Parser::String(std::string_view& text, const What& what) {
    const size_t at = pos;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        uint8_t byte = 0;
        if (!U8(byte, [&] { return "the length of " + Describe(what); })) {
            return false;
        }
        if (i == 4) {
            if (byte > 0x07) {
                return Fail(at, "the length of " + Describe(what) + " is not a valid 7-bit encoded length");
            }
            length |= static_cast<uint32_t>(byte) << 28;
            break;
        }
        length |= static_cast<uint32_t>(byte & 0x7f) << (7 * i);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    if (length > Remaining()) {
        return Fail(at, Describe(what) + " claims " + std::to_string(length) + " bytes, more than the remaining " +
                            std::to_string(Remaining()));
    }
    text = std::string_view(reinterpret_cast<const char*>(bytes.data()) + pos, length);
    if (!IsValidUtf8(text)) {
        return Fail(pos, Describe(what) + " is not valid UTF-8");
    }
    pos += length;
    return true;
}

template <class What>
bool Parser::Utf8Char(uint32_t& codePoint, const What& what) {
    const size_t at = pos;
    uint8_t first = 0;
    if (!U8(first, what)) {
        return false;
    }
    const size_t extra = first < 0x80 ? 0 : (first & 0xe0) == 0xc0 ? 1 : (first & 0xf0) == 0xe0 ? 2 : (first & 0xf8) == 0xf0 ? 3 : 4;
    if (extra == 4) {
        return Fail(at, Describe(what) + " is not valid UTF-8");
    }
    if (!Need(extra, what)) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()) + at, extra + 1);
    if (!IsValidUtf8(text)) {
        return Fail(at, Describe(what) + " is not valid UTF-8");
    }
    codePoint = extra == 0 ? first : first & (0x3fu >> extra);
    for (size_t i = 0; i < extra; ++i) {
        codePoint = (codePoint << 6) | (bytes[pos + i] & 0x3fu);
    }
    pos += extra;
    return true;
}

bool Parser::Header() {
    uint8_t kind = 0;
    if (!U8(kind, "the SerializedStreamHeader record")) {
        return false;
    }
    if (kind != static_cast<uint8_t>(RecordKind::SerializedStreamHeader)) {
        return Fail(0, "expected the SerializedStreamHeader record (kind 0), found " + KindText(kind));
    }
    int32_t headerId = 0;
    int32_t major = 0;
    int32_t minor = 0;
    if (!I32(out.rootId, "the root id of the header") || !I32(headerId, "the header id") ||
        !I32(major, "the major version of the header") || !I32(minor, "the minor version of the header")) {
        return false;
    }
    if (major != MajorVersion || minor != MinorVersion) {
        return Fail(9, "expected format version 1.0, found " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (out.rootId <= 0) {
        return Fail(1, "the header names root id " + std::to_string(out.rootId) + ", expected a positive id");
    }
    return true;
}

bool Parser::Library(size_t at) {
    int32_t id = 0;
    std::string_view name;
    if (!I32(id, "the id of a BinaryLibrary record") || !String(name, "the library name")) {
        return false;
    }
    if (id <= 0) {
        return Fail(at + 1, "library id " + std::to_string(id) + ", expected a positive id");
    }
    if (libraries.Find(id) != nullptr) {
        return Fail(at + 1, "library id " + std::to_string(id) + " is declared twice");
    }
    libraries.Set(id, static_cast<uint32_t>(at));
    declaredLibraries.push_back(LibraryUse{id, static_cast<uint32_t>(at)});
    return true;
}

bool Parser::RegisterObject(const Object& object, uint32_t& index) {
    if (object.id == 0) {
        return Fail(object.offset + 1, "object id 0 is not allowed");
    }
    if (out.objects.size() >= UINT32_MAX - 1) {
        return Fail(object.offset, "too many objects");
    }
    index = static_cast<uint32_t>(out.objects.size());
    out.objects.push_back(object);
    if (object.id > 0) {
        out.ids.emplace_back(object.id, index);
    }
    return true;
}

template <class What>
bool Parser::TypeInfo(BinaryType type, MemberType& member, const What& owner) {
    member.binaryType = type;
    switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            const size_t at = pos;
            uint8_t primitive = 0;
            if (!U8(primitive, [&] { return "the primitive type of " + Describe(owner); })) {
                return false;
            }
            if (!IsValuePrimitive(primitive)) {
                return Fail(at, "the primitive type of " + Describe(owner) + " is " + std::to_string(primitive) +
                                    ", expected 1 to 16 other than 4");
            }
            member.primitive = static_cast<PrimitiveType>(primitive);
            return true;
        }
        case BinaryType::SystemClass:
            return String(member.className, [&] { return "the class name of " + Describe(owner); });
        case BinaryType::Class: {
            if (!String(member.className, [&] { return "the class name of " + Describe(owner); })) {
                return false;
            }
            const size_t at = pos;
            if (!I32(member.libraryId, [&] { return "the library id of " + Describe(owner); })) {
                return false;
            }
            libraryUses.push_back(LibraryUse{member.libraryId, static_cast<uint32_t>(at)});
            return true;
        }
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            return true;
    }
    return false;
}

bool Parser::ClassRecord(uint8_t kind, size_t at, uint32_t& object) {
    const std::string_view recordName = RecordKindName(kind);
    Object record;
    record.kind = ObjectKind::Class;
    record.record = static_cast<RecordKind>(kind);
    record.offset = static_cast<uint32_t>(at);
    if (!I32(record.id, [&] { return "the object id of a " + std::string(recordName) + " record"; })) {
        return false;
    }
    uint32_t layoutIndex = 0;
    if (kind == static_cast<uint8_t>(RecordKind::ClassWithId)) {
        const size_t metaAt = pos;
        int32_t metadataId = 0;
        if (!I32(metadataId, "the metadata id of a ClassWithId record")) {
            return false;
        }
        const uint32_t* found = layoutById.Find(metadataId);
        if (found == nullptr) {
            return Fail(metaAt, "ClassWithId record refers to id " + std::to_string(metadataId) +
                                    ", which is not a class record seen before it");
        }
        layoutIndex = *found;
    } else {
        ClassLayout layout;
        layout.offset = static_cast<uint32_t>(at);
        layout.system = kind == static_cast<uint8_t>(RecordKind::SystemClassWithMembersAndTypes);
        if (!String(layout.name, [&] { return "the class name of a " + std::string(recordName) + " record"; })) {
            return false;
        }
        const auto owner = [&] { return "class " + std::string(layout.name); };
        const size_t countAt = pos;
        int32_t memberCount = 0;
        if (!Count(memberCount, [&] { return "the member count of " + owner(); })) {
            return false;
        }
        // Each member needs at least a one-byte name length and a binary type byte.
        if (static_cast<uint64_t>(memberCount) * 2 > Remaining()) {
            return Fail(countAt, owner() + " claims " + std::to_string(memberCount) + " members, more than the remaining " +
                                     std::to_string(Remaining()) + " bytes could declare");
        }
        layout.firstMember = static_cast<uint32_t>(out.memberNames.size());
        layout.memberCount = static_cast<uint32_t>(memberCount);
        for (int32_t i = 0; i < memberCount; ++i) {
            std::string_view name;
            if (!String(name, [&] { return "the name of member " + std::to_string(i) + " of " + owner(); })) {
                return false;
            }
            out.memberNames.push_back(name);
        }
        const auto names = out.MemberNames(layout);
        if (names.size() <= 16) {
            for (size_t i = 1; i < names.size(); ++i) {
                for (size_t j = 0; j < i; ++j) {
                    if (names[i] == names[j]) {
                        return Fail(at, owner() + " declares member " + Quote(names[i]) + " twice");
                    }
                }
            }
        } else {
            std::unordered_set<std::string_view> seen;
            seen.reserve(names.size());
            for (const std::string_view name : names) {
                if (!seen.insert(name).second) {
                    return Fail(at, owner() + " declares member " + Quote(name) + " twice");
                }
            }
        }
        const size_t typesAt = pos;
        if (!Need(static_cast<size_t>(memberCount), [&] { return "the binary types of the members of " + owner(); })) {
            return false;
        }
        for (size_t i = 0; i < names.size(); ++i) {
            const uint8_t type = bytes[typesAt + i];
            if (type > LastBinaryType) {
                return Fail(typesAt + i, "the binary type of member " + Quote(names[i]) + " of " + owner() + " is " +
                                             std::to_string(type) + ", expected 0 to 7");
            }
        }
        pos += names.size();
        for (size_t i = 0; i < names.size(); ++i) {
            MemberType member;
            const auto type = static_cast<BinaryType>(bytes[typesAt + i]);
            if (!TypeInfo(type, member, [&] { return "member " + Quote(names[i]) + " of " + owner(); })) {
                return false;
            }
            out.memberTypes.push_back(member);
        }
        if (!layout.system) {
            const size_t libAt = pos;
            if (!I32(layout.libraryId, [&] { return "the library id of " + owner(); })) {
                return false;
            }
            if (libraries.Find(layout.libraryId) == nullptr) {
                return Fail(libAt, owner() + " names library id " + std::to_string(layout.libraryId) +
                                       ", which no BinaryLibrary record before it declares");
            }
        }
        layoutIndex = static_cast<uint32_t>(out.layouts.size());
        out.layouts.push_back(layout);
    }
    const ClassLayout& layout = out.layouts[layoutIndex];
    if (pendingSlots + layout.memberCount > Remaining()) {
        return Fail(at, "the members of class " + std::string(layout.name) + " need more bytes than the file has left");
    }
    record.index = layoutIndex;
    record.begin = static_cast<uint32_t>(out.values.size());
    record.count = layout.memberCount;
    if (!RegisterObject(record, object)) {
        return false;
    }
    out.values.resize(out.values.size() + layout.memberCount);
    // A later ClassWithId may reuse this layout through this record's id.
    layoutById.Set(record.id, layoutIndex);
    return true;
}

bool Parser::StringRecord(size_t at, uint32_t& object) {
    Object record;
    record.kind = ObjectKind::String;
    record.record = RecordKind::BinaryObjectString;
    record.offset = static_cast<uint32_t>(at);
    std::string_view text;
    if (!I32(record.id, "the object id of a BinaryObjectString record") || !String(text, "a string")) {
        return false;
    }
    record.begin = static_cast<uint32_t>(text.data() - reinterpret_cast<const char*>(bytes.data()));
    record.count = static_cast<uint32_t>(text.size());
    return RegisterObject(record, object);
}

template <class What>
bool Parser::PrimitiveValue(PrimitiveType type, Value& value, const What& what) {
    value.kind = ValueKind::Primitive;
    value.primitive = type;
    value.offset = static_cast<uint32_t>(pos);
    const int fixed = PrimitiveSize(type);
    if (fixed > 0) {
        if (!Need(static_cast<size_t>(fixed), what)) {
            return false;
        }
        value.data = LoadLe(static_cast<size_t>(fixed));
        return true;
    }
    if (type == PrimitiveType::Char) {
        uint32_t codePoint = 0;
        if (!Utf8Char(codePoint, what)) {
            return false;
        }
        value.data = codePoint;
        return true;
    }
    // Decimal travels as its text.
    std::string_view text;
    return String(text, what);
}

bool Parser::PrimitiveElements(ArrayData& array, std::string_view what) {
    const PrimitiveType type = array.element.primitive;
    const size_t at = pos;
    const int fixed = PrimitiveSize(type);
    const uint64_t minimum = array.elementCount * static_cast<uint64_t>(fixed > 0 ? fixed : 1);
    if (minimum > Remaining()) {
        return Fail(at, std::string(what) + " claims " + std::to_string(array.elementCount) + " elements of " +
                            std::string(PrimitiveTypeName(type)) + ", more than the remaining " +
                            std::to_string(Remaining()) + " bytes hold");
    }
    if (fixed > 0) {
        array.rawBegin = static_cast<uint32_t>(pos);
        array.rawSize = static_cast<uint32_t>(minimum);
        pos += minimum;
        return true;
    }
    for (uint64_t i = 0; i < array.elementCount; ++i) {
        Value ignored;
        if (!PrimitiveValue(type, ignored, [&] { return "an element of " + std::string(what); })) {
            return false;
        }
    }
    return true;
}

bool Parser::BinaryArrayRecord(size_t at, uint32_t& object, bool& pushFrame) {
    Object record;
    record.kind = ObjectKind::Array;
    record.record = RecordKind::BinaryArray;
    record.offset = static_cast<uint32_t>(at);
    ArrayData array;
    uint8_t arrayKind = 0;
    if (!I32(record.id, "the object id of a BinaryArray record")) {
        return false;
    }
    const size_t kindAt = pos;
    if (!U8(arrayKind, "the array kind of a BinaryArray record")) {
        return false;
    }
    if (arrayKind > LastArrayKind) {
        return Fail(kindAt, "array kind " + std::to_string(arrayKind) + ", expected 0 to 5");
    }
    array.kind = static_cast<ArrayKind>(arrayKind);
    const size_t rankAt = pos;
    if (!I32(array.rank, "the rank of a BinaryArray record")) {
        return false;
    }
    const bool rectangular = array.kind == ArrayKind::Rectangular || array.kind == ArrayKind::RectangularOffset;
    if (!rectangular && array.rank != 1) {
        return Fail(rankAt, "a " + std::string(ArrayKindName(array.kind)) + " array of rank " + std::to_string(array.rank) +
                                ", expected rank 1");
    }
    if (array.rank < 1 || array.rank > MaxRank) {
        return Fail(rankAt, "array rank " + std::to_string(array.rank) + ", expected 1 to 32");
    }
    array.firstLength = static_cast<uint32_t>(out.lengths.size());
    uint64_t count = 1;
    for (int32_t i = 0; i < array.rank; ++i) {
        const size_t lengthAt = pos;
        int32_t length = 0;
        if (!Count(length, "a length of a BinaryArray record")) {
            return false;
        }
        count *= static_cast<uint64_t>(length);
        if (count > MaxElements) {
            return Fail(lengthAt, "the array claims more than " + std::to_string(MaxElements) + " elements");
        }
        out.lengths.push_back(length);
    }
    array.elementCount = count;
    if (array.kind == ArrayKind::SingleOffset || array.kind == ArrayKind::JaggedOffset ||
        array.kind == ArrayKind::RectangularOffset) {
        if (!Need(static_cast<size_t>(array.rank) * 4, "the lower bounds of a BinaryArray record")) {
            return false;
        }
        pos += static_cast<size_t>(array.rank) * 4;
    }
    const size_t typeAt = pos;
    uint8_t elementType = 0;
    if (!U8(elementType, "the element type of a BinaryArray record")) {
        return false;
    }
    if (elementType > LastBinaryType) {
        return Fail(typeAt, "the element type of a BinaryArray record is " + std::to_string(elementType) + ", expected 0 to 7");
    }
    if (!TypeInfo(static_cast<BinaryType>(elementType), array.element, "the elements of a BinaryArray record")) {
        return false;
    }
    record.index = static_cast<uint32_t>(out.arrays.size());
    pushFrame = false;
    if (array.element.binaryType == BinaryType::Primitive) {
        if (!PrimitiveElements(array, "the BinaryArray record")) {
            return false;
        }
    } else if (array.elementCount > 0) {
        array.elements.reserve(static_cast<size_t>(std::min<uint64_t>(array.elementCount, 64)));
        pushFrame = true;
    }
    out.arrays.push_back(std::move(array));
    return RegisterObject(record, object);
}

bool Parser::PrimitiveArrayRecord(size_t at, uint32_t& object) {
    Object record;
    record.kind = ObjectKind::Array;
    record.record = RecordKind::ArraySinglePrimitive;
    record.offset = static_cast<uint32_t>(at);
    ArrayData array;
    int32_t length = 0;
    if (!I32(record.id, "the object id of an ArraySinglePrimitive record") ||
        !Count(length, "the length of an ArraySinglePrimitive record")) {
        return false;
    }
    array.firstLength = static_cast<uint32_t>(out.lengths.size());
    out.lengths.push_back(length);
    array.elementCount = static_cast<uint64_t>(length);
    if (!TypeInfo(BinaryType::Primitive, array.element, "the elements of an ArraySinglePrimitive record") ||
        !PrimitiveElements(array, "the ArraySinglePrimitive record")) {
        return false;
    }
    record.index = static_cast<uint32_t>(out.arrays.size());
    out.arrays.push_back(std::move(array));
    return RegisterObject(record, object);
}

// ArraySingleObject and ArraySingleString: a length, then the elements as records.
bool Parser::SingleArrayRecord(RecordKind kind, size_t at, uint32_t& object, bool& pushFrame) {
    const std::string recordName(RecordKindName(static_cast<uint8_t>(kind)));
    Object record;
    record.kind = ObjectKind::Array;
    record.record = kind;
    record.offset = static_cast<uint32_t>(at);
    ArrayData array;
    int32_t length = 0;
    if (!I32(record.id, [&] { return "the object id of an " + recordName + " record"; }) ||
        !Count(length, [&] { return "the length of an " + recordName + " record"; })) {
        return false;
    }
    array.firstLength = static_cast<uint32_t>(out.lengths.size());
    out.lengths.push_back(length);
    array.elementCount = static_cast<uint64_t>(length);
    array.element.binaryType = kind == RecordKind::ArraySingleString ? BinaryType::String : BinaryType::Object;
    array.elements.reserve(static_cast<size_t>(std::min<uint64_t>(array.elementCount, 64)));
    pushFrame = array.elementCount > 0;
    record.index = static_cast<uint32_t>(out.arrays.size());
    out.arrays.push_back(std::move(array));
    return RegisterObject(record, object);
}

bool Parser::TopLevelRecord() {
    const size_t at = pos;
    uint8_t kind = 0;
    if (!U8(kind, "a record or the MessageEnd record")) {
        return false;
    }
    uint32_t object = 0;
    switch (static_cast<RecordKind>(kind)) {
        case RecordKind::BinaryLibrary:
            return Library(at);
        case RecordKind::MessageEnd:
            ended = true;
            return true;
        case RecordKind::ClassWithId:
        case RecordKind::SystemClassWithMembersAndTypes:
        case RecordKind::ClassWithMembersAndTypes:
            if (!ClassRecord(kind, at, object)) {
                return false;
            }
            if (out.objects[object].count > 0) {
                PushClassFrame(object);
            }
            return true;
        case RecordKind::BinaryObjectString:
            return StringRecord(at, object);
        case RecordKind::BinaryArray: {
            bool pushFrame = false;
            if (!BinaryArrayRecord(at, object, pushFrame)) {
                return false;
            }
            if (pushFrame) {
                const uint32_t array = out.objects[object].index;
                stack.push_back(Frame{array, true, 0, out.arrays[array].elementCount});
            }
            return true;
        }
        case RecordKind::ArraySinglePrimitive:
            return PrimitiveArrayRecord(at, object);
        case RecordKind::ArraySingleObject:
        case RecordKind::ArraySingleString: {
            bool pushFrame = false;
            if (!SingleArrayRecord(static_cast<RecordKind>(kind), at, object, pushFrame)) {
                return false;
            }
            if (pushFrame) {
                const uint32_t array = out.objects[object].index;
                stack.push_back(Frame{array, true, 0, out.arrays[array].elementCount});
            }
            return true;
        }
        default:
            return Fail(at, "expected an object record, a BinaryLibrary or the MessageEnd, found " + KindText(kind));
    }
}

std::string Parser::SlotText(const Frame& frame) const {
    if (frame.isArray) {
        const ArrayData& array = out.arrays[frame.target];
        const uint64_t index = array.elementCount - frame.remaining;
        return "element " + std::to_string(index) + " of an array";
    }
    const Object& object = out.objects[frame.target];
    const ClassLayout& layout = out.Layout(object);
    return "member " + Quote(out.memberNames[layout.firstMember + frame.next]) + " of class " + std::string(layout.name);
}

// Fills the next empty slot of the innermost open record.
bool Parser::NextSlot() {
    Frame& frame = stack.back();
    MemberType type;
    if (frame.isArray) {
        if (frame.remaining == 0) {
            stack.pop_back();
            return true;
        }
        type = out.arrays[frame.target].element;
    } else {
        const Object& object = out.objects[frame.target];
        if (frame.next == object.count) {
            stack.pop_back();
            return true;
        }
        type = out.memberTypes[out.Layout(object).firstMember + frame.next];
        --pendingSlots;
    }
    Value value;
    uint64_t filled = 1;
    std::optional<uint32_t> pushClass;
    std::optional<uint32_t> pushArray;
    if (type.binaryType == BinaryType::Primitive) {
        if (!PrimitiveValue(type.primitive, value, [&] { return "the value of " + SlotText(frame); })) {
            return false;
        }
    } else {
        for (;;) {
            const size_t at = pos;
            uint8_t kind = 0;
            if (!U8(kind, [&] { return "the value of " + SlotText(frame); })) {
                return false;
            }
            value.offset = static_cast<uint32_t>(at);
            uint32_t object = 0;
            const auto recordKind = static_cast<RecordKind>(kind);
            if (recordKind == RecordKind::BinaryLibrary) {
                if (!Library(at)) {
                    return false;
                }
                continue;
            }
            if (recordKind == RecordKind::BinaryObjectString) {
                if (!StringRecord(at, object)) {
                    return false;
                }
                value.kind = ValueKind::Object;
                value.data = object;
            } else if (recordKind == RecordKind::MemberReference) {
                int32_t id = 0;
                if (!I32(id, "the id of a MemberReference record")) {
                    return false;
                }
                value.kind = ValueKind::Reference;
                value.data = static_cast<uint32_t>(id);
            } else if (recordKind == RecordKind::ObjectNull) {
                value.kind = ValueKind::Null;
            } else if ((recordKind == RecordKind::ObjectNullMultiple256 || recordKind == RecordKind::ObjectNullMultiple) &&
                       frame.isArray) {
                int32_t count = 0;
                if (recordKind == RecordKind::ObjectNullMultiple256) {
                    uint8_t small = 0;
                    if (!U8(small, "the count of an ObjectNullMultiple256 record")) {
                        return false;
                    }
                    count = small;
                } else if (!I32(count, "the count of an ObjectNullMultiple record")) {
                    return false;
                }
                if (count <= 0 || static_cast<uint64_t>(count) > frame.remaining) {
                    return Fail(at + 1, "a run of " + std::to_string(count) + " nulls at " + SlotText(frame) + ", where " +
                                            std::to_string(frame.remaining) + " elements remain");
                }
                value.kind = ValueKind::NullRun;
                value.data = static_cast<uint32_t>(count);
                filled = static_cast<uint64_t>(count);
            } else if (recordKind == RecordKind::ClassWithId || recordKind == RecordKind::ClassWithMembersAndTypes ||
                       recordKind == RecordKind::SystemClassWithMembersAndTypes) {
                if (!ClassRecord(kind, at, object)) {
                    return false;
                }
                value.kind = ValueKind::Object;
                value.data = object;
                if (out.objects[object].count > 0) {
                    pushClass = object;
                }
            } else if (recordKind == RecordKind::BinaryArray) {
                bool pushFrame = false;
                if (!BinaryArrayRecord(at, object, pushFrame)) {
                    return false;
                }
                value.kind = ValueKind::Object;
                value.data = object;
                if (pushFrame) {
                    pushArray = out.objects[object].index;
                }
            } else if (recordKind == RecordKind::ArraySinglePrimitive) {
                if (!PrimitiveArrayRecord(at, object)) {
                    return false;
                }
                value.kind = ValueKind::Object;
                value.data = object;
            } else if (recordKind == RecordKind::ArraySingleObject || recordKind == RecordKind::ArraySingleString) {
                bool pushFrame = false;
                if (!SingleArrayRecord(recordKind, at, object, pushFrame)) {
                    return false;
                }
                value.kind = ValueKind::Object;
                value.data = object;
                if (pushFrame) {
                    pushArray = out.objects[object].index;
                }
            } else if (recordKind == RecordKind::MemberPrimitiveTyped) {
                // A primitive in a slot declared Object: its type, then its value.
                const size_t typeAt = pos;
                uint8_t primitive = 0;
                if (!U8(primitive, "the primitive type of a MemberPrimitiveTyped record")) {
                    return false;
                }
                if (!IsValuePrimitive(primitive)) {
                    return Fail(typeAt, "the primitive type of a MemberPrimitiveTyped record is " + std::to_string(primitive) +
                                            ", expected 1 to 16 other than 4");
                }
                if (!PrimitiveValue(static_cast<PrimitiveType>(primitive), value,
                                    [&] { return "the value of a MemberPrimitiveTyped record at " + SlotText(frame); })) {
                    return false;
                }
                value.offset = static_cast<uint32_t>(at);
            } else {
                return Fail(at, "expected a value for " + SlotText(stack.back()) + ", found " + KindText(kind));
            }
            break;
        }
    }
    // The records read above may have grown the stack's storage: find the frame again.
    Frame& slot = stack[stack.size() - 1];
    if (slot.isArray) {
        ArrayData& array = out.arrays[slot.target];
        if (value.kind == ValueKind::Reference) {
            refSites.push_back(RefSite{slot.target, static_cast<uint32_t>(array.elements.size())});
        }
        array.elements.push_back(value);
        slot.remaining -= filled;
    } else {
        const uint32_t index = out.objects[slot.target].begin + slot.next;
        if (value.kind == ValueKind::Reference) {
            refSites.push_back(RefSite{NoArray, index});
        }
        out.values[index] = value;
        ++slot.next;
    }
    if (pushClass) {
        PushClassFrame(*pushClass);
    } else if (pushArray) {
        stack.push_back(Frame{*pushArray, true, 0, out.arrays[*pushArray].elementCount});
    }
    return true;
}

bool Parser::Finish() {
    if (pos != size) {
        return Fail(pos, "expected the end of the file after the MessageEnd record, found " + std::to_string(size - pos) +
                             " more bytes");
    }
    auto& ids = out.ids;
    std::sort(ids.begin(), ids.end());
    for (size_t i = 1; i < ids.size(); ++i) {
        if (ids[i].first == ids[i - 1].first) {
            return Fail(out.objects[ids[i].second].offset + 1,
                        "object id " + std::to_string(ids[i].first) + " is used again (first at offset " +
                            std::to_string(out.objects[ids[i - 1].second].offset) + ")");
        }
    }
    for (const RefSite& site : refSites) {
        Value& value = site.array == NoArray ? out.values[site.index] : out.arrays[site.array].elements[site.index];
        const auto id = static_cast<int32_t>(static_cast<uint32_t>(value.data));
        if (id <= 0) {
            return Fail(value.offset, "MemberReference to id " + std::to_string(id) + ", expected a positive id");
        }
        const std::optional<uint32_t> target = out.Find(id);
        if (!target) {
            return Fail(value.offset, "MemberReference to id " + std::to_string(id) + ", which no object in the stream has");
        }
        value.data = *target;
    }
    // Libraries and objects take their ids from one counter.
    for (const LibraryUse& library : declaredLibraries) {
        if (const std::optional<uint32_t> object = out.Find(library.libraryId)) {
            return Fail(library.offset + 1, "library id " + std::to_string(library.libraryId) +
                                                " is also the id of the object at offset " +
                                                std::to_string(out.objects[*object].offset));
        }
    }
    for (const LibraryUse& use : libraryUses) {
        if (libraries.Find(use.libraryId) == nullptr) {
            return Fail(use.offset, "library id " + std::to_string(use.libraryId) + " is not declared in the stream");
        }
    }
    const std::optional<uint32_t> root = out.Find(out.rootId);
    if (!root) {
        return Fail(1, "the header names root id " + std::to_string(out.rootId) + ", which no object in the stream has");
    }
    out.root = *root;
    return true;
}

bool Parser::Run() {
    out.bytes = bytes;
    if (size >= UINT32_MAX) {
        return Fail(0, "the file is larger than 4 GiB");
    }
    out.objects.reserve(32);
    out.values.reserve(96);
    out.memberNames.reserve(32);
    out.memberTypes.reserve(32);
    out.layouts.reserve(4);
    out.arrays.reserve(4);
    out.ids.reserve(16);
    stack.reserve(8);
    if (!Header()) {
        return false;
    }
    while (!ended) {
        if (stack.empty() ? !TopLevelRecord() : !NextSlot()) {
            return false;
        }
    }
    return Finish();
}

}  // namespace

std::optional<uint32_t> Stream::Find(int32_t id) const {
    const auto it = std::lower_bound(ids.begin(), ids.end(), id, [](const auto& entry, int32_t key) { return entry.first < key; });
    if (it == ids.end() || it->first != id) {
        return std::nullopt;
    }
    return it->second;
}

Result<Stream> ParseStream(std::span<const uint8_t> bytes) {
    Stream stream;
    Parser parser(bytes, stream);
    if (!parser.Run()) {
        return Error{parser.error};
    }
    return stream;
}

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* const end = p + text.size();
    while (p != end) {
        // Runs of ASCII, eight bytes at a time.
        while (end - p >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ull) != 0) {
                break;
            }
            p += 8;
        }
        if (p == end) {
            break;
        }
        const uint8_t c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t extra = 0;
        uint32_t min = 0;
        uint32_t cp = 0;
        if (c >= 0xc2 && c <= 0xdf) {
            extra = 1;
            min = 0x80;
            cp = c & 0x1fu;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            min = 0x800;
            cp = c & 0x0fu;
        } else if (c >= 0xf0 && c <= 0xf4) {
            extra = 3;
            min = 0x10000;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (static_cast<size_t>(end - p) <= extra) {
            return false;
        }
        for (size_t i = 1; i <= extra; ++i) {
            if ((p[i] & 0xc0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (p[i] & 0x3fu);
        }
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            return false;
        }
        p += extra + 1;
    }
    return true;
}

}  // namespace nb::nrbf
