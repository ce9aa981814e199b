// The one-pass reader of BinaryFormatter's own layout of our records. The constant parts of that
// layout (the header, the library, the class declarations, the array heads) are compared whole with
// images our writer makes; the rest is read value by value. It gives up, rather than fails, at the
// first byte that is not where that layout puts it.
#include "persistence/NrbfCanonicalReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/RecordSchema.h"
#include "platform/core/Utf8.h"

namespace nb::nrbf {
namespace {

// The bytes of the layout that never change, made once by our writer.
struct Images {
    Bytes levelPrefix;   // the header, the library and the LevelData declaration with its id
    Bytes playerPrefix;  // the same for PlayerData
    // A struct's declaration after its record kind and id.
    Bytes eggDeclaration;
    Bytes itemDeclaration;
    Bytes infoDeclaration;
    // An array of structs after its length: the element type.
    Bytes eggElements;
    Bytes itemElements;
    Bytes infoElements;
};

Bytes Prefix(const RecordShape& shape) {
    Writer writer;
    writer.Header(1);
    writer.Library(RecordLibraryId, RecordLibraryName);
    writer.ClassWithMembersAndTypes(1, shape, RecordLibraryId);
    return writer.Take();
}

Bytes Declaration(const RecordShape& shape) {
    Writer writer;
    writer.ClassWithMembersAndTypes(0, shape, RecordLibraryId);
    const Bytes bytes = writer.Take();
    return Bytes(bytes.begin() + 5, bytes.end());
}

Bytes ElementType(const RecordShape& shape) {
    Writer writer;
    writer.ClassArray(0, shape.name, RecordLibraryId, 0);
    const Bytes bytes = writer.Take();
    // Kind, id, array kind, rank and length come before it.
    return Bytes(bytes.begin() + 14, bytes.end());
}

const Images& TheImages() {
    static const Images images{Prefix(schema::LevelData),      Prefix(schema::PlayerData),
                               Declaration(schema::EggData),   Declaration(schema::ItemData),
                               Declaration(schema::LevelInfo), ElementType(schema::EggData),
                               ElementType(schema::ItemData),  ElementType(schema::LevelInfo)};
    return images;
}

// The small reads are forced inline: there are a few hundred of them in a file, and a call each
// would cost more than the read.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> input) : bytes(input) {}

    size_t Remaining() const { return bytes.size() - pos; }
    bool AtEnd() const { return pos == bytes.size(); }

    bool Literal(const Bytes& image) {
        if (Remaining() < image.size() || std::memcmp(bytes.data() + pos, image.data(), image.size()) != 0) {
            return false;
        }
        pos += image.size();
        return true;
    }
    [[gnu::always_inline]] bool Is(uint8_t expected) {
        if (pos < bytes.size() && bytes[pos] == expected) {
            ++pos;
            return true;
        }
        return false;
    }
    bool Kind(RecordKind kind) { return Is(static_cast<uint8_t>(kind)); }
    [[gnu::always_inline]] bool U8(uint8_t& value) {
        if (pos == bytes.size()) {
            return false;
        }
        value = bytes[pos++];
        return true;
    }
    [[gnu::always_inline]] bool Bool(bool& value) {
        uint8_t byte = 0;
        if (!U8(byte)) {
            return false;
        }
        value = byte != 0;
        return true;
    }
    [[gnu::always_inline]] bool I32(int32_t& value) {
        if (Remaining() < 4) {
            return false;
        }
        value = static_cast<int32_t>(static_cast<uint32_t>(bytes[pos]) | static_cast<uint32_t>(bytes[pos + 1]) << 8 |
                                     static_cast<uint32_t>(bytes[pos + 2]) << 16 |
                                     static_cast<uint32_t>(bytes[pos + 3]) << 24);
        pos += 4;
        return true;
    }
    [[gnu::always_inline]] bool I32Is(int32_t expected) {
        int32_t value = 0;
        return I32(value) && value == expected;
    }
    [[gnu::always_inline]] bool Single(float& value) {
        int32_t bits = 0;
        if (!I32(bits)) {
            return false;
        }
        value = std::bit_cast<float>(bits);
        return true;
    }
    // A length-prefixed UTF-8 string, read as the general parser reads it.
    bool String(std::string_view& text) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t byte = 0;
            if (!U8(byte)) {
                return false;
            }
            if (i == 4) {
                if (byte > 0x07) {
                    return false;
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
            return false;
        }
        text = std::string_view(reinterpret_cast<const char*>(bytes.data()) + pos, length);
        if (!IsUtf8(text)) {
            return false;
        }
        pos += length;
        return true;
    }
    const uint8_t* Take(size_t count) {
        const uint8_t* at = bytes.data() + pos;
        pos += count;
        return at;
    }

private:
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

// The positive ids met so far, and the strings among them. A stream with more than fit is left to
// the general parser.
class Ids {
public:
    bool Add(int32_t id, const std::string_view* text = nullptr) {
        if (id <= 0 || count == Capacity || Find(id) != Capacity) {
            return false;
        }
        ids[count] = id;
        isString[count] = text != nullptr;
        texts[count] = text != nullptr ? *text : std::string_view();
        ++count;
        return true;
    }
    // The text of string `id`, if that id is a string met before.
    const std::string_view* Text(int32_t id) const {
        const size_t at = Find(id);
        return at != Capacity && isString[at] ? &texts[at] : nullptr;
    }

private:
    static constexpr size_t Capacity = 48;
    size_t Find(int32_t id) const {
        for (size_t i = 0; i < count; ++i) {
            if (ids[i] == id) {
                return i;
            }
        }
        return Capacity;
    }
    // Only the first `count` entries are ever read.
    std::array<int32_t, Capacity> ids;
    std::array<bool, Capacity> isString;
    std::array<std::string_view, Capacity> texts;
    size_t count = 0;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : in(bytes) {}

