// The records of an MS-NRBF stream: header, libraries, classes, strings and arrays. Every length is
// checked against the bytes left before anything is allocated for it.
#include <unordered_set>

#include "persistence/NrbfParser.h"

namespace nb::nrbf::parsing {

// Reads the stream header and then single records, filing what they declare in the Stream's
// tables. Header takes its own kind byte; the other readers get a record whose kind byte is
// already consumed, and at is that byte's offset. Objects receive their index from RegisterObject.
// Nested records are not read here: a class leaves empty value slots and an array sets pushFrame,
// and the walk over the stack fills them. Order matters, since a class record must come after the
// library it names, and a ClassWithId after the class record it refers to.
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
    // The header takes 17 bytes: the kind at 0, the root id at 1, the header id at 5, the major
    // version at 9 and the minor at 13. The fixed offsets 9 and 1 in the messages come from this.
    if (major != MajorVersion || minor != MinorVersion) {
        return Fail(9, "expected format version 1.0, found " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (out.rootId <= 0) {
        return Fail(1, "the header names root id " + std::to_string(out.rootId) + ", expected a positive id");
    }
    return true;
}

// Keeps the id and the record's offset; the name is read to check it and step over it. The offset
// at + 1 in the messages skips the kind byte. A clash with an object id cannot be ruled out yet,
// as objects may follow, so Finish looks for it.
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

// Gives the object the next index and, for a positive id, notes the pair in out.ids. An object
// with a negative id is stored but left out of out.ids, so no MemberReference can reach it.
// Repeated ids are not looked for here: Finish sorts the table once and finds them as neighbours.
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

// Reads a class's id and layout and makes empty slots for its values, which TopLevelRecord or
// ClassSlot then has to get filled. ClassWithId borrows an earlier layout; the other kinds declare
// one, in the order name, member count, names, binary type bytes, details of the types and, unless
// it is a system class, library id.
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
        // Uses layoutById because out.ids is not sorted until Finish, and because the layout is
        // needed now to know how many members follow.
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
            return Fail(countAt, owner() + " claims " + std::to_string(memberCount) +
                                     " members, more than the remaining " + std::to_string(Remaining()) +
                                     " bytes could declare");
        }
        // Layouts share the name and type vectors, and firstMember is the start in both. So one
        // type has to be pushed for each name, or later layouts would be read with the wrong
        // types.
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
        // Up to 16 names are compared in pairs, at most 120 comparisons without an allocation.
        // Above that a hash set keeps the cost from growing with the square of the member count.
        if (names.size() <= 16) {
            for (size_t i = 1; i < names.size(); ++i) {
                for (size_t j = 0; j < i; ++j) {
                    if (names[i] == names[j]) {
                        return Fail(at, owner() + " declares member " + Quote(names[i]) + " twice");
                    }
                }
            }
        } else {
            std::pmr::unordered_set<std::string_view> seen(memory);
            seen.reserve(names.size());
            for (const std::string_view name : names) {
                if (!seen.insert(name).second) {
                    return Fail(at, owner() + " declares member " + Quote(name) + " twice");
                }
            }
        }
        // The type bytes stand together, ahead of their details. They are checked as a block, pos
        // steps over them, and the second loop comes back to them through typesAt while TypeInfo
        // reads the details at pos. Members of types 0 and 1 are the bytes 00 01, then one
        // primitive type byte for the first and nothing for the second.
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
        const auto declared = out.MemberTypes(layout);
        layout.allPrimitive = std::all_of(declared.begin(), declared.end(), [](const MemberType& type) {
            return type.binaryType == BinaryType::Primitive;
        });
        if (!layout.system) {
            const size_t libAt = pos;
            if (!I32(layout.libraryId, [&] { return "the library id of " + owner(); })) {
                return false;
            }
            // The class's own library must be declared already, unlike the library of a member
            // type, which is looked up in Finish.
            if (libraries.Find(layout.libraryId) == nullptr) {
                return Fail(libAt, owner() + " names library id " + std::to_string(layout.libraryId) +
                                       ", which no BinaryLibrary record before it declares");
            }
        }
        layoutIndex = static_cast<uint32_t>(out.layouts.size());
        out.layouts.push_back(layout);
    }
    const ClassLayout& layout = out.layouts[layoutIndex];
    // Counts the empty slots of the open class records too, so that nested classes cannot claim
    // the same bytes twice. With 10 slots pending and 20 bytes left, a class of 10 members passes
    // and one of 11 is refused before its slots are allocated.
    if (pendingSlots + layout.memberCount > Remaining()) {
        return Fail(at, "the members of class " + std::string(layout.name) + " need more bytes than the file has left");
    }
    record.index = layoutIndex;
    record.begin = static_cast<uint32_t>(out.values.size());
    record.count = layout.memberCount;
    if (!RegisterObject(record, object)) {
        return false;
    }
    // The new slots start at record.begin, the size before this resize. The vector may move here,
    // so a reference to a value must not be held across a call to ClassRecord.
    out.values.resize(out.values.size() + layout.memberCount);
    // A later ClassWithId may reuse this layout through this record's id; a ClassWithId record itself
    // declares no layout, so it is never the one referred to.
    if (kind != static_cast<uint8_t>(RecordKind::ClassWithId)) {
        layoutById.Set(record.id, layoutIndex);
    }
    return true;
}

