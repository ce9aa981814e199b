// The MS-NRBF writer's records and BinaryFormatter's id sequence.
#include "persistence/NrbfWriter.h"

#include <algorithm>
#include <bit>

#include "persistence/NrbfReader.h"

namespace nb::nrbf {

int32_t ObjectIds::Fresh() {
    last = Last::Other;
    lastId = counter;
    return counter++;
}

ObjectIds::Id ObjectIds::String(std::string_view text) {
    if (last == Last::String && lastText == text) {
        return Id{lastId, false};
    }
    const int32_t candidate = counter++;
    Id result{candidate, true};
    if (!longList.empty()) {
        const auto [it, inserted] = longList.emplace(text, candidate);
        result = Id{it->second, inserted};
    } else {
        for (const auto& [known, id] : shortList) {
            if (known == text) {
                result = Id{id, false};
                break;
            }
        }
        if (result.isNew) {
            shortList.emplace_back(text, candidate);
            if (shortList.size() > ShortListLimit) {
                longList.insert(shortList.begin(), shortList.end());
                shortList.clear();
            }
        }
    }
    last = Last::String;
    lastText = text;
    lastId = result.id;
    return result;
}

int32_t ObjectIds::Struct() { return -(counter++); }

namespace {

void PutI32(std::vector<uint8_t>& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    bytes.push_back(static_cast<uint8_t>(bits));
    bytes.push_back(static_cast<uint8_t>(bits >> 8));
    bytes.push_back(static_cast<uint8_t>(bits >> 16));
    bytes.push_back(static_cast<uint8_t>(bits >> 24));
}

// Length and value of the next UTF-8 sequence of `text` at `i`, or 0 when it is not valid.
size_t ValidSequence(std::string_view text, size_t i) {
    const auto c = static_cast<uint8_t>(text[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xc2 ? 0 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : c < 0xf5 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    return IsValidUtf8(text.substr(i, length)) ? length : 0;
}

}  // namespace

std::string MendUtf8(std::string_view text) {
    std::string mended;
    mended.reserve(text.size() + 8);
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = ValidSequence(text, i);
        if (length == 0) {
            mended += "\xEF\xBF\xBD";
            ++i;
        } else {
            mended.append(text.substr(i, length));
            i += length;
        }
    }
    return mended;
}

void Writer::LengthPrefixed(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        U8(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    U8(static_cast<uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void Writer::Header(int32_t rootId) {
    U8(static_cast<uint8_t>(RecordKind::SerializedStreamHeader));
    PutI32(bytes, rootId);
    PutI32(bytes, HeaderId);
    PutI32(bytes, MajorVersion);
    PutI32(bytes, MinorVersion);
}

void Writer::Library(int32_t id, std::string_view name) {
    U8(static_cast<uint8_t>(RecordKind::BinaryLibrary));
    PutI32(bytes, id);
    LengthPrefixed(name);
}

void Writer::ClassWithMembersAndTypes(int32_t id, const ClassSpec& spec, int32_t libraryId) {
    U8(static_cast<uint8_t>(RecordKind::ClassWithMembersAndTypes));
    PutI32(bytes, id);
    LengthPrefixed(spec.name);
    PutI32(bytes, static_cast<int32_t>(spec.members.size()));
    for (const MemberSpec& member : spec.members) {
        LengthPrefixed(member.name);
    }
    for (const MemberSpec& member : spec.members) {
        U8(static_cast<uint8_t>(member.binaryType));
    }
    for (const MemberSpec& member : spec.members) {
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
                PutI32(bytes, libraryId);
                break;
            default:
                break;
        }
    }
    PutI32(bytes, libraryId);
}

void Writer::ClassWithId(int32_t id, int32_t metadataId) {
    U8(static_cast<uint8_t>(RecordKind::ClassWithId));
    PutI32(bytes, id);
    PutI32(bytes, metadataId);
}

void Writer::StringMember(const std::optional<std::string>& text) {
    if (!text) {
        U8(static_cast<uint8_t>(RecordKind::ObjectNull));
        return;
    }
    std::string_view value = *text;
    if (!IsValidUtf8(value)) {
        value = mended.emplace_back(MendUtf8(value));
    }
    const ObjectIds::Id id = ids.String(value);
    if (!id.isNew) {
        MemberReference(id.id);
        return;
    }
    U8(static_cast<uint8_t>(RecordKind::BinaryObjectString));
    PutI32(bytes, id.id);
    LengthPrefixed(value);
}

void Writer::MemberReference(int32_t id) {
    U8(static_cast<uint8_t>(RecordKind::MemberReference));
    PutI32(bytes, id);
}

void Writer::Int32(int32_t value) { PutI32(bytes, value); }

void Writer::Boolean(bool value) { U8(value ? 1 : 0); }

void Writer::Single(float value) { PutI32(bytes, std::bit_cast<int32_t>(value)); }

void Writer::ClassArray(int32_t id, std::string_view elementClass, int32_t libraryId, int32_t length) {
    U8(static_cast<uint8_t>(RecordKind::BinaryArray));
    PutI32(bytes, id);
    U8(static_cast<uint8_t>(ArrayKind::Single));
    PutI32(bytes, 1);
    PutI32(bytes, length);
    U8(static_cast<uint8_t>(BinaryType::Class));
    LengthPrefixed(elementClass);
    PutI32(bytes, libraryId);
}

void Writer::Int32Grid(int32_t id, int32_t lengthX, int32_t lengthY, std::span<const int32_t> cells) {
    U8(static_cast<uint8_t>(RecordKind::BinaryArray));
    PutI32(bytes, id);
    U8(static_cast<uint8_t>(ArrayKind::Rectangular));
    PutI32(bytes, 2);
    PutI32(bytes, lengthX);
    PutI32(bytes, lengthY);
    U8(static_cast<uint8_t>(BinaryType::Primitive));
    U8(static_cast<uint8_t>(PrimitiveType::Int32));
    // Cells the grid does not hold are written as 0, so the array always has its declared size.
    const size_t count = static_cast<size_t>(lengthX) * static_cast<size_t>(lengthY);
    const size_t held = std::min(count, cells.size());
    const size_t start = bytes.size();
    bytes.resize(start + count * 4, 0);
    uint8_t* out = bytes.data() + start;
    for (size_t i = 0; i < held; ++i) {
        const auto bits = static_cast<uint32_t>(cells[i]);
        out[4 * i] = static_cast<uint8_t>(bits);
        out[4 * i + 1] = static_cast<uint8_t>(bits >> 8);
        out[4 * i + 2] = static_cast<uint8_t>(bits >> 16);
        out[4 * i + 3] = static_cast<uint8_t>(bits >> 24);
    }
}

void Writer::MessageEnd() { U8(static_cast<uint8_t>(RecordKind::MessageEnd)); }

}  // namespace nb::nrbf
