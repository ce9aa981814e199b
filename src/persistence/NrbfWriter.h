// The MS-NRBF writer: the records BinaryFormatter emits for our record shapes, with object ids handed
// out the way BinaryFormatter hands them out, so that our files are byte for byte its files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/RecordSchema.h"

namespace nb::nrbf {

// BinaryFormatter's object ids. One counter starts at 1. Asking for the id of an object moves the
// counter on, even when the object already has an id, except when it is the very object asked about
// last. A new object gets the counter's value before the move. A struct has no identity: each element
// gets the negative counter and does not count as "the object asked about last".
// Strings are objects by identity in .NET; ours are values, so equal strings count as one object, as
// the constructors' literal strings are (the compiler makes equal literals one instance).
class ObjectIds {
public:
    struct Id {
        int32_t id;
        bool isNew;
    };
    ObjectIds() = default;
    // The lists hold views into `texts`: a copy would point into the original.
    ObjectIds(const ObjectIds&) = delete;
    ObjectIds& operator=(const ObjectIds&) = delete;
    ObjectIds(ObjectIds&&) = default;
    ObjectIds& operator=(ObjectIds&&) = default;

    // An object that has no id yet and will not be asked about again: the root, an array, a library.
    int32_t Fresh();
    Id String(std::string_view text);
    int32_t Struct();

private:
    int32_t counter = 1;
    enum class Last : uint8_t { Nothing, Other, String };
    Last last = Last::Nothing;
    std::string_view lastText;
    int32_t lastId = 0;
    // A copy of every string given an id, so that the caller's strings may come and go; a deque never
    // moves what it holds, so the views below stay good.
    std::deque<std::string> texts;
    // Few strings in a record: a short list is faster than a hash map and is searched first.
    static constexpr size_t ShortListLimit = 16;
    std::vector<std::pair<std::string_view, int32_t>> shortList;
    std::unordered_map<std::string_view, int32_t> longList;
};

// Writes one stream into a buffer of its own, which Take() hands over.
class Writer {
public:
    explicit Writer(size_t expectedSize = 256) : bytes(expectedSize) {}

    ObjectIds ids;

    void Header(int32_t rootId);
    void Library(int32_t id, std::string_view name);
    // A class record declaring its members and their types; `libraryId` also serves the member types
    // of classes from the same library.
    void ClassWithMembersAndTypes(int32_t id, const RecordShape& shape, int32_t libraryId);
    void ClassWithId(int32_t id, int32_t metadataId);
    // A string member: the string the first time, a reference to it after, or null.
    void StringMember(const std::optional<std::string>& text);
    void MemberReference(int32_t id);
    void Int32(int32_t value);
    void Boolean(bool value);
    void Single(float value);
    // The head of a single-dimension array of class records; the elements follow.
    void ClassArray(int32_t id, std::string_view elementClass, int32_t libraryId, int32_t length);
    // A rectangular rank-2 Int32 array with its values, the second index running fastest.
    void Int32Grid(int32_t id, int32_t lengthX, int32_t lengthY, std::span<const int32_t> cells);
    void MessageEnd();
    // Bytes as they are, for streams that no writer of our records would make (tests).
    void Raw(std::span<const uint8_t> raw);

    // The stream written so far; the writer is empty afterwards.
    std::vector<uint8_t> Take();

private:
    // Room for `count` more bytes. The buffer grows ahead of the writing and is cut to size by Take.
    uint8_t* Room(size_t count) {
        if (bytes.size() - used < count) {
            bytes.resize(std::max(bytes.size() * 2, used + count + 64));
        }
        uint8_t* const at = bytes.data() + used;
        used += count;
        return at;
    }
    void U8(uint8_t value) { *Room(1) = value; }
    void I32(int32_t value);
    void LengthPrefixed(std::string_view text);

    std::vector<uint8_t> bytes;
    size_t used = 0;
};

// `text` with every byte sequence that is not UTF-8 replaced by U+FFFD, as .NET's encoder does.
std::string MendUtf8(std::string_view text);

}  // namespace nb::nrbf
