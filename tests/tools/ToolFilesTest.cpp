// The tool's file handling: whole reads with a size limit, writes that never leave a half-written
// or stray file, and folder listings in the game's level order.
#include "ToolFiles.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "ToolTestFolder.h"

namespace nb {
namespace {

// Exercises the file helpers directly on real files, without going through a command. Writes are
// judged by the content and the folder listing afterwards, reads by the bytes or the exact
// refusal, and listings by their order and by what they leave out. Each test that touches the disk
// makes its own ToolTestFolder, so the tests share nothing. This helper turns text into the bytes
// that the write function takes.
Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(ToolFilesTest, AWriteReplacesTheFileWholeAndLeavesNothingElse) {
    const ToolTestFolder folder;
    const std::string path = folder.Path("out.dat");
    ASSERT_TRUE(WriteFileAtomically(path, BytesOf("first, longer content")).Ok());
    // The new content has 6 bytes and the old one 21, so writing over the old file without cutting
    // it would leave a visible tail.
    ASSERT_TRUE(WriteFileAtomically(path, BytesOf("second")).Ok());
    EXPECT_EQ(folder.Read("out.dat"), "second");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.dat"});
    Result<Bytes> back = ReadFileBytes(path);
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(back.Value(), BytesOf("second"));
    // Empty content is a valid write: the file stays and has no bytes.
    ASSERT_TRUE(WriteFileAtomically(path, {}).Ok());
    EXPECT_EQ(folder.Read("out.dat"), "");
}

TEST(ToolFilesTest, AFailedWriteLeavesEverythingAsItWas) {
    const ToolTestFolder folder;
    folder.Write("keep/inside.txt", "untouched");
    Status intoMissingFolder = WriteFileAtomically(folder.Path("missing/out.dat"), BytesOf("x"));
    ASSERT_FALSE(intoMissingFolder.Ok());
    EXPECT_TRUE(
        intoMissingFolder.ErrorMessage().starts_with("cannot create a file in '" + folder.Path("missing") + "'"))
        << intoMissingFolder.ErrorMessage();
    Status overAFolder = WriteFileAtomically(folder.Path("keep"), BytesOf("x"));
    ASSERT_FALSE(overAFolder.Ok());
    EXPECT_EQ(overAFolder.ErrorMessage(), "cannot write: is a folder");
    // The listing shows "keep" alone, so neither failure left a temporary file or created the
    // missing folder.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep"});
    EXPECT_EQ(folder.Read("keep/inside.txt"), "untouched");
}

TEST(ToolFilesTest, ReadsRefuseWhatIsNoLevelOrSaveFile) {
    const ToolTestFolder folder;
    Result<Bytes> missing = ReadFileBytes(folder.Path("none.dat"));
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.ErrorMessage(), "cannot open for reading: No such file or directory");
    Result<Bytes> aFolder = ReadFileBytes(folder.Path(""));
    ASSERT_FALSE(aFolder.Ok());
    EXPECT_EQ(aFolder.ErrorMessage(), "cannot read: is a folder");

    const std::string large = folder.Write("large.dat", "");
    // Resizing sets the length without the test having to write the content. One byte over the
    // limit is refused.
    std::filesystem::resize_file(large, MaxInputFileBytes + 1);
    Result<Bytes> tooLarge = ReadFileBytes(large);
    ASSERT_FALSE(tooLarge.Ok());
    EXPECT_NE(tooLarge.ErrorMessage().find("more than any level or save file holds"), std::string::npos)
        << tooLarge.ErrorMessage();

    // The limit itself is still accepted.
    std::filesystem::resize_file(large, MaxInputFileBytes);
    EXPECT_TRUE(ReadFileBytes(large).Ok());

    // A pipe would block the read as it blocks cat; a device has no end.
    ASSERT_EQ(::mkfifo(folder.Path("pipe.dat").c_str(), 0644), 0);
    for (const std::string& special : {folder.Path("pipe.dat"), std::string("/dev/zero")}) {
        Result<Bytes> refused = ReadFileBytes(special);
        ASSERT_FALSE(refused.Ok()) << special;
        EXPECT_EQ(refused.ErrorMessage(), "cannot read: not a regular file (a pipe, a device or a socket)");
    }
}

TEST(ToolFilesTest, FoldersListAsTheGameListsItsLevels) {
    const ToolTestFolder folder;
    // Four of these must not be listed: UPPER.DAT for its extension's case, notes.md for its
    // extension, and sub/c.dat with its folder, because subfolders are not searched. The hidden
    // file does count.
    for (const char* name : {"b.dat", "A.dat", "L10.dat", "L2.dat", "Z.dat", "_.dat", "UPPER.DAT", "x.txt", "notes.md",
                             ".hidden.dat", "sub/c.dat"}) {
        folder.Write(name, "");
    }
    // A folder is left out even when its name ends in a listed extension.
    std::filesystem::create_directories(folder.Path("folder.dat"));
    constexpr std::string_view Extensions[] = {".dat", ".txt"};
    Result<std::vector<std::string>> listed = ListFolder(folder.Path(""), Extensions);
    ASSERT_TRUE(listed.Ok()) << listed.ErrorMessage();
    // Letters fold to upper case, so '_' comes after them; the extension's case must match.
    std::vector<std::string> expected;
    // Names compare character by character and not as numbers, so L10 comes before L2.
    for (const char* name : {".hidden.dat", "A.dat", "b.dat", "L10.dat", "L2.dat", "x.txt", "Z.dat", "_.dat"})
        expected.push_back(folder.Path(name));
    EXPECT_EQ(listed.Value(), expected);

    // A folder that does not exist is an error, not an empty list.
    EXPECT_FALSE(ListFolder(folder.Path("none"), Extensions).Ok());
}

TEST(ToolFilesTest, ALevelFolderHoldsLevelFilesAndSourcesButNotItsBuildFile) {
    const ToolTestFolder folder;
    for (const char* name : {"CMakeLists.txt", "L002.txt", "L001.dat", "PruneAssets.cmake", "README.md"})
        folder.Write(name, "");
    Result<std::vector<std::string>> listed = ListLevelFolder(folder.Path(""));
    ASSERT_TRUE(listed.Ok()) << listed.ErrorMessage();
    // CMakeLists.txt is left out although it has the extension of a level source.
    EXPECT_EQ(listed.Value(), (std::vector<std::string>{folder.Path("L001.dat"), folder.Path("L002.txt")}));
}

// Unlike the listing above, which leaves out UPPER.DAT, this comparison takes either case. The dot
// is part of the extension, a name may consist of the extension alone, and only the end of the
// name counts.
TEST(ToolFilesTest, ExtensionsIgnoreLetterCase) {
    EXPECT_TRUE(HasExtension("a/L001.TXT", ".txt"));
    EXPECT_TRUE(HasExtension(".txt", ".txt"));
    EXPECT_FALSE(HasExtension("txt", ".txt"));
    EXPECT_FALSE(HasExtension("L001.txt.bak", ".txt"));
}

}  // namespace
}  // namespace nb
