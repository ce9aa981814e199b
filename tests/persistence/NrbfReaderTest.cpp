// The MS-NRBF parser on input from anywhere: small hand-made streams that break one rule each, every
// truncation of real files, and every wrong record kind in every place; each must end in an error
// that names the offset, never a crash, a hang or an allocation the file could not fill.
#include "persistence/NrbfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "InteropCases.h"
#include "persistence/NrbfCanonicalReader.h"
#include "persistence/RecordCodec.h"

namespace nb {
namespace {

// Bytes from hex digits; spaces are for reading only.
Bytes Hex(std::string_view text) {
    // Digits are paired across spaces, so the grouping in the tests has no effect. For "4f" the
    // first digit leaves high at 4, and the second adds the byte 4 * 16 + 15 = 79. The text must
    // have an even number of hex digits; nothing here checks that.
    Bytes bytes;
    // The first digit of a pair while it waits for the second, or -1 when no digit is waiting.
    int high = -1;
    for (const char c : text) {
        if (c == ' ') continue;
        // The cast matters because isdigit and tolower are undefined for negative values, which a
        // plain char can have.
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return bytes;
}

// Takes the left side by value, so a chain such as Header + Library + End extends a copy and
// leaves the constants as they are.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The header every stream starts with (root id 1), and a library with id 2 named "A".
const Bytes Header = Hex("00 01000000 ffffffff 01000000 00000000");
// Seven bytes long, after a header of 17. A record placed straight after the header therefore
// starts at offset 17, and one placed after this library at 24; most offsets in the expected
// messages count from there.
const Bytes Library = Hex("0c 02000000 01 41");
// The MessageEnd record, a single byte. Messages that speak of 1 remaining byte are counting this
// one.
const Bytes End = Hex("0b");

// A class "C" (id 1, library 2) with one member "m" of the given binary type and its extra type bytes.
Bytes OneMemberClass(std::string_view typeAndInfo) {
    // Stops before the member's value, which the caller appends. The part before the type bytes is
    // 13 bytes long, so after Header and Library the binary type is at 24 + 13 = 37 and its extra
    // byte at 38. With one type byte the library id takes 38 to 41, and the value starts at 42.
    return Hex("05 01000000 01 43 01000000 01 6d") + Hex(typeAndInfo) + Hex("02000000");
}

// One stream to be refused. The name is shown when the case fails, and the message is compared in
// full, with its offset.
struct Case {
    std::string name;
    Bytes bytes;
    std::string expected;  // the whole message
};

// Integers are little-endian, so 00100000 is 4096; two such sides give the 16777216 elements of
// the rectangular array. Its values would start at 37, where one byte is left. With three sides of
// 2147483647 the error is at 31, the second length, so the product is checked as it grows and not
// after it has overflowed.
std::vector<Case> BadStreams() {
    // The offset points at the field that is wrong and not always at the start of its record. For
    // a string record at 17 the id is at 18 and the length at 22. The length ffffffff07 gives four
    // groups of seven set bits and then 7 << 28, together 2147483647.
    return {
        {"empty file", {}, "offset 0: expected the SerializedStreamHeader record, found the end of the file"},
        {"not a header first", Hex("05 01000000"),
         "offset 0: expected the SerializedStreamHeader record (kind 0), found record kind 5 "
         "(ClassWithMembersAndTypes)"},
        {"another format version", Hex("00 01000000 ffffffff 02000000 00000000") + End,
         "offset 9: expected format version 1.0, found 2.0"},
        {"root id zero", Hex("00 00000000 ffffffff 01000000 00000000") + End,
         "offset 1: the header names root id 0, expected a positive id"},
        {"no message end", Header + Library,
         "offset 24: expected a record or the MessageEnd record, found the end of the file"},
        {"bytes after the message end", Header + Hex("06 01000000 00") + End + Hex("00"),
         "offset 24: expected the end of the file after the MessageEnd record, found 1 more bytes"},
        {"remoting call", Header + Hex("15"),
         "offset 17: expected an object record, a BinaryLibrary or the MessageEnd, found record kind 21 (MethodCall)"},
        {"unknown record kind", Header + Hex("ff"),
         "offset 17: expected an object record, a BinaryLibrary or the MessageEnd, found record kind 255 (an unknown "
         "record kind)"},
        {"a reference at the top", Header + Hex("09 01000000") + End,
         "offset 17: expected an object record, a BinaryLibrary or the MessageEnd, found record kind 9 "
         "(MemberReference)"},
        {"root id names nothing", Header + Hex("06 05000000 00") + End,
         "offset 1: the header names root id 1, which no object in the stream has"},
        // Lengths claiming more than the file holds.
        {"string longer than the file", Header + Hex("06 01000000 ffffffff 07") + End,
         "offset 22: a string claims 2147483647 bytes, more than the remaining 1"},
        {"string length of six bytes", Header + Hex("06 01000000 ffffffffff01") + End,
         "offset 22: the length of a string is not a valid 7-bit encoded length"},
        {"primitive array longer than the file", Header + Hex("0f 01000000 ffffff7f 08") + End,
         "offset 27: the ArraySinglePrimitive record claims 2147483647 elements of Int32, more than the remaining 1 "
         "bytes hold"},
        {"rectangular array longer than the file",
         Header + Hex("07 01000000 02 02000000 00100000 00100000 00 08") + End,
         "offset 37: the BinaryArray record claims 16777216 elements of Int32, more than the remaining 1 bytes hold"},
        {"lengths whose product overflows",
         Header + Hex("07 01000000 02 03000000 ffffff7f ffffff7f ffffff7f 00 08") + End,
         "offset 31: the array claims more than 2147483647 elements"},
        {"more members than the file could declare", Header + Library + Hex("05 01000000 01 43 ffffff7f") + End,
         "offset 31: class C claims 2147483647 members, more than the remaining 1 bytes could declare"},
        {"object array longer than the file", Header + Hex("10 01000000 ffffff7f 0a 0a") + End,
         "offset 28: expected a value for element 2 of an array, found record kind 11 (MessageEnd)"},
        {"null run longer than the array", Header + Hex("10 01000000 02000000 0d 03") + End,
         "offset 27: a run of 3 nulls at element 0 of an array, where 2 elements remain"},
        {"null run of zero", Header + Hex("10 01000000 02000000 0e 00000000") + End,
         "offset 27: a run of 0 nulls at element 0 of an array, where 2 elements remain"},
        {"negative length", Header + Hex("10 01000000 ffffffff") + End,
         "offset 22: the length of an ArraySingleObject record is -1, expected zero or more"},
        // Ids.
        {"duplicate object ids", Header + Hex("11 01000000 02000000 06 03000000 01 61 06 03000000 01 62") + End,
         "offset 34: object id 3 is used again (first at offset 26)"},
        {"object id zero", Header + Hex("06 00000000 00") + End, "offset 18: object id 0 is not allowed"},
        {"duplicate library ids", Header + Library + Library + End, "offset 25: library id 2 is declared twice"},
        {"library id of an object", Header + Hex("0c 01000000 01 41 06 01000000 00") + End,
         "offset 18: library id 1 is also the id of the object at offset 24"},
        {"reference that never resolves", Header + Hex("11 01000000 01000000 09 63000000") + End,
         "offset 26: MemberReference to id 99, which no object in the stream has"},
        {"reference to a struct id", Header + Hex("11 01000000 01000000 09 f7ffffff") + End,
         "offset 26: MemberReference to id -9, expected a positive id"},
        {"class with id before any class", Header + Hex("01 01000000 05000000") + End,
         "offset 22: ClassWithId record refers to id 5, which is not a class record seen before it"},
        {"class with id naming a string",
         Header + Hex("11 01000000 02000000 06 03000000 00 01 04000000 03000000") + End,
         "offset 37: ClassWithId record refers to id 3, which is not a class record seen before it"},
        {"class naming an undeclared library", Header + OneMemberClass("00 08") + Hex("00000000") + End,
         "offset 32: class C names library id 2, which no BinaryLibrary record before it declares"},
        {"member type naming an undeclared library",
         Header + Library + Hex("05 01000000 01 43 01000000 01 6d 04 01 44 07000000 02000000 0a") + End,
         "offset 40: library id 7 is not declared in the stream"},
        // Type bytes.
        {"binary type out of range", Header + Library + OneMemberClass("08") + End,
         "offset 37: the binary type of member `m` of class C is 8, expected 0 to 7"},
        {"primitive type 4", Header + Library + OneMemberClass("00 04") + End,
         "offset 38: the primitive type of member `m` of class C is 4, expected 1 to 16 other than 4"},
        {"primitive type String", Header + Library + OneMemberClass("00 12") + End,
         "offset 38: the primitive type of member `m` of class C is 18, expected 1 to 16 other than 4"},
        {"member declared twice",
         Header + Library + Hex("05 01000000 01 43 02000000 01 6d 01 6d 00 00 08 08 02000000 00000000 00000000") + End,
         "offset 24: class C declares member `m` twice"},
        {"array kind out of range", Header + Hex("07 01000000 06 01000000 00000000 00 08") + End,
         "offset 22: array kind 6, expected 0 to 5"},
        {"single array of rank 2", Header + Hex("07 01000000 00 02000000 00000000 00000000 00 08") + End,
         "offset 23: a single array of rank 2, expected rank 1"},
        {"rectangular array of rank 0", Header + Hex("07 01000000 02 00000000 00 08") + End,
         "offset 23: array rank 0, expected 1 to 32"},
        {"a member value of the wrong kind", Header + Library + OneMemberClass("01") + Hex("0b"),
         "offset 42: expected a value for member `m` of class C, found record kind 11 (MessageEnd)"},
        {"a null run for a member", Header + Library + OneMemberClass("01") + Hex("0d 01") + End,
         "offset 42: expected a value for member `m` of class C, found record kind 13 (ObjectNullMultiple256)"},
        {"members that need more bytes than are left", Header + Library + OneMemberClass("00 08"),
         "offset 24: the members of class C need more bytes than the file has left"},
        // Text.
        {"UTF-8 sequence cut short", Header + Hex("06 01000000 02 c3") + End, "offset 23: a string is not valid UTF-8"},
        {"overlong UTF-8", Header + Hex("06 01000000 02 c080") + End, "offset 23: a string is not valid UTF-8"},
        {"UTF-16 surrogate in UTF-8", Header + Hex("06 01000000 03 eda080") + End,
         "offset 23: a string is not valid UTF-8"},
        {"code point above U+10FFFF", Header + Hex("06 01000000 04 f4908080") + End,
         "offset 23: a string is not valid UTF-8"},
        {"stray continuation byte", Header + Hex("06 01000000 03 61 80 62") + End,
         "offset 23: a string is not valid UTF-8"},
        {"class name not UTF-8", Header + Library + Hex("05 01000000 01 ff 00000000 02000000") + End,
         "offset 30: the class name of a ClassWithMembersAndTypes record is not valid UTF-8"},
        {"member name not UTF-8",
         Header + Library + Hex("05 01000000 01 43 01000000 01 fe 00 08 02000000 00000000") + End,
         "offset 36: the name of member 0 of class C is not valid UTF-8"},
        {"library name not UTF-8", Header + Hex("0c 02000000 01 c1") + End,
         "offset 23: the library name is not valid UTF-8"},
    };
}

// The messages are compared as a whole, so a change of wording in the parser has to be made in the
// table too. The first stream that is accepted ends the test, since there would be no error
// message to compare.
TEST(NrbfReaderTest, RefusesStreamsThatBreakARule) {
    for (const Case& c : BadStreams()) {
        SCOPED_TRACE(c.name);
        const Result<nrbf::Stream> parsed = nrbf::ParseStream(c.bytes);
        ASSERT_FALSE(parsed.Ok());
        EXPECT_EQ(parsed.ErrorMessage(), c.expected);
    }
}

TEST(NrbfReaderTest, AcceptsTheRecordKindsOurShapesMayUse) {
    // An object array holding a string, a reference back to it, a null, a run of nulls in both forms,
    // a library record between values, and a primitive array; then a class that reuses a layout.
    const Bytes bytes = Header + Library +
                        Hex("10 01000000 08000000 06 03000000 01 61 09 03000000 0a 0d 02 0c 04000000 01 42 0e 02000000 "
                            "0f 05000000 01000000 08 2a000000") +
                        Hex("05 06000000 01 43 01000000 01 6d 00 08 02000000 07000000 01 07000000 06000000 08000000") +
                        End;
    const Result<nrbf::Stream> parsed = nrbf::ParseStream(bytes);
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    const nrbf::Stream& stream = parsed.Value();
    // The stream holds objects in one table and the details of arrays in another: root is an index
    // into objects, and the object's own index leads on into arrays.
    const nrbf::Object& root = stream.objects[stream.root];
    ASSERT_EQ(root.kind, nrbf::ObjectKind::Array);
    const auto& elements = stream.arrays[root.index].elements;
    // The array declares 8 slots but has 6 entries: string, reference, null, a run of 2, another
    // run of 2, and an array fill 1 + 1 + 1 + 2 + 2 + 1. The library record between the runs takes
    // no slot.
    ASSERT_EQ(elements.size(), 6u);
    // A string written in place is reached through Target just like one that is referred to, so
    // both lead to the same object.
    EXPECT_EQ(stream.Text(stream.objects[elements[0].Target()]), "a");
    EXPECT_EQ(elements[1].kind, nrbf::ValueKind::Reference);
    EXPECT_EQ(elements[1].Target(), elements[0].Target());
    EXPECT_EQ(elements[2].kind, nrbf::ValueKind::Null);
    EXPECT_EQ(elements[3].kind, nrbf::ValueKind::NullRun);
    // For a run, data is the number of nulls. The short form counts in one byte and the long form
    // in four, and both end up alike.
    EXPECT_EQ(elements[3].data, 2u);
    EXPECT_EQ(elements[4].data, 2u);
    // Raw gives the elements' bytes as they are in the file, without the array's header: one Int32
    // of 42, lowest byte first.
    const auto raw = stream.Raw(stream.arrays[stream.objects[elements[5].Target()].index]);
    EXPECT_EQ(Bytes(raw.begin(), raw.end()), Hex("2a000000"));
    // Find turns an id of the file into an index into objects, which is another number. Object 7
    // has no layout of its own; its record names class 6, so the name "C" comes from there and
    // only the value 8 is its own.
    const nrbf::Object& reused = stream.objects[*stream.Find(7)];
    EXPECT_EQ(stream.Layout(reused).name, "C");
    EXPECT_EQ(stream.Members(reused)[0].data, 8u);
}

TEST(NrbfReaderTest, AHugeRunOfNullsCostsNothing) {
    // Two billion elements in fifteen bytes: kept as one run, never spread out.
    const Result<nrbf::Stream> parsed = nrbf::ParseStream(Header + Hex("10 01000000 ffffff7f 0e ffffff7f") + End);
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    // The length of the run is kept as a number within that entry, so memory follows the records
    // in the file and not the length they claim.
    EXPECT_EQ(parsed->arrays[0].elements.size(), 1u);
}

TEST(NrbfReaderTest, ReferencesInCirclesAreParsedWithoutBeingFollowed) {
    // An array holding itself and a second array that holds the first: legal, and never walked.
    const Bytes bytes =
        Header + Hex("10 01000000 02000000 09 01000000 09 03000000 10 03000000 01000000 09 01000000") + End;
    // Parsing only has to find that ids 1 and 3 exist. Array 1 names array 3 before it has
    // appeared, so references can be checked only once the records have been read.
    const Result<nrbf::Stream> parsed = nrbf::ParseStream(bytes);
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    const Result<AnyRecord> record = ReadAnyRecord(bytes);
    ASSERT_FALSE(record.Ok());
    // The refusal comes from the type of the root, an array, so the circle is not entered at this
    // stage either.
    EXPECT_EQ(
        record.ErrorMessage(),
        "offset 17: expected the root to be a LevelData or PlayerData record, found a record that is not a class");
}

// Real files for the tests that damage them: two levels, one of them with repeated strings, and a
// save, so both record types are covered. The names must match those in InteropCases, as a name
// that matches no case adds no file.
std::vector<Bytes> ValidFiles() {
    std::vector<Bytes> files;
    for (const InteropCase& c : InteropCases()) {
        if (c.name == "level-blank" || c.name == "level-shared-string" || c.name == "save-progress") {
            // The variant decides which writer is called, as each of them takes its own record
            // type.
            files.push_back(std::holds_alternative<LevelData>(c.record)
                                ? WriteLevelData(std::get<LevelData>(c.record))
                                : WritePlayerData(std::get<PlayerData>(c.record)));
        }
    }
    return files;
}

TEST(NrbfReaderTest, EveryTruncationIsAnError) {
    for (const Bytes& file : ValidFiles()) {
        // The whole file has to be readable first; otherwise the cuts could fail for a reason that
        // has nothing to do with their length.
        ASSERT_TRUE(ReadAnyRecord(file).Ok());
        // Runs from the empty file to one byte short of the whole, so the last cut lacks nothing
        // but the message end.
        for (size_t length = 0; length < file.size(); ++length) {
            const Result<AnyRecord> read = ReadAnyRecord(std::span(file).first(length));
            ASSERT_FALSE(read.Ok()) << "cut at " << length;
            // The general parser is called by itself too, so that it can't rely on what the other
            // entry point refuses.
            ASSERT_FALSE(ReadAnyRecordGeneral(std::span(file).first(length)).Ok()) << "cut at " << length;
            // The error lies within the bytes that are there.
            const std::string& message = read.ErrorMessage();
            ASSERT_TRUE(message.starts_with("offset ")) << message;
            // Seven is the length of "offset ", and stoul stops at the colon after the digits. An
            // offset equal to the length is allowed, as it means the end of the data; for the
            // empty cut it has to be 0.
            EXPECT_LE(std::stoul(message.substr(7)), length) << message;
        }
    }
}

// Every place where a record starts in `file`: the object records, the references, the nulls and the
// libraries, found by parsing it, plus the message end.
std::vector<size_t> RecordStarts(const Bytes& file) {
    // The file must be a valid one, since the result is used without a check.
    const Result<nrbf::Stream> parsed = nrbf::ParseStream(file);
    // Three places known without parsing: the header at 0, the first record after its 17 bytes,
    // and the message end in the last byte.
    std::vector<size_t> starts{0, 17, file.size() - 1};
    for (const nrbf::Object& object : parsed->objects) starts.push_back(object.offset);
    for (const nrbf::Value& value : parsed->values) {
        // These two kinds have a record of their own in the file, with a kind byte in front. A
        // primitive member is stored bare, so changing its first byte would give another number
        // and not another record kind.
        if (value.kind == nrbf::ValueKind::Reference || value.kind == nrbf::ValueKind::Null)
            starts.push_back(value.offset);
    }
    std::sort(starts.begin(), starts.end());
    // unique removes only neighbours that are equal, hence the sort before it. A start may be
    // found twice, as with an object at offset 17.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

TEST(NrbfReaderTest, AWrongRecordKindInAnyPlaceIsAnError) {
    for (const Bytes& file : ValidFiles()) {
        for (const size_t start : RecordStarts(file)) {
            for (int kind = 0; kind < 256; ++kind) {
                // The byte's own value would leave the file valid, which leaves 255 wrong kinds
                // for each start.
                if (kind == file[start]) continue;
                // A new copy for each kind keeps the damage to one byte.
                Bytes changed = file;
                changed[start] = static_cast<uint8_t>(kind);
                // Both entry points must refuse the change. EXPECT lets the loop go on, so one run
                // shows all the kinds and places that get through.
                EXPECT_FALSE(ReadAnyRecord(changed).Ok()) << "kind " << kind << " at offset " << start;
                EXPECT_FALSE(ReadAnyRecordGeneral(changed).Ok()) << "kind " << kind << " at offset " << start;
            }
        }
    }
}

// The one-pass reader of BinaryFormatter's layout must never accept what the general parser refuses,
// nor read anything to other values: for every single-byte change of a valid file, it either gives
// up or gives the general parser's record.
TEST(NrbfReaderTest, OnePassReaderAgreesWithTheParserOnEveryChangedByte) {
    for (const Bytes& file : ValidFiles()) {
        for (size_t at = 0; at < file.size(); ++at) {
            // The masks flip the lowest bit, the highest bit and all eight: 06 becomes 07, 86 and
            // f9. None of them is zero, so the byte does change.
            for (const uint8_t change : {0x01, 0x80, 0xff}) {
                Bytes changed = file;
                changed[at] ^= change;
                const std::optional<AnyRecord> quick = nrbf::ReadCanonical(changed);
                // Giving up is a correct answer to any input. Only a record that the one-pass
                // reader does return has to be checked.
                if (!quick) continue;
                const Result<AnyRecord> general = ReadAnyRecordGeneral(changed);
                // A changed byte can still make a valid file, for instance within a number, so
                // success is no error in itself. What counts is that the general parser accepts
                // the same bytes.
                ASSERT_TRUE(general.Ok()) << "byte " << at << " ^ " << int(change) << ": " << general.ErrorMessage();
                // Floats are compared by their bits here, so a change that turns one into a NaN
                // still compares equal when both readers return the same NaN. The cast to int
                // makes the mask print as a number and not as a character.
                ASSERT_EQ(FirstDifference(general.Value(), *quick), "") << "byte " << at << " ^ " << int(change);
            }
        }
    }
}

}  // namespace
}  // namespace nb
