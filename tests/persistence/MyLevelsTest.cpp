// The store of the player's own levels on a data folder in memory: levels saved under the game's
// names, listed in slot order with a damaged file among them, erased, and their progress kept in
// its own file, dropped when the level it was earned on is gone or changed.
#include "persistence/MyLevels.h"

#include <gtest/gtest.h>

#include "board/BrushTable.h"
#include "persistence/RecordCodec.h"
#include "platform/headless/MemoryFiles.h"

namespace nb {
namespace {

// A default level with a name and its first egg active. Two calls with the same name give equal
// levels, which the tests on kept progress rely on.
LevelData SmallLevel(const char* name) {
    LevelData level;
    level.levelName = name;
    level.eggData[0].active = true;
    return level;
}

// Joins file and level name, as in "mine01:Pond", so that one comparison checks slots, order,
// names and damage. A damaged entry shows that word in place of a name, and a null name shows as
// nothing.
std::vector<std::string> Names(const std::vector<MyLevel>& levels) {
    std::vector<std::string> names;
    for (const MyLevel& entry : levels) {
        names.push_back(entry.fileName + ":" + (entry.Damaged() ? "damaged" : entry.level.levelName.value_or("")));
    }
    return names;
}

const LevelInfo Won{.done = true, .tries = 3, .percent = 87.5f, .plus = false, .bestTime = 0};
// 12.3456 has no exact binary form, so a progress file that rounded its decimals too far would
// bring back another float and fail the comparison.
const LevelInfo Perfect{.done = true, .tries = 7, .percent = 100, .plus = true, .bestTime = 12.3456f};

class MyLevelsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test starts with an empty folder.
    // Several stores opened on it in one test stand for runs of the game that share the same disk.
    MemoryFiles files;
};

TEST_F(MyLevelsTest, LevelsAreSavedInTheRecordFormatUnderTheGamesNames) {
    MyLevels store(files);
    LevelData level = SmallLevel("Pond");
    level.fileName = "../../save";  // a level's own name never picks the file
    // Add returns the slot it chose. Slots count from 1, and slot 1 is the file mine01.dat.
    ASSERT_EQ(store.Add(level).Value(), 1);
    ASSERT_EQ(store.Add(SmallLevel("Reeds")).Value(), 2);

    ASSERT_TRUE(files.files.contains("mine01.dat"));
    Result<LevelData> read = ReadLevelData(files.files.at("mine01.dat"));
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    EXPECT_EQ(read->levelName, "Pond");
    // The name inside the file is replaced as well, so the path given above survives neither on
    // disk nor in the record.
    EXPECT_EQ(read->fileName, "mine01");
    EXPECT_FALSE(files.files.contains("save.dat"));
    EXPECT_EQ(Names(store.List()), (std::vector<std::string>{"mine01:Pond", "mine02:Reeds"}));
    EXPECT_EQ(store.List()[0].level.fileName, "mine01") << "as the loader names a level it read";
}

// Three kinds of damage: bytes that are no record, a record that can be decoded but is not a
// usable level, and a file that can't be read at all. Each keeps its place in the list and its
// slot.
TEST_F(MyLevelsTest, ADamagedFileIsListedAsDamagedAndNeverWrittenOver) {
    MyLevels store(files);
    ASSERT_TRUE(store.Add(SmallLevel("One")).Ok());
    files.files["mine02.dat"] = Bytes{'n', 'o', 't', ' ', 'a', ' ', 'l', 'e', 'v', 'e', 'l'};
    LevelData noStart = SmallLevel("Nowhere");
    // The record is still well formed after this, so slot 3 tests the check on the level's content
    // and not the decoder.
    noStart.tileData.At(0, 0) = WaterBrush;
    files.files["mine03.dat"] = WriteLevelData(noStart);
    // The bytes stored for this file are a good level. It is the read errors that make it count as
    // damaged, so the slot must not be given away.
    files.readFaults["mine04.dat"] = {EIO, EIO, EIO};
    files.files["mine04.dat"] = WriteLevelData(SmallLevel("Unreadable"));

    const std::vector<MyLevel> listed = store.List();
    EXPECT_EQ(Names(listed),
              (std::vector<std::string>{"mine01:One", "mine02:damaged", "mine03:damaged", "mine04:damaged"}));
    // Starts at 1 because entry 0 is the sound level, which has no damage to tell.
    for (size_t i = 1; i < listed.size(); ++i) EXPECT_NE(listed[i].damage, "") << listed[i].fileName;
    EXPECT_EQ(store.Add(SmallLevel("Five")).Value(), 5) << "the damaged slots are left alone";
    // "not a level" is 11 bytes long, so the file still has the size it was given above.
    EXPECT_EQ(files.files.at("mine02.dat").size(), 11u);
}

// The list leaves out the free slot, so a position in it is not a slot number: after the erase,
// entry 1 is slot 3. The next level takes the gap at 2 and not slot 4.
TEST_F(MyLevelsTest, AnErasedSlotIsFreeAndTheNextLevelTakesIt) {
    MyLevels store(files);
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(store.Add(SmallLevel(name)).Ok());
    ASSERT_TRUE(store.Erase(2).Ok());
    EXPECT_EQ(Names(store.List()), (std::vector<std::string>{"mine01:A", "mine03:C"}));
    EXPECT_EQ(store.Get(2).ErrorMessage(), MyLevelsMessage::NoSuchLevel);
    EXPECT_EQ(store.Erase(2).ErrorMessage(), MyLevelsMessage::NoSuchLevel);
    EXPECT_EQ(store.Add(SmallLevel("D")).Value(), 2);
    EXPECT_EQ(Names(store.List()), (std::vector<std::string>{"mine01:A", "mine02:D", "mine03:C"}));
}

TEST_F(MyLevelsTest, RefusalsChangeNothing) {
    MyLevels store(files);
    ASSERT_TRUE(store.Add(SmallLevel("Kept")).Ok());
    // A copy of the whole folder, so the comparison below also notices a stray temporary file or a
    // changed progress file.
    const auto before = files.files;
    files.failWrites = true;
    EXPECT_EQ(store.Add(SmallLevel("New")).ErrorMessage(), MyLevelsMessage::NotSaved);
    EXPECT_EQ(store.Replace(1, SmallLevel("Changed")).ErrorMessage(), MyLevelsMessage::NotSaved);
    EXPECT_FALSE(store.Erase(1).Ok());
    EXPECT_EQ(files.files, before);
    files.failWrites = false;

    // 0 and -1 lie below the range and MaxMyLevels + 1 above it. 5 is within it but empty, as only
    // slot 1 is in use here.
    for (const int slot : {0, -1, MaxMyLevels + 1, 5}) {
        EXPECT_EQ(store.Replace(slot, SmallLevel("X")).ErrorMessage(), MyLevelsMessage::NoSuchLevel) << slot;
        EXPECT_FALSE(store.SetProgress(slot, Won).Ok()) << slot;
    }
    // Slot 1 is taken already, so starting at 2 fills the store exactly and the next Add has no
    // slot left.
    for (int slot = 2; slot <= MaxMyLevels; ++slot) ASSERT_TRUE(store.Add(SmallLevel("Filler")).Ok());
    EXPECT_EQ(store.Add(SmallLevel("One too many")).ErrorMessage(), MyLevelsMessage::Full);
}

TEST_F(MyLevelsTest, ProgressIsKeptInItsOwnFileAndReadBack) {
    {
        // The block ends this store's life before the second one is opened, so what the second one
        // reports must come from the files.
        MyLevels store(files);
        ASSERT_TRUE(store.Add(SmallLevel("A")).Ok());
        ASSERT_TRUE(store.Add(SmallLevel("B")).Ok());
        ASSERT_TRUE(store.SetProgress(1, Won).Ok());
        ASSERT_TRUE(store.SetProgress(2, Perfect).Ok());
    }
    ASSERT_TRUE(files.files.contains("mine-progress.txt"));
    EXPECT_FALSE(files.files.contains("save.dat"));
    MyLevels again(files);
    const std::vector<MyLevel> listed = again.List();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].progress, Won);
    EXPECT_EQ(listed[1].progress, Perfect) << "the best time comes back to the bit";
    EXPECT_EQ(listed[1].par, 0.0f) << "not proved yet";

    ASSERT_TRUE(again.SetPar(2, 13.82f).Ok());
    ASSERT_TRUE(again.SetProgress(2, Won).Ok());
    // A new store is opened for each of these checks, so they see what was written and not what
    // the old store holds in memory.
    EXPECT_EQ(MyLevels(files).Get(2)->par, 13.82f) << "a new try keeps the par";
    EXPECT_EQ(MyLevels(files).Get(2)->progress, Won) << "and the par keeps the progress";
}

