// The MS-NRBF parser's inner workings, shared by the files that implement it (NrbfReader.cpp: the
// walk over the stream; NrbfParserRecords.cpp: the records). Nothing outside those two includes this.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "persistence/NrbfReader.h"
#include "platform/core/Utf8.h"

namespace nb::nrbf::parsing {

// Turns the bytes of one input span into the tables of a Stream. Run drives it: records are read
// at pos, objects and arrays are appended to out, and records with slots still to fill wait on
// stack until NextSlot has filled them. The byte readers check what is left, advance pos and
// return false once Fail has set error, so a caller passes false straight up. References and the
// libraries of member types are noted while reading and settled by Finish, because what they name
// may come later.
inline constexpr uint32_t NoArray = UINT32_MAX;
// The highest rank .NET allows for an array. The message in BinaryArrayRecord spells out 1 to 32,
// so a change here needs one there.
inline constexpr int32_t MaxRank = 32;
inline constexpr uint64_t MaxElements = INT32_MAX;

inline std::string Quote(std::string_view text) {
    return "`" + std::string(text) + "`";
}

inline std::string KindText(uint8_t kind) {
    return "record kind " + std::to_string(kind) + " (" + std::string(RecordKindName(kind)) + ")";
}

// An id to index table that stays a small vector for the handful of entries a normal stream has, and
// becomes a hash map only when a stream declares many, so that no input makes lookups quadratic.
class IdTable {
public:
    explicit IdTable(std::pmr::memory_resource* memory) : small(memory), large(memory) {}

