// The hardened MS-NRBF parser: bytes in, a flat table of the stream's objects out, or an error that
// names the byte offset. It knows no record classes; NrbfRecordMapper maps the table onto our records.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "persistence/NrbfFormat.h"
#include "platform/core/Result.h"

namespace nb::nrbf {

// How a member or an array element is declared.
struct MemberType {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    int32_t libraryId = 0;                          // Class
    std::string_view className;                     // SystemClass and Class
};

// The member layout a class record declares; ClassWithId records reuse it.
struct ClassLayout {
    std::string_view name;
    bool system = false;
    int32_t libraryId = 0;     // for a non-system class
    uint32_t firstMember = 0;  // into Stream::memberNames and Stream::memberTypes
    uint32_t memberCount = 0;
    uint32_t offset = 0;        // of the record that declared it
    bool allPrimitive = false;  // every member is a primitive, as in our value records
};

enum class ValueKind : uint8_t {
    Primitive,  // data holds the raw bits, zero-extended (Char: the code point; Decimal: nothing)
    Null,
    NullRun,    // data holds the count; only among array elements
    Reference,  // data holds the target's object index (resolved after the whole stream is read)
    Object,     // a record written in place; data holds its object index
};

struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    uint32_t offset = 0;  // where the value starts
    uint64_t data = 0;

    uint32_t Target() const { return static_cast<uint32_t>(data); }
};

enum class ObjectKind : uint8_t { Class, String, Array };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    RecordKind record = RecordKind::ClassWithMembersAndTypes;
    int32_t id = 0;
    uint32_t offset = 0;
    uint32_t index = 0;  // Class: its layout; Array: into Stream::arrays
    uint32_t begin = 0;  // Class: first member value in Stream::values; String: first byte of the text
    uint32_t count = 0;  // Class: member count; String: text length in bytes
};

struct ArrayData {
    explicit ArrayData(std::pmr::memory_resource* memory) : elements(memory) {}

    ArrayKind kind = ArrayKind::Single;
    int32_t rank = 1;
    uint32_t firstLength = 0;  // into Stream::lengths, rank entries
    MemberType element;
    uint64_t elementCount = 0;
    // Elements of a fixed-size primitive type: their raw little-endian bytes, inside the input.
    uint32_t rawBegin = 0;
    uint32_t rawSize = 0;
    // Elements of every other type, in order; a run of nulls stays one entry.
    std::pmr::vector<Value> elements;
};

// Every table lives in one memory resource, so that a caller can give the whole parse one arena.
struct Stream {
    explicit Stream(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : layouts(memory),
          memberNames(memory),
          memberTypes(memory),
          objects(memory),
          values(memory),
          arrays(memory),
          lengths(memory),
          ids(memory) {}

    std::span<const uint8_t> bytes;
    int32_t rootId = 0;
    uint32_t root = 0;  // object index of the root
    std::pmr::vector<ClassLayout> layouts;
    std::pmr::vector<std::string_view> memberNames;
    std::pmr::vector<MemberType> memberTypes;
    std::pmr::vector<Object> objects;
    std::pmr::vector<Value> values;
    std::pmr::vector<ArrayData> arrays;
    std::pmr::vector<int32_t> lengths;
    std::pmr::vector<std::pair<int32_t, uint32_t>> ids;  // positive object id -> object index, sorted

    const ClassLayout& Layout(const Object& object) const { return layouts[object.index]; }
    std::span<const Value> Members(const Object& object) const {
        return std::span<const Value>(values).subspan(object.begin, object.count);
    }
    std::span<const std::string_view> MemberNames(const ClassLayout& layout) const {
        return std::span<const std::string_view>(memberNames).subspan(layout.firstMember, layout.memberCount);
    }
    std::span<const MemberType> MemberTypes(const ClassLayout& layout) const {
        return std::span<const MemberType>(memberTypes).subspan(layout.firstMember, layout.memberCount);
    }
    std::string_view Text(const Object& object) const {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + object.begin, object.count);
    }
    std::span<const uint8_t> Raw(const ArrayData& array) const { return bytes.subspan(array.rawBegin, array.rawSize); }
    std::span<const int32_t> Lengths(const ArrayData& array) const {
        return std::span<const int32_t>(lengths).subspan(array.firstLength, static_cast<size_t>(array.rank));
    }
    std::optional<uint32_t> Find(int32_t id) const;
};

// The stream keeps views into `bytes`, which must outlive it, as must `memory`.
Result<Stream> ParseStream(std::span<const uint8_t> bytes,
                           std::pmr::memory_resource* memory = std::pmr::get_default_resource());

}  // namespace nb::nrbf