TEST_F(MyLevelsTest, ProgressGoesWithTheLevelItWasEarnedOn) {
    MyLevels store(files);
    ASSERT_TRUE(store.Add(SmallLevel("A")).Ok());
    ASSERT_TRUE(store.SetProgress(1, Perfect).Ok());

    // The tiles are those of the stored level and only the texts differ, which is enough to drop
    // the progress.
    LevelData renamed = SmallLevel("A");
    renamed.author = "someone else";
    renamed.levelName = "A, renamed";
    ASSERT_TRUE(store.Replace(1, renamed).Ok());
    EXPECT_EQ(store.Get(1)->progress, LevelInfo{}) << "the name is part of the level's mark";

    ASSERT_TRUE(store.SetProgress(1, Won).Ok());
    // The same level again, now with progress to lose. Replacing must compare the content and not
    // simply clear the entry.
    ASSERT_TRUE(store.Replace(1, renamed).Ok());
    EXPECT_EQ(store.Get(1)->progress, Won) << "saved again unchanged, it keeps its progress";

    // The par is set before the board changes, so that the 0 expected below shows a reset and not
    // a value that was never there.
    ASSERT_TRUE(store.SetPar(1, 4.5f).Ok());
    LevelData moved = renamed;
    moved.tileData.At(4, 4) = FindBrushBySymbol('#')->number;
    ASSERT_TRUE(store.Replace(1, moved).Ok());
    EXPECT_EQ(store.Get(1)->progress, LevelInfo{});
    EXPECT_EQ(store.Get(1)->par, 0.0f) << "a changed board is proved again";

    ASSERT_TRUE(store.SetProgress(1, Won).Ok());
    ASSERT_TRUE(store.Erase(1).Ok());
    // The same level returns to the same slot, so its mark would match an entry left behind. Blank
    // progress therefore proves that Erase removed it.
    ASSERT_EQ(store.Add(moved).Value(), 1);
    EXPECT_EQ(store.Get(1)->progress, LevelInfo{}) << "erasing a level forgets its progress";
}

