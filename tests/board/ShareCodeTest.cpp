// Share codes: every shipped level comes back whole from its code, odd records too, and a code that
// is cut short, has one character changed, comes from a later version or gives a board that cannot
// be played is refused with the message that says so.
#include "board/ShareCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "board/BrushTable.h"
#include "support/ShippedLevels.h"

namespace nb {
namespace {

constexpr std::string_view Base58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

// What a code gives back: the level as it was, but for the name of its file.
LevelData AsDecoded(LevelData level) {
    // A code does not carry the file name, so a decoded level has the blank level's name there.
    // Round trips are compared against this form.
    level.fileName = LevelData().fileName;
    return level;
}

LevelData PlayableLevel() {
    LevelData level;
    // The blank level already has one start and one target; an active egg is all it lacks to be
    // playable.
    level.eggData[0].active = true;
    return level;
}

const std::vector<testing::ShippedLevel>& Shipped() {
    // The levels are read on the first call and kept for the whole run, so the tests share one
    // copy and the returned reference stays valid.
    static const std::vector<testing::ShippedLevel> levels = testing::ReadShippedLevels();
    return levels;
}

TEST(ShareCodeTest, EveryShippedLevelComesBackFromItsCode) {
    // The other tests loop over the same list and would pass without checking anything if it were
    // empty; this count rules that out.
    ASSERT_EQ(Shipped().size(), 64u);
    for (const testing::ShippedLevel& shipped : Shipped()) {
        Result<std::string> code = EncodeShareCode(shipped.level);
        ASSERT_TRUE(code.Ok()) << shipped.name << ": " << code.ErrorMessage();
        // The head is two fixed letters and one version character, and the alphabet check below
        // starts after it.
        EXPECT_TRUE(code->starts_with("NB1")) << *code;
        for (const char c : code->substr(3)) EXPECT_NE(Base58.find(c), std::string_view::npos) << *code;
        Result<LevelData> back = DecodeShareCode(*code);
        ASSERT_TRUE(back.Ok()) << shipped.name << ": " << back.ErrorMessage();
        EXPECT_EQ(back.Value(), AsDecoded(shipped.level)) << shipped.name;
    }
}

TEST(ShareCodeTest, OddRecordsComeBackWhole) {
    struct Case {
        const char* name;
        std::function<void(LevelData&)> change;
    };
    // Each change is made to a fresh blank level. None of them needs to leave a playable board,
    // since this test uses the calls that do not check for one.
    const Case cases[] = {
        {"the blank level", [](LevelData&) {}},
        {"no strings at all",
         [](LevelData& l) {
             l.levelName.reset();
             l.author.reset();
             l.itemData[1].itemName.reset();
         }},
        {"empty strings and bytes that are not UTF-8",
         [](LevelData& l) {
             l.levelName = "";
             // The length is given because the middle byte is zero: built from the literal alone,
             // the string would end after its first byte.
             l.author = std::string("\xff\x00\xc3", 3);
             l.itemData[2].itemDescription = "über";
         }},
        {"the far ends of every number",
         [](LevelData& l) {
             l.timeLimit = INT32_MIN;
             l.skinID = INT32_MAX;
             l.cameraZoom = -1;
             l.eggData[3].matID = INT32_MIN;
             l.itemData[0].x = INT32_MAX;
         }},
        {"brushes with no symbol of their own",
         [](LevelData& l) {
             // These brushes have no character in the level text, and one is negative, so a code
             // has to carry the number itself.
             l.tileData.At(3, 3) = 15;
             l.tileData.At(4, 4) = 57;
             l.tileData.At(5, 5) = -1;
             l.tileData.At(6, 6) = 14;
         }},
        {"a grid of another size", [](LevelData& l) { l.tileData = TileGrid(12, 3); }},
        {"an empty grid", [](LevelData& l) { l.tileData = TileGrid(); }},
        {"more and fewer entries",
         [](LevelData& l) {
             // Growing and shrinking in one case shows that both counts travel in the code;
             // neither is taken from the blank level's four.
             l.eggData.resize(9);
             l.itemData.resize(1);
             l.itemData[0].found = true;
         }},
        {"no entries",
         [](LevelData& l) {
             l.eggData.clear();
             l.itemData.clear();
         }},
    };
    for (const Case& c : cases) {
        LevelData level;
        c.change(level);
        // The Write and Read pair skips the playable check that Encode and Decode make. The blank
        // level has no active egg, so Encode would refuse it.
        Result<LevelData> back = ReadShareCode(WriteShareCode(level));
        ASSERT_TRUE(back.Ok()) << c.name << ": " << back.ErrorMessage();
        EXPECT_EQ(back.Value(), AsDecoded(level)) << c.name;
    }
}

TEST(ShareCodeTest, SpacesAndLineBreaksInACodeAreIgnored) {
    const std::string code = EncodeShareCode(Shipped()[40].level).Value();
    // The breaks fall after characters 10 and 17, inside the code, with blanks at both ends too,
    // as when a code is pasted from wrapped text.
    const std::string wrapped =
        "  " + code.substr(0, 10) + "\r\n" + code.substr(10, 7) + " \t" + code.substr(17) + "\n";
    Result<LevelData> back = DecodeShareCode(wrapped);
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(back.Value(), AsDecoded(Shipped()[40].level));
}

TEST(ShareCodeTest, EveryCutOfACodeIsRefused) {
    for (const testing::ShippedLevel& shipped : Shipped()) {
        const std::string code = EncodeShareCode(shipped.level).Value();
        // Starts at the empty string and stops one short of the whole code, so the mildest cut
        // loses just the last character.
        for (size_t length = 0; length < code.size(); ++length) {
            Result<LevelData> back = DecodeShareCode(code.substr(0, length));
            ASSERT_FALSE(back.Ok()) << shipped.name << " cut to " << length;
            // With fewer than two characters the letters NB can't be recognised, so the text is no
            // code. From length 2 on it is a damaged one, even when the version character is
            // missing.
            EXPECT_EQ(back.ErrorMessage(), length < 2 ? ShareCodeMessage::NotACode : ShareCodeMessage::Damaged)
                << shipped.name << " cut to " << length;
        }
    }
}

// Each character of every shipped level's code, changed to every other letter of the code's
// alphabet and to a few that are not in it, or left out.
TEST(ShareCodeTest, EveryChangeOfOneCharacterIsRefused) {
    // 58 letters of the alphabet and 10 outsiders make 68. The character already in place is
    // skipped below, which leaves 67 changes for each position.
    const std::string others = std::string(Base58) + "0OIl-_+/=.";
    for (const testing::ShippedLevel& shipped : Shipped()) {
        const std::string code = EncodeShareCode(shipped.level).Value();
        for (size_t at = 0; at < code.size(); ++at) {
            std::string changed = code;
            changed.erase(at, 1);
            // Just the refusal is checked here. The message depends on the place: without its
            // first character the text no longer begins with NB, and without its third the next
            // character moves into the version's place.
            EXPECT_FALSE(DecodeShareCode(changed).Ok()) << shipped.name << " without character " << at;
            for (const char c : others) {
                if (c == code[at]) continue;
                changed = code;
                changed[at] = c;
                Result<LevelData> back = DecodeShareCode(changed);
                ASSERT_FALSE(back.Ok()) << shipped.name << ": " << changed;
                // The third character is the version. Another letter of the alphabet there reads
                // as a later version, but an outsider such as 0 can't be a version and counts as
                // damage.
                const bool laterVersion = at == 2 && Base58.find(c) != std::string_view::npos;
                const std::string_view expected = at < 2         ? ShareCodeMessage::NotACode
                                                  : laterVersion ? ShareCodeMessage::Newer
                                                                 : ShareCodeMessage::Damaged;
                EXPECT_EQ(back.ErrorMessage(), expected) << shipped.name << ": " << changed;
            }
        }
    }
}

TEST(ShareCodeTest, CodesThatAreNoneOrUnplayableAreRefusedWithTheirMessage) {
    LevelData noStart = PlayableLevel();
    // (0, 0) held the board's one start, so it now has none.
    noStart.tileData.At(0, 0) = WaterBrush;
    LevelData twoNests = PlayableLevel();
    // The target at (9, 9) is still there, so this makes a second one.
    twoNests.tileData.At(5, 5) = TargetBrush;
    std::string newer = WriteShareCode(PlayableLevel());
    // The rest of the code stays intact, so the version must be judged before the contents: the
    // user is told the code is newer, not that it is damaged.
    newer[2] = '2';
    // The lower-case case keeps a good code after its head, so letter case alone causes the
    // refusal. The blank level at the end lacks just an active egg.
    const struct {
        const char* name;
        std::string code;
        std::string_view message;
    } cases[] = {
        {"nothing", "", ShareCodeMessage::NotACode},
        {"a word", "hello", ShareCodeMessage::NotACode},
        {"a lower-case head", "nb1" + WriteShareCode(PlayableLevel()).substr(3), ShareCodeMessage::NotACode},
        {"the head alone", "NB1", ShareCodeMessage::Damaged},
        {"a later version", newer, ShareCodeMessage::Newer},
        {"a board without a start", WriteShareCode(noStart), ShareCodeMessage::Unplayable},
        {"a board with two nests", WriteShareCode(twoNests), ShareCodeMessage::Unplayable},
        {"a board without an egg", WriteShareCode(LevelData()), ShareCodeMessage::Unplayable},
    };
    for (const auto& c : cases) {
        Result<LevelData> back = DecodeShareCode(c.code);
        ASSERT_FALSE(back.Ok()) << c.name;
        EXPECT_EQ(back.ErrorMessage(), c.message) << c.name;
    }
    EXPECT_TRUE(ReadShareCode(WriteShareCode(noStart)).Ok()) << "read without the check, it is a record";
}

TEST(ShareCodeTest, OnlyAPlayableBoardIsGivenACode) {
    LevelData level = PlayableLevel();
    EXPECT_TRUE(EncodeShareCode(level).Ok());
    // One cell with brush 99 is enough for a refusal. On the encoding side the message is
    // CannotShare, where decoding an unplayable board gives Unplayable.
    level.tileData.At(4, 4) = 99;
    Result<std::string> code = EncodeShareCode(level);
    ASSERT_FALSE(code.Ok());
    EXPECT_EQ(code.ErrorMessage(), ShareCodeMessage::CannotShare);

    // Longer than a code is read with: no code, rather than one that would not read back.
    LevelData named = PlayableLevel();
    // 1024 bytes is the longest name accepted and 1025 the first refused. One repeated letter
    // packs small, so it is the string's own limit that is met here, not the length of the code.
    named.levelName = std::string(1024, 'a');
    EXPECT_TRUE(EncodeShareCode(named).Ok());
    named.levelName = std::string(1025, 'a');
    EXPECT_EQ(EncodeShareCode(named).ErrorMessage(), ShareCodeMessage::CannotShare);
    LevelData wordy = PlayableLevel();
    // Bytes that do not repeat, so the coder cannot make them small.
    uint32_t noise = 1;
    // Each description stays under the limit for one string, but four of them make 4000 bytes. A
    // base 58 character carries just under 5.9 bits, so they need about 5460 characters, well over
    // 4096.
    for (ItemData& item : wordy.itemData) {
        std::string text(1000, ' ');
        // The product wraps at 32 bits, which is well defined for unsigned numbers. The top byte
        // is used because the low bits of such a generator repeat after a short run, and the state
        // carries on from item to item so that no two texts are alike.
        for (char& c : text) c = static_cast<char>((noise = noise * 1664525u + 1013904223u) >> 24);
        item.itemDescription = text;
    }
    EXPECT_EQ(EncodeShareCode(wordy).ErrorMessage(), ShareCodeMessage::CannotShare) << "over 4096 characters";
    // All these characters belong to the alphabet and the head is right, yet the text is longer
    // than any code that can be given out, and it is reported as damaged.
    EXPECT_EQ(DecodeShareCode("NB1" + std::string(5000, 'z')).ErrorMessage(), ShareCodeMessage::Damaged);
}

}  // namespace
}  // namespace nb
