// Mapping streams onto our records: members found by name in any order, extras ignored, missing or
// mistyped members and values of the wrong kind refused with the offset and what was expected.
#include "persistence/RecordCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "persistence/NrbfWriter.h"
#include "persistence/RecordSchema.h"

namespace nb {
namespace {

using nrbf::BinaryType;
using nrbf::MemberShape;
using nrbf::PrimitiveType;
using nrbf::Writer;

// Builds level streams record by record, changes a declaration or a value, and checks what the
// reader makes of them; the last tests round-trip records through WriteLevelData instead.
// LevelStream does the building: it takes a member list from OurMembers, With or Without, lets an
// At hook replace one member's value, and lets a tail append the records that hook refers to. The
// first test ties this builder to the real writer byte for byte, so a failure elsewhere points at
// what that case changed. Refusal cases compare whole messages, offsets included, so a change in
// the stream's layout moves their numbers.
void Raw(Writer& w, std::initializer_list<uint8_t> bytes) {
    w.Raw(std::span(bytes.begin(), bytes.size()));
}

// A member's value written by a case instead of the blank level's; true when it wrote one.
using CustomValue = std::function<bool(std::string_view member, Writer& writer)>;
// Records a case adds after the arrays, before the end.
using Tail = std::function<void(Writer& writer)>;

// A LevelData stream declaring `members` (names and types as given, in that order) with the blank
// level's values, each written as its declared type says; the arrays follow the root as
// BinaryFormatter writes them. Members the blank level lacks get 0 or null.
Bytes LevelStream(const std::vector<MemberShape>& members, const CustomValue& custom = {}, const Tail& tail = {}) {
    const LevelData blank;
    // One number per member, whatever type the case declares for it. hasSeeds is kept as 1 or 0 so
    // it can go out as a Boolean or, in the case that mistypes it, as an Int32.
    const std::map<std::string_view, int32_t> ints{
        {"timeLimit", blank.timeLimit},   {"floorMatID", blank.floorMatID},   {"skinID", blank.skinID},
        {"cameraZoom", blank.cameraZoom}, {"camRotation", blank.camRotation}, {"camNudgeX", blank.camNudgeX},
        {"camNudgeZ", blank.camNudgeZ},   {"startRot", blank.startRot},       {"hasSeeds", blank.hasSeeds ? 1 : 0}};
    const std::map<std::string_view, RecordString> strings{
        {"author", blank.author}, {"levelName", blank.levelName}, {"fileName", blank.fileName}};
    Writer w;
    // Ids are handed out in the order they are asked for: the root takes 1 and the library 2,
    // which is why the cases below can name 1 and 2 outright.
    const int32_t root = w.ids.Fresh();
    w.Header(root);
    const int32_t library = w.ids.Fresh();
    w.Library(library, RecordLibraryName);
    const nrbf::RecordShape shape{"LevelData", members};
    w.ClassWithMembersAndTypes(root, shape, library);
    std::vector<std::pair<std::string_view, int32_t>> arrays;
    for (const MemberShape& member : members) {
        // For an array member, a hook that writes the value also means that no id is reserved and
        // no array record follows. A hook that refers to id 40 therefore needs a tail that writes
        // array 40.
        if (custom && custom(member.name, w)) continue;
        if (member.name == "eggData" || member.name == "itemData" || member.name == "tileData") {
            // The root refers to the array before its record is written, so the id is taken here
            // and kept for the loop below, which writes the arrays in this same order.
            arrays.emplace_back(member.name, w.ids.Fresh());
            w.MemberReference(arrays.back().second);
            continue;
        }
        // A name missing from `ints` counts as 0, so extraNumber, declared Single, goes out as
        // 0.0.
        const int32_t number = ints.contains(member.name) ? ints.at(member.name) : 0;
        if (member.binaryType == BinaryType::Primitive && member.primitive == PrimitiveType::Int32) {
            w.Int32(number);
        } else if (member.binaryType == BinaryType::Primitive && member.primitive == PrimitiveType::Single) {
            w.Single(static_cast<float>(number));
        } else if (member.binaryType == BinaryType::Primitive && member.primitive == PrimitiveType::Boolean) {
            w.Boolean(number != 0);
        } else {
            // Whatever is not an Int32, Single or Boolean lands here, including a member declared
            // Object. A name without a string is written as null.
            w.StringMember(strings.contains(member.name) ? strings.at(member.name) : std::nullopt);
        }
    }
    // The record is chosen by the member's name, not its declared type, so a misdeclared array
    // still gets a well-formed record and its declaration is the one thing wrong.
    for (const auto& [name, id] : arrays) {
        if (name == "tileData") {
            w.Int32Grid(id, 10, 10, blank.tileData.cells);
        } else if (name == "eggData") {
            // The length is written ahead of the elements and must equal the number of eggs the
            // loop writes, or the reader would take the wrong records as elements.
            w.ClassArray(id, "EggData", library, 4);
            int32_t first = 0;
            for (const EggData& egg : blank.eggData) {
                const int32_t element = w.ids.Struct();
                // While `first` is 0 no element has been written. The first one carries the
                // class's member names and types; later ones give their own id and that of the
                // first, whose layout they share.
                first == 0 ? w.ClassWithMembersAndTypes(element, nrbf::schema::EggData, library)
                           : w.ClassWithId(element, first);
                if (first == 0) first = element;
                w.Int32(egg.matID);
                w.Int32(egg.x);
                w.Int32(egg.y);
                w.Boolean(egg.active);
            }
        } else {
            w.ClassArray(id, "ItemData", library, 4);
            int32_t first = 0;
            for (const ItemData& item : blank.itemData) {
                const int32_t element = w.ids.Struct();
                first == 0 ? w.ClassWithMembersAndTypes(element, nrbf::schema::ItemData, library)
                           : w.ClassWithId(element, first);
                if (first == 0) first = element;
                w.StringMember(item.itemName);
                w.StringMember(item.itemDescription);
                w.Int32(item.itemID);
                w.Int32(item.x);
                w.Int32(item.y);
                w.Boolean(item.found);
                w.Boolean(item.active);
            }
        }
    }
    // The tail's offset depends on what the hook left out. Without the grid it starts at 785.
    // Leaving out the eggs instead drops their 152 bytes and brings in the grid's 420, so it
    // starts at 785 - 152 + 420 = 1053.
    if (tail) tail(w);
    w.MessageEnd();
    return w.Take();
}

std::vector<MemberShape> OurMembers() {
    return {nrbf::schema::LevelDataMembers.begin(), nrbf::schema::LevelDataMembers.end()};
}

std::vector<MemberShape> With(std::string_view name, MemberShape replacement) {
    std::vector<MemberShape> members = OurMembers();
    // A name that matches nothing leaves the list as it was. The stream then reads without error,
    // so a misspelt name shows up as a case that is not refused.
    for (MemberShape& member : members) {
        if (member.name == name) member = replacement;
    }
    return members;
}

std::vector<MemberShape> Without(std::string_view name) {
    std::vector<MemberShape> members = OurMembers();
    std::erase_if(members, [&](const MemberShape& member) { return member.name == name; });
    return members;
}

// Writes `write` in place of member `name`.
CustomValue At(std::string_view name, std::function<void(Writer&)> write) {
    // The name is copied into the closure because the hook is called later, when the text behind
    // the view might be gone.
    return [name = std::string(name), write](std::string_view member, Writer& w) {
        if (member != name) return false;
        write(w);
        return true;
    };
}

TEST(RecordCodecTest, BuilderInOurOrderIsTheWritersStream) {
    EXPECT_EQ(LevelStream(OurMembers()), WriteLevelData(LevelData()));
}

TEST(RecordCodecTest, MembersAreMatchedByNameInAnyOrderAndExtrasIgnored) {
    std::vector<MemberShape> members = OurMembers();
    // Reversing the members also changes the order of the ids and of the arrays after the root, so
    // the reader can rely on neither.
    std::reverse(members.begin(), members.end());
    members.insert(members.begin() + 3, MemberShape{"extraNumber", BinaryType::Primitive, PrimitiveType::Single});
    members.push_back(MemberShape{"extraText", BinaryType::String});
    const Result<LevelData> read = ReadLevelData(
        LevelStream(members, At("extraText", [](Writer& w) { w.StringMember(std::string("not ours")); })));
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    EXPECT_EQ(read.Value(), LevelData());
}

TEST(RecordCodecTest, LibraryRecordsMayStandBetweenValues) {
    // The library record stands where levelName's value is due, so the reader has to take it in
    // and go on to the string. "New Level" is the blank level's own name, which lets the result
    // equal LevelData().
    const Bytes bytes = LevelStream(OurMembers(), At("levelName", [](Writer& w) {
                                        w.Library(50, "Somewhere, Version=1.0.0.0");
                                        w.StringMember(std::string("New Level"));
                                    }));
    const Result<LevelData> read = ReadLevelData(bytes);
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    EXPECT_EQ(read.Value(), LevelData());
}

struct BadLevel {
    std::string name;
    Bytes bytes;
    std::string expected;  // the whole message
};

// A wrong declaration is reported at the root's record, which starts at 87, after the header and
// the library. A wrong value is reported at the record found; for a reference that is the record
// it points to, not the reference. In the fileName case id 6 is the item array: author and
// levelName take 3 and 4, the replaced fileName takes none, and the eggs take 5.
std::vector<BadLevel> BadLevels() {
    // The member keeps its name and changes type alone; under another name it would be reported as
    // missing.
    const auto single = [](std::string_view name) {
        return MemberShape{name, BinaryType::Primitive, PrimitiveType::Single};
    };
    return {
        {"a needed member missing", LevelStream(Without("tileData")),
         "offset 87: class LevelData lacks member `tileData`"},
        {"an Int32 member declared Single", LevelStream(With("timeLimit", single("timeLimit"))),
         "offset 87: member `timeLimit` of class LevelData: expected Int32, found Single"},
        {"a Boolean member declared Int32",
         LevelStream(With("hasSeeds", MemberShape{"hasSeeds", BinaryType::Primitive, PrimitiveType::Int32})),
         "offset 87: member `hasSeeds` of class LevelData: expected Boolean, found Int32"},
        {"a string member declared Object", LevelStream(With("author", MemberShape{"author", BinaryType::Object})),
         "offset 87: member `author` of class LevelData: expected String, found Object"},
        {"an array of another class",
         LevelStream(With("eggData", MemberShape{"eggData", BinaryType::Class, {}, "Egg[]"})),
         "offset 87: member `eggData` of class LevelData: expected class `EggData[]`, found class `Egg[]`"},
        {"the grid declared as a one-dimension array",
         LevelStream(With("tileData", MemberShape{"tileData", BinaryType::PrimitiveArray, PrimitiveType::Int32})),
         "offset 87: member `tileData` of class LevelData: expected system class `System.Int32[,]`, found an array of "
         "Int32"},
        {"the grid an ArraySingleObject",
         LevelStream(OurMembers(), At("tileData", [](Writer& w) { w.MemberReference(40); }),
                     [](Writer& w) {
                         // The id matches the reference to 40 and the array is empty, so the
                         // refusal can only be about the kind of record.
                         Raw(w, {16, 40, 0, 0, 0, 0, 0, 0, 0});
                     }),
         "offset 785: member `tileData` of class LevelData: expected a rank-2 Int32 array, found ArraySingleObject"},
        {"the grid of rank 1",
         LevelStream(OurMembers(), At("tileData", [](Writer& w) { w.MemberReference(40); }),
                     [](Writer& w) { Raw(w, {7, 40, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 8, 3, 0, 0, 0}); }),
         "offset 785: member `tileData` of class LevelData: expected a rank-2 Int32 array, found a single BinaryArray "
         "of "
         "rank 1 of Int32"},
        {"an array member that is null", LevelStream(OurMembers(), At("itemData", [](Writer& w) { Raw(w, {10}); })),
         "offset 399: member `itemData` of class LevelData: expected a single-dimension array of ItemData, found "
         "ObjectNull"},
        {"a string member that refers to an array",
         LevelStream(OurMembers(), At("fileName", [](Writer& w) { w.MemberReference(6); })),
         "offset 553: member `fileName` of class LevelData: expected a string or null, found a single BinaryArray of "
         "rank 1 "
         "of class `ItemData`"},
        {"an array member that refers to the root itself",
         LevelStream(OurMembers(), At("eggData", [](Writer& w) { w.MemberReference(1); })),
         "offset 87: member `eggData` of class LevelData: expected a single-dimension array of EggData, found "
         "ClassWithMembersAndTypes of class `LevelData`"},
        {"an array that holds itself",
         LevelStream(OurMembers(), At("eggData", [](Writer& w) { w.MemberReference(40); }),
                     [](Writer& w) {
                         // The single element refers back to array 40. The refusal has to come
                         // from the array's own kind, before its elements are followed.
                         Raw(w, {16, 40, 0, 0, 0, 1, 0, 0, 0});
                         w.MemberReference(40);
                     }),
         "offset 1053: member `eggData` of class LevelData: expected a single-dimension array of EggData, found "
         "ArraySingleObject"},
        {"a struct element that is null",
         LevelStream(OurMembers(), At("eggData", [](Writer& w) { w.MemberReference(40); }),
                     [](Writer& w) {
                         // The array record up to its first element takes 27 bytes, so element 0
                         // starts at 1053 + 27 = 1080, the offset the struct element cases expect.
                         w.ClassArray(40, "EggData", 2, 3);
                         // One record stands for three nulls and fills the whole array; the
                         // message names element 0, where the run begins.
                         Raw(w, {13, 3});
                     }),
         "offset 1080: element 0 of member `eggData` of class LevelData: expected an EggData record, found a run of "
         "nulls"},
        {"a struct element of another class",
         LevelStream(OurMembers(), At("eggData", [](Writer& w) { w.MemberReference(40); }),
                     [](Writer& w) {
                         w.ClassArray(40, "EggData", 2, 1);
                         w.ClassWithMembersAndTypes(-50, nrbf::schema::LevelInfo, 2);
                         // The values of LevelInfo are written in full, so the record is complete
                         // and just its class is wrong.
                         w.Boolean(true);
                         w.Int32(1);
                         w.Single(2);
                         w.Boolean(true);
                         w.Single(3);
                     }),
         "offset 1080: element 0 of member `eggData` of class LevelData: expected an EggData record, found "
         "ClassWithMembersAndTypes of class `LevelInfo`"},
        {"a struct element lacking a member",
         LevelStream(OurMembers(), At("eggData", [](Writer& w) { w.MemberReference(40); }),
                     [](Writer& w) {
                         // Both members present have the right type, so the refusal is for the
                         // absent matID.
                         static constexpr std::array<MemberShape, 2> Members{
                             {{"x", BinaryType::Primitive, PrimitiveType::Int32},
                              {"y", BinaryType::Primitive, PrimitiveType::Int32}}};
                         w.ClassArray(40, "EggData", 2, 1);
                         w.ClassWithMembersAndTypes(-50, nrbf::RecordShape{"EggData", Members}, 2);
                         w.Int32(1);
                         w.Int32(2);
                     }),
         "offset 1080: class EggData lacks member `matID` (element 0 of `eggData`)"},
    };
}

TEST(RecordCodecTest, RefusesMembersAndValuesOfTheWrongShape) {
    for (const BadLevel& c : BadLevels()) {
        SCOPED_TRACE(c.name);
        const Result<LevelData> read = ReadLevelData(c.bytes);
        // An accepted level has no message to compare, so the test stops here; a wrong message
        // lets the remaining cases run.
        ASSERT_FALSE(read.Ok());
        EXPECT_EQ(read.ErrorMessage(), c.expected);
    }
}

TEST(RecordCodecTest, AnyRecordNamesTheRootClassItFound) {
    Bytes bytes = WriteLevelData(LevelData());
    // The root's class name "LevelData" becomes "LevelDatum".
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin("LevelData"), std::end("LevelData") - 1);
    ASSERT_NE(at, bytes.end());
    // Nine characters replace nine, so the string's length prefix and the offsets after it still
    // hold.
    std::copy_n("LevelDatu", 9, at);
    const Result<AnyRecord> read = ReadAnyRecord(bytes);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.ErrorMessage(),
              "offset 87: expected the root to be a LevelData or PlayerData record, found class `LevelDatu`");
}

