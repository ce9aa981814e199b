// The MS-NRBF writer's records and BinaryFormatter's id sequence.
#include "persistence/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "persistence/NrbfReader.h"
#include "platform/core/Utf8.h"

namespace nb::nrbf {

// Builds an MS-NRBF stream front to back in one growing buffer. Nothing is patched later, so an id
// or a length must be known when its record goes out. ObjectIds numbers objects, strings and
// struct elements from a single counter, which makes the order of its calls part of the output:
// asking earlier, later or once more shifts the ids that follow. A caller writes the header, the
// library, the root class with its member values, then the arrays the root refers to and the end
// mark, and collects the bytes with Take().
int32_t ObjectIds::Fresh() {
    last = Last::Other;
    lastId = counter;
    return counter++;
}

ObjectIds::Id ObjectIds::String(std::string_view text) {
    if (last == Last::String && lastText == text) {
        return Id{lastId, false};
    }
    // The counter moves before the lookup, so a known string still uses up a number. With the
    // counter at 3, "a", "b", "a" give 3, 4 and 3 again, and the next new object gets 6, not 5.
    const int32_t candidate = counter++;
    Id result{candidate, true};
    std::string_view kept;
    // Just one of the lists is in use at a time: a filled longList means that shortList has been
    // moved into it. The 17th different string causes the move.
    if (!longList.empty()) {
        if (const auto it = longList.find(text); it != longList.end()) {
            result = Id{it->second, false};
            kept = it->first;
        }
    } else {
        for (const auto& [known, id] : shortList) {
            if (known == text) {
                result = Id{id, false};
                kept = known;
                break;
            }
        }
    }
    if (result.isNew) {
        // The view kept must be of the copy in `texts`, since `text` may belong to a temporary
        // such as the mended string in StringMember.
        kept = texts.emplace_back(text);
        if (longList.empty() && shortList.size() < ShortListLimit) {
            shortList.emplace_back(kept, candidate);
        } else {
            if (longList.empty()) {
                longList.insert(shortList.begin(), shortList.end());
                shortList.clear();
            }
            longList.emplace(kept, candidate);
        }
    }
    last = Last::String;
    lastText = kept;
    lastId = result.id;
    return result;
}

// `last` stays as it was, so a string that ends one element and also begins the next takes no new
// number. With the counter at 4 this gives -4 and leaves 5.
int32_t ObjectIds::Struct() {
    return -(counter++);
}

namespace {

// Lowest byte first whatever the machine's own order: 300 becomes 2C 01 00 00. Shifting the
// unsigned bits keeps negative values in two's complement.
void Store32(uint8_t* at, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    at[0] = static_cast<uint8_t>(bits);
    at[1] = static_cast<uint8_t>(bits >> 8);
    at[2] = static_cast<uint8_t>(bits >> 16);
    at[3] = static_cast<uint8_t>(bits >> 24);
}

}  // namespace

std::string MendUtf8(std::string_view text) {
    std::string mended;
    mended.reserve(text.size() + 8);
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = Utf8SequenceAt(text, i);
        if (length == 0) {
            mended += "\xEF\xBF\xBD";
            // Step over one byte only, so that a valid character right after the bad byte is kept.
            ++i;
        } else {
            mended.append(text.substr(i, length));
            i += length;
        }
    }
    return mended;
}

void Writer::I32(int32_t value) {
    Store32(Room(4), value);
}

void Writer::Raw(std::span<const uint8_t> raw) {
    // An empty span may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!raw.empty()) {
        std::memcpy(Room(raw.size()), raw.data(), raw.size());
    }
}

std::vector<uint8_t> Writer::Take() {
    bytes.resize(used);
    used = 0;
    // A member is not moved from on return by itself; without std::move the whole buffer would be
    // copied. `ids` keeps its numbers, so a new stream wants a new Writer.
    return std::move(bytes);
}