    bool Read(LevelData& level) { return in.Literal(TheImages().levelPrefix) && Level(level); }
    bool Read(PlayerData& player) { return in.Literal(TheImages().playerPrefix) && Player(player); }

private:
    bool StringMember(RecordString& out) {
        int32_t id = 0;
        if (in.Kind(RecordKind::ObjectNull)) {
            out.reset();
            return true;
        }
        if (in.Kind(RecordKind::BinaryObjectString)) {
            std::string_view text;
            if (!in.I32(id) || !in.String(text) || !ids.Add(id, &text)) {
                return false;
            }
            out = std::string(text);
            return true;
        }
        if (in.Kind(RecordKind::MemberReference)) {
            const std::string_view* text = in.I32(id) ? ids.Text(id) : nullptr;
            if (text == nullptr) {
                return false;
            }
            out = std::string(*text);
            return true;
        }
        return false;
    }

    bool ArrayReference(int32_t& id) { return in.Kind(RecordKind::MemberReference) && in.I32(id) && ids.Add(id); }

    // The head of the array of structs `id`; gives its length, which the bytes left could hold with
    // at least `elementBytes` for each element.
    bool StructArrayHead(int32_t id, const Bytes& elementType, size_t elementBytes, int32_t& length) {
        if (!in.Kind(RecordKind::BinaryArray) || !in.I32Is(id) || !in.Is(static_cast<uint8_t>(ArrayKind::Single)) ||
            !in.I32Is(1) || !in.I32(length) || length < 0 || !in.Literal(elementType)) {
            return false;
        }
        return static_cast<uint64_t>(length) * elementBytes <= in.Remaining();
    }

    // An element's record: the first a declaration of its class, every later one refers to the first.
    bool ElementHead(const Bytes& declaration, int32_t& first) {
        int32_t id = 0;
        if (first == 0) {
            if (!in.Kind(RecordKind::ClassWithMembersAndTypes) || !in.I32(id) || id >= 0 || !in.Literal(declaration)) {
                return false;
            }
            first = id;
            return true;
        }
        return in.Kind(RecordKind::ClassWithId) && in.I32(id) && id < 0 && in.I32Is(first);
    }