    // The pointer leads into the table, and a later Set may move or clear the small vector, so it
    // has to be read before the next Set.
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
        // The 25th distinct id passes the limit of 24: the map gets room for 50 entries, takes
        // over the 25 pairs, and the vector is emptied. From then on a non-empty large tells Find
        // and Set where to look, so entries must not be left in both.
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
    std::pmr::vector<std::pair<int32_t, uint32_t>> small;
    std::pmr::unordered_map<int32_t, uint32_t> large;
};

// One open record. target indexes Stream::objects for a class but Stream::arrays for an array, so
// isArray has to be tested before target is used.
struct Frame {
    uint32_t target;  // class frames: the object; array frames: the array
    bool isArray;
    uint32_t next;       // class frames: the next member to fill
    uint64_t remaining;  // array frames: elements still to come
};

// Where a reference value sits, so that it can be resolved once every object is known.
struct RefSite {
    uint32_t array;  // NoArray: in Stream::values
    // For an array this is the position among its stored elements, not the logical element number:
    // a run of nulls is stored as one entry, however many elements it covers.
    uint32_t index;
};

// Serves two lists with different offsets: libraryUses keeps where the id itself stands,
// declaredLibraries where the BinaryLibrary record starts, which is why Finish adds 1 to the
// latter.
struct LibraryUse {
    int32_t libraryId;
    uint32_t offset;
};

// Good for a single Run, since pos, ended and the tables are not reset. The input and the Stream
// must outlive the parser, which keeps a span and a reference. After a failure the Stream is
// partly filled, and ParseStream drops it.
class Parser {
public:
    Parser(std::span<const uint8_t> input, Stream& stream, std::pmr::memory_resource* resource)
        : bytes(input),
          size(input.size()),
          out(stream),
          memory(resource),
          stack(resource),
          layoutById(resource),
          libraries(resource),
          refSites(resource),
          libraryUses(resource),
          declaredLibraries(resource) {}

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
    // Relies on pos not passing size. If it did, the subtraction would wrap to a huge number and
    // the length checks would let reads run past the input.
    size_t Remaining() const { return size - pos; }
    bool Fail(size_t offset, const std::string& message) {
        error = "offset " + std::to_string(offset) + ": " + message;
        return false;
    }
    template <class What>
    bool Need(size_t count, const What& what) {
        if (Remaining() >= count) [[likely]] {
            return true;
        }
        return EndOfFile(what);
    }
    template <class What>
    [[gnu::noinline, gnu::cold]] bool EndOfFile(const What& what) {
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
    // Reads without a check, so Need(count) has to come first, and count may be at most 8. The
    // bytes 01 02 00 00 give 0x01 | 0x02 << 8 = 513.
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
    // pushFrame comes back true when the elements follow as records. The caller must then see that
    // an array frame is opened, as the record reader does not touch the stack.
    bool BinaryArrayRecord(size_t at, uint32_t& object, bool& pushFrame);
    bool PrimitiveArrayRecord(size_t at, uint32_t& object);
    bool SingleArrayRecord(RecordKind kind, size_t at, uint32_t& object, bool& pushFrame);
    bool PrimitiveElements(ArrayData& array, std::string_view what);
    template <class What>
    bool PrimitiveValue(PrimitiveType type, Value& value, const What& what);
    bool RegisterObject(const Object& object, uint32_t& index);
    bool NextSlot();
    // What a slot's value does to the open records: the elements it fills (a run of nulls fills
    // several) and the class or array record it opens.
    struct SlotFill {
        uint64_t filled = 1;
        // At most one of pushClass and pushArray is set. StoreSlot acts on it after storing the
        // value, so the parent's slot is settled before the child becomes the top of the stack.
        std::optional<uint32_t> pushClass;
        std::optional<uint32_t> pushArray;
    };
    bool SlotRecord(const Frame& frame, Value& value, SlotFill& fill);
    bool ReferenceSlot(Value& value);
    bool NullRunSlot(RecordKind kind, size_t at, const Frame& frame, Value& value, SlotFill& fill);
    bool ClassSlot(uint8_t kind, size_t at, Value& value, SlotFill& fill);
    bool ArraySlot(RecordKind kind, size_t at, Value& value, SlotFill& fill);
    bool PrimitiveTypedSlot(size_t at, const Frame& frame, Value& value);
    void StoreSlot(const Value& value, const SlotFill& fill);
    bool InlinePrimitiveMembers(uint32_t object, std::optional<uint32_t>& pushClass);
    bool Finish();

    std::string SlotText(const Frame& frame) const;
    // Opening a class of 3 members adds 3 to pendingSlots, and NextSlot takes off one per slot. A
    // class frame pushed in another way would upset that balance.
    void PushClassFrame(uint32_t object) {
        pendingSlots += out.objects[object].count;
        stack.push_back(Frame{object, false, 0, 0});
    }

    std::span<const uint8_t> bytes;
    size_t size;
    size_t pos = 0;
    Stream& out;
    std::pmr::memory_resource* memory;
    std::pmr::vector<Frame> stack;
    // Member slots of the open class records that are still empty; each needs at least one more byte.
    uint64_t pendingSlots = 0;
    IdTable layoutById;
    IdTable libraries;
    std::pmr::vector<RefSite> refSites;
    std::pmr::vector<LibraryUse> libraryUses;
    std::pmr::vector<LibraryUse> declaredLibraries;
    // Set by the MessageEnd record, which is accepted only while the stack is empty, so the walk
    // cannot end inside an open record.
    bool ended = false;
};

// Reads a length of 7 bits per byte, low bits first, then that many bytes of UTF-8. The bytes ac
// 02 give 0x2c | 2 << 7 = 300. The text is a view into the input, not a copy; a length of 0 gives
// an empty one.
template <class What>
bool Parser::String(std::string_view& text, const What& what) {
    const size_t at = pos;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        uint8_t byte = 0;
        if (!U8(byte, [&] { return "the length of " + Describe(what); })) {
            return false;
        }
        // Four bytes have given 28 bits, so the fifth may add only 3 more, which keeps the length
        // within INT32_MAX. The test also refuses a fifth byte with its continuation bit set.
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
    if (!IsUtf8(text)) {
        return Fail(pos, Describe(what) + " is not valid UTF-8");
    }
    pos += length;
    return true;
}

// Decodes one character to its code point. For e2 82 ac, extra is 2 and the mask is 0x3f >> 2 =
// 0x0f: the first byte gives 2, then 2 << 6 | 0x02 = 0x82, then 0x82 << 6 | 0x2c = 0x20ac.
template <class What>
bool Parser::Utf8Char(uint32_t& codePoint, const What& what) {
    const size_t at = pos;
    uint8_t first = 0;
    if (!U8(first, what)) {
        return false;
    }
    const size_t extra = first < 0x80             ? 0
                         : (first & 0xe0) == 0xc0 ? 1
                         : (first & 0xf0) == 0xe0 ? 2
                         : (first & 0xf8) == 0xf0 ? 3
                                                  : 4;
    // 4 marks a byte that cannot start a character: a continuation byte (80 to bf), or f8 and
    // above.
    if (extra == 4) {
        return Fail(at, Describe(what) + " is not valid UTF-8");
    }
    if (!Need(extra, what)) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()) + at, extra + 1);
    if (!IsUtf8(text)) {
        return Fail(at, Describe(what) + " is not valid UTF-8");
    }
    codePoint = extra == 0 ? first : first & (0x3fu >> extra);
    for (size_t i = 0; i < extra; ++i) {
        codePoint = (codePoint << 6) | (bytes[pos + i] & 0x3fu);
    }
    pos += extra;
    return true;
}

// Reads what follows a binary type: a primitive type byte, a class name, a class name with a
// library id, or nothing. Callers check the byte against LastBinaryType before the cast, so the
// last return, which sets no error, is not reached.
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

}  // namespace nb::nrbf::parsing