// The text is not copied: begin is its byte offset in the input and count its length in bytes, not
// characters. For a record at 17 with a one-byte length, begin is 17 + 1 + 4 + 1 = 23.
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

// Takes elements that are not records. Those of fixed size are only located: 3 Int32 values set
// rawSize to 12 and pos jumps over them, with no Value made. Char and Decimal vary in length, so
// each one is read to check it and find the next; the values are dropped and rawBegin and rawSize
// are not set.
bool Parser::PrimitiveElements(ArrayData& array, std::string_view what) {
    const PrimitiveType type = array.element.primitive;
    const size_t at = pos;
    const int fixed = PrimitiveSize(type);
    // A Char or Decimal takes at least one byte, hence the 1. With at most INT32_MAX elements of 8
    // bytes the product fits in 64 bits.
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

// Reads the shape, then the element type. Primitive elements are read at once; others are left to
// the caller through pushFrame.
bool Parser::BinaryArrayRecord(size_t at, uint32_t& object, bool& pushFrame) {
    Object record;
    record.kind = ObjectKind::Array;
    record.record = RecordKind::BinaryArray;
    record.offset = static_cast<uint32_t>(at);
    ArrayData array(memory);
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
        return Fail(rankAt, "a " + std::string(ArrayKindName(array.kind)) + " array of rank " +
                                std::to_string(array.rank) + ", expected rank 1");
    }
    // Also needed for the count below, which starts at 1: a rank of 0 would claim one element
    // without giving any length.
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
        // Lengths 3 and 4 give 12 elements, 0 and 4 give none. Testing after each factor keeps
        // both factors below 2^31, so the 64-bit product cannot wrap.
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
        // The lower bounds, 4 bytes per dimension, are stepped over and not kept.
        pos += static_cast<size_t>(array.rank) * 4;
    }
    const size_t typeAt = pos;
    uint8_t elementType = 0;
    if (!U8(elementType, "the element type of a BinaryArray record")) {
        return false;
    }
    if (elementType > LastBinaryType) {
        return Fail(typeAt,
                    "the element type of a BinaryArray record is " + std::to_string(elementType) + ", expected 0 to 7");
    }
    if (!TypeInfo(static_cast<BinaryType>(elementType), array.element, "the elements of a BinaryArray record")) {
        return false;
    }
    record.index = static_cast<uint32_t>(out.arrays.size());
    // Stays false for primitive elements, which are read here, and for an empty array, which has
    // no slot to fill.
    pushFrame = false;
    if (array.element.binaryType == BinaryType::Primitive) {
        if (!PrimitiveElements(array, "the BinaryArray record")) {
            return false;
        }
    } else if (array.elementCount > 0) {
        // The claimed count cannot be held against the bytes left, because one short
        // ObjectNullMultiple record may cover a great many elements. So room is made for 64 at
        // most and the vector grows as values arrive.
        array.elements.reserve(static_cast<size_t>(std::min<uint64_t>(array.elementCount, 64)));
        pushFrame = true;
    }
    out.arrays.push_back(std::move(array));
    return RegisterObject(record, object);
}

// The element type is a bare primitive type byte, which TypeInfo reads when it is given Primitive.
// The elements follow directly, so no frame is needed.
bool Parser::PrimitiveArrayRecord(size_t at, uint32_t& object) {
    Object record;
    record.kind = ObjectKind::Array;
    record.record = RecordKind::ArraySinglePrimitive;
    record.offset = static_cast<uint32_t>(at);
    ArrayData array(memory);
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
    ArrayData array(memory);
    int32_t length = 0;
    if (!I32(record.id, [&] { return "the object id of an " + recordName + " record"; }) ||
        !Count(length, [&] { return "the length of an " + recordName + " record"; })) {
        return false;
    }
    array.firstLength = static_cast<uint32_t>(out.lengths.size());
    out.lengths.push_back(length);
    array.elementCount = static_cast<uint64_t>(length);
    // These records carry no element type, so the record kind supplies it. NextSlot takes it as
    // the type of each slot of the array.
    array.element.binaryType = kind == RecordKind::ArraySingleString ? BinaryType::String : BinaryType::Object;
    array.elements.reserve(static_cast<size_t>(std::min<uint64_t>(array.elementCount, 64)));
    pushFrame = array.elementCount > 0;
    record.index = static_cast<uint32_t>(out.arrays.size());
    out.arrays.push_back(std::move(array));
    return RegisterObject(record, object);
}

}  // namespace nb::nrbf::parsing