    bool Level(LevelData& level) {
        const Images& images = TheImages();
        if (!ids.Add(1) || !ids.Add(RecordLibraryId)) {
            return false;
        }
        int32_t eggs = 0;
        int32_t items = 0;
        int32_t tiles = 0;
        if (!StringMember(level.author) || !StringMember(level.levelName) || !StringMember(level.fileName) ||
            !in.I32(level.timeLimit) || !in.I32(level.floorMatID) || !in.I32(level.skinID) ||
            !in.I32(level.cameraZoom) || !in.I32(level.camRotation) || !in.I32(level.camNudgeX) ||
            !in.I32(level.camNudgeZ) || !in.I32(level.startRot) || !ArrayReference(eggs) || !ArrayReference(items) ||
            !in.Bool(level.hasSeeds) || !ArrayReference(tiles)) {
            return false;
        }

        // A ClassWithId element: 9 bytes of head, 13 of values.
        int32_t length = 0;
        if (!StructArrayHead(eggs, images.eggElements, 22, length)) {
            return false;
        }
        level.eggData.resize(static_cast<size_t>(length));
        int32_t first = 0;
        for (EggData& egg : level.eggData) {
            if (!ElementHead(images.eggDeclaration, first) || !in.I32(egg.matID) || !in.I32(egg.x) || !in.I32(egg.y) ||
                !in.Bool(egg.active)) {
                return false;
            }
        }

        // 9 bytes of head, two nulls at least, 14 of values.
        if (!StructArrayHead(items, images.itemElements, 25, length)) {
            return false;
        }
        level.itemData.resize(static_cast<size_t>(length));
        first = 0;
        for (ItemData& item : level.itemData) {
            if (!ElementHead(images.itemDeclaration, first) || !StringMember(item.itemName) ||
                !StringMember(item.itemDescription) || !in.I32(item.itemID) || !in.I32(item.x) || !in.I32(item.y) ||
                !in.Bool(item.found) || !in.Bool(item.active)) {
                return false;
            }
        }

        int32_t lengthX = 0;
        int32_t lengthY = 0;
        if (!in.Kind(RecordKind::BinaryArray) || !in.I32Is(tiles) ||
            !in.Is(static_cast<uint8_t>(ArrayKind::Rectangular)) || !in.I32Is(2) || !in.I32(lengthX) ||
            !in.I32(lengthY) || lengthX < 0 || lengthY < 0 || !in.Is(static_cast<uint8_t>(BinaryType::Primitive)) ||
            !in.Is(static_cast<uint8_t>(PrimitiveType::Int32))) {
            return false;
        }
        const uint64_t cells = static_cast<uint64_t>(lengthX) * static_cast<uint64_t>(lengthY);
        if (cells > INT32_MAX || cells * 4 > in.Remaining()) {
            return false;
        }
        level.tileData.lengthX = lengthX;
        level.tileData.lengthY = lengthY;
        level.tileData.cells.resize(static_cast<size_t>(cells));
        const uint8_t* raw = in.Take(static_cast<size_t>(cells) * 4);
        for (int32_t& cell : level.tileData.cells) {
            cell = static_cast<int32_t>(static_cast<uint32_t>(raw[0]) | static_cast<uint32_t>(raw[1]) << 8 |
                                        static_cast<uint32_t>(raw[2]) << 16 | static_cast<uint32_t>(raw[3]) << 24);
            raw += 4;
        }
        return in.Kind(RecordKind::MessageEnd) && in.AtEnd();
    }

    bool Player(PlayerData& player) {
        const Images& images = TheImages();
        if (!ids.Add(1) || !ids.Add(RecordLibraryId)) {
            return false;
        }
        int32_t infos = 0;
        if (!in.I32(player.visualQuality) || !in.Bool(player.muteMusic) || !in.Single(player.speedSliderPosition) ||
            !in.Single(player.volumeSliderPosition) || !in.Bool(player.gameCompleted) || !in.I32(player.levelPack) ||
            !in.I32(player.currentLevel) || !ArrayReference(infos) || !in.Bool(player.flipX)) {
            return false;
        }
        // A ClassWithId element: 9 bytes of head, 14 of values.
        int32_t length = 0;
        if (!StructArrayHead(infos, images.infoElements, 23, length)) {
            return false;
        }
        player.levelInfo.resize(static_cast<size_t>(length));
        int32_t first = 0;
        for (LevelInfo& info : player.levelInfo) {
            if (!ElementHead(images.infoDeclaration, first) || !in.Bool(info.done) || !in.I32(info.tries) ||
                !in.Single(info.percent) || !in.Bool(info.plus) || !in.Single(info.bestTime)) {
                return false;
            }
        }
        return in.Kind(RecordKind::MessageEnd) && in.AtEnd();
    }

    Cursor in;
    Ids ids;
};

}  // namespace

bool ReadCanonical(std::span<const uint8_t> bytes, LevelData& level) {
    return Reader(bytes).Read(level);
}

bool ReadCanonical(std::span<const uint8_t> bytes, PlayerData& player) {
    return Reader(bytes).Read(player);
}

std::optional<AnyRecord> ReadCanonical(std::span<const uint8_t> bytes) {
    const Images& images = TheImages();
    const size_t prefix = std::min(bytes.size(), images.levelPrefix.size());
    if (std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(prefix), images.levelPrefix.begin())) {
        LevelData level = LevelData::Empty();
        if (ReadCanonical(bytes, level)) {
            return AnyRecord(std::move(level));
        }
        return std::nullopt;
    }
    PlayerData player;
    if (ReadCanonical(bytes, player)) {
        return AnyRecord(std::move(player));
    }
    return std::nullopt;
}

}  // namespace nb::nrbf