TEST(RecordCodecTest, EqualStringsAreWrittenOnceAndReferredTo) {
    LevelData level;
    level.fileName = level.author;  // "Brindel" twice, another string between
    const Bytes bytes = WriteLevelData(level);
    // author: string 3; levelName: string 4; fileName: a reference to 3.
    const Bytes expectedTail{6, 4, 0, 0, 0, 9, 'N', 'e', 'w', ' ', 'L', 'e', 'v', 'e', 'l', 9, 3, 0, 0, 0};
    // The bytes are searched for, not compared with the stream's end, because the array records
    // follow the root's values.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), expectedTail.begin(), expectedTail.end()), bytes.end());
    const Result<LevelData> read = ReadLevelData(bytes);
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    EXPECT_EQ(read.Value(), level);
}

TEST(RecordCodecTest, TextThatIsNotUtf8IsWrittenMendedSoTheFileStaysReadable) {
    LevelData level;
    // C3 opens a two-byte sequence that the space does not continue, and FF never occurs in UTF-8.
    // Each becomes U+FFFD (EF BF BD), the space survives, and the valid three-byte character at
    // the end is kept.
    level.author = std::string("Bad \xC3 byte \xFF, fine \xE2\x9C\x93");
    const Result<LevelData> read = ReadLevelData(WriteLevelData(level));
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    EXPECT_EQ(read.Value().author, "Bad \xEF\xBF\xBD byte \xEF\xBF\xBD, fine \xE2\x9C\x93");
}

TEST(RecordCodecTest, GridCellsTheGridDoesNotHoldAreWrittenAsZero) {
    LevelData level;
    level.tileData.cells.resize(10);  // lengths still say 10 x 10
    const Result<LevelData> read = ReadLevelData(WriteLevelData(level));
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    // All 100 cells must be back before At is used. Cell (0, 0) is among the ten kept; (5, 5) has
    // index 55, past them, and reads 0.
    ASSERT_EQ(read.Value().tileData.cells.size(), 100u);
    EXPECT_EQ(read.Value().tileData.At(0, 0), 1);
    EXPECT_EQ(read.Value().tileData.At(5, 5), 0);
}

}  // namespace
}  // namespace nb