TEST_F(MyLevelsTest, ADamagedProgressFileIsMovedAsideAndABadLineLosesOnlyItsLevel) {
    {
        MyLevels store(files);
        for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(store.Add(SmallLevel(name)).Ok());
        for (int slot = 1; slot <= 3; ++slot) ASSERT_TRUE(store.SetProgress(slot, Won).Ok());
    }
    // A reference into the folder, so the assignment below changes the stored file itself. The
    // store that wrote it is gone by then.
    Bytes& text = files.files.at("mine-progress.txt");
    std::string content(text.begin(), text.end());
    const size_t second = content.find("mine02");
    // Six of the 16 characters are the name itself and ten more lie between it and the word. One
    // character replaces one, so the rest of the file keeps its place.
    content.replace(second + 16, 1, "x");  // the line's "done" word
    text.assign(content.begin(), content.end());
    {
        // The lines before and after the bad one still count, so the file is judged line by line.
        MyLevels store(files);
        const std::vector<MyLevel> listed = store.List();
        EXPECT_EQ(listed[0].progress, Won);
        EXPECT_EQ(listed[1].progress, LevelInfo{});
        EXPECT_EQ(listed[2].progress, Won);
    }

    // One that cannot be read now may be whole: it is kept as it is, and not written over.
    const Bytes kept = files.files.at("mine-progress.txt");
    files.readFaults["mine-progress.txt"] = {EIO, EIO, EIO};
    {
        MyLevels store(files);
        // Writing now would replace progress that this store never got to read, so the call has to
        // fail and leave the bytes as they were.
        EXPECT_EQ(store.SetProgress(1, Perfect).ErrorMessage(), MyLevelsMessage::ProgressNotSaved);
        EXPECT_EQ(files.files.at("mine-progress.txt"), kept);
        EXPECT_TRUE(store.Add(SmallLevel("D")).Ok()) << "the levels themselves are still saved";
    }

    files.files["mine-progress.txt"] = Bytes{0xff, 'z'};
    // Opening the store is enough to move the file: the next two checks come before any other call
    // on it.
    MyLevels store(files);
    EXPECT_TRUE(files.files.contains("mine-progress.txt.unreadable"));
    EXPECT_FALSE(files.files.contains("mine-progress.txt"));
    EXPECT_EQ(store.List()[0].progress, LevelInfo{});
    // With the bad file out of the way a new one can be written under the usual name.
    ASSERT_TRUE(store.SetProgress(1, Perfect).Ok());
    EXPECT_EQ(MyLevels(files).List()[0].progress, Perfect);
}

}  // namespace
}  // namespace nb