// The length counts bytes, not characters, and goes out seven bits at a time, lowest first, with
// the top bit set while more follow: 300 becomes AC 02.
void Writer::LengthPrefixed(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        U8(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    U8(static_cast<uint8_t>(length));
    if (!text.empty()) {
        std::memcpy(Room(text.size()), text.data(), text.size());
    }
}

void Writer::Header(int32_t rootId) {
    U8(static_cast<uint8_t>(RecordKind::SerializedStreamHeader));
    I32(rootId);
    I32(HeaderId);
    I32(MajorVersion);
    I32(MinorVersion);
}

void Writer::Library(int32_t id, std::string_view name) {
    U8(static_cast<uint8_t>(RecordKind::BinaryLibrary));
    I32(id);
    LengthPrefixed(name);
}

// The format wants three runs, not one entry per member: the names, then the type bytes, then the
// extra type details. A string member adds nothing to the third run. The caller must follow with
// the values in the order of `shape.members`, as they carry no names.
void Writer::ClassWithMembersAndTypes(int32_t id, const RecordShape& shape, int32_t libraryId) {
    U8(static_cast<uint8_t>(RecordKind::ClassWithMembersAndTypes));
    I32(id);
    LengthPrefixed(shape.name);
    I32(static_cast<int32_t>(shape.members.size()));
    for (const MemberShape& member : shape.members) {
        LengthPrefixed(member.name);
    }
    for (const MemberShape& member : shape.members) {
        U8(static_cast<uint8_t>(member.binaryType));
    }
    for (const MemberShape& member : shape.members) {
        switch (member.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<uint8_t>(member.primitive));
                break;
            case BinaryType::SystemClass:
                LengthPrefixed(member.className);
                break;
            case BinaryType::Class:
                LengthPrefixed(member.className);
                I32(libraryId);
                break;
            default:
                break;
        }
    }
    I32(libraryId);
}

// `metadataId` is the id of an earlier class record whose member list applies here too. In a
// struct array whose first element is -4, the second is written as -5 with metadata -4.
void Writer::ClassWithId(int32_t id, int32_t metadataId) {
    U8(static_cast<uint8_t>(RecordKind::ClassWithId));
    I32(id);
    I32(metadataId);
}

void Writer::StringMember(const std::optional<std::string>& text) {
    if (!text) {
        U8(static_cast<uint8_t>(RecordKind::ObjectNull));
        return;
    }
    std::string_view value = *text;
    // Declared outside the branch because `value` may view it until the last line. Mending comes
    // before the id lookup, so texts that mend to the same bytes share one id, and before the
    // length is written, as mending can lengthen the text.
    std::string mended;
    if (!IsUtf8(value)) {
        mended = MendUtf8(value);
        value = mended;
    }
    const ObjectIds::Id id = ids.String(value);
    if (!id.isNew) {
        MemberReference(id.id);
        return;
    }
    U8(static_cast<uint8_t>(RecordKind::BinaryObjectString));
    I32(id.id);
    LengthPrefixed(value);
}

void Writer::MemberReference(int32_t id) {
    U8(static_cast<uint8_t>(RecordKind::MemberReference));
    I32(id);
}

void Writer::Int32(int32_t value) {
    I32(value);
}

void Writer::Boolean(bool value) {
    U8(value ? 1 : 0);
}

void Writer::Single(float value) {
    I32(std::bit_cast<int32_t>(value));
}

// The 1 is the rank. Exactly `length` element records must follow.
void Writer::ClassArray(int32_t id, std::string_view elementClass, int32_t libraryId, int32_t length) {
    U8(static_cast<uint8_t>(RecordKind::BinaryArray));
    I32(id);
    U8(static_cast<uint8_t>(ArrayKind::Single));
    I32(1);
    I32(length);
    U8(static_cast<uint8_t>(BinaryType::Class));
    LengthPrefixed(elementClass);
    I32(libraryId);
}

void Writer::Int32Grid(int32_t id, int32_t lengthX, int32_t lengthY, std::span<const int32_t> cells) {
    U8(static_cast<uint8_t>(RecordKind::BinaryArray));
    I32(id);
    U8(static_cast<uint8_t>(ArrayKind::Rectangular));
    I32(2);
    I32(lengthX);
    I32(lengthY);
    U8(static_cast<uint8_t>(BinaryType::Primitive));
    U8(static_cast<uint8_t>(PrimitiveType::Int32));
    // Cells the grid does not hold are written as 0, so the array always has its declared size.
    const size_t count = static_cast<size_t>(lengthX) * static_cast<size_t>(lengthY);
    // Surplus cells are dropped. A 3 by 2 grid given 4 cells writes 16 bytes from them and 8 zero
    // bytes.
    const size_t held = std::min(count, cells.size());
    uint8_t* const out = Room(count * 4);
    for (size_t i = 0; i < held; ++i) {
        Store32(out + 4 * i, cells[i]);
    }
    std::memset(out + 4 * held, 0, (count - held) * 4);
}

void Writer::MessageEnd() {
    U8(static_cast<uint8_t>(RecordKind::MessageEnd));
}

}  // namespace nb::nrbf
