// The data folder on the disk: its choice, names that stay inside it, and writes that never destroy
// the old file when they fail.
#include "platform/desktop/DiskFiles.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/MemoryFiles.h"
#include "platform/headless/TempFolder.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// Runs DiskFiles against real temporary folders, with MemoryFiles beside it where both must refuse
// the same things. Each disk test that writes checks the outcome twice: by the status returned,
// and by looking into the folder with TempFolder and Names, so that DiskFiles is not its own only
// witness. Tests that lower a process limit or take away folder permissions put them back before
// they read the folder.
Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// The names left in a folder (to see that no temporary file stays behind).
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to compare with a written
    // list. The order is by bytes: a leading dot comes before letters, and capitals before small
    // letters.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DiskFilesTest, ChoosesTheGivenFolderElseXdgDataHomeElseHome) {
    struct Case {
        const char* given;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/here", "/xdg", "/home/u", "/data/here"},
        {"", "/xdg", "/home/u", "/xdg/nestbound"},
        {"", "relative/xdg", "/home/u", "/home/u/.local/share/nestbound"},  // a relative XDG path is ignored
        {"", "", "/home/u", "/home/u/.local/share/nestbound"},
        {"", nullptr, "/home/u", "/home/u/.local/share/nestbound"},
    };
    for (const Case& c : cases) {
        // A null char pointer must not be streamed, so a dash stands for it in the message.
        EXPECT_EQ(DiskFiles::ChooseFolder(c.given, c.xdg, c.home), c.expected)
            << c.given << " " << (c.xdg ? c.xdg : "-");
    }
    const std::string fromPasswords = DiskFiles::ChooseFolder("", nullptr, nullptr);
    // Only the ending is checked, since what comes before it depends on the account that runs the
    // test.
    EXPECT_TRUE(fromPasswords.ends_with("/.local/share/nestbound")) << fromPasswords;
}

TEST(DiskFilesTest, CreatesTheFolderOnTheFirstWriteAndReadsBack) {
    test::TempFolder temp;
    // None of the three levels exists yet, so the first write has to create them all.
    DiskFiles files(temp / "a/b/nestbound");
    EXPECT_FALSE(fs::exists(temp / "a")) << "nothing is created before a write";
    const std::string save = files.PersistentDataPath() + "/save.dat";
    EXPECT_FALSE(files.Exists(save));
    EXPECT_FALSE(files.ReadAll(save).Ok());

    ASSERT_TRUE(files.WriteAll(save, Text("first")).Ok());
    ASSERT_TRUE(files.WriteAll("save.dat", Text("second")).Ok()) << "a plain name means the same file";
    EXPECT_TRUE(files.Exists(save));
    EXPECT_EQ(temp.Read("a/b/nestbound/save.dat"), "second");
    const Result<Bytes> read = files.ReadAll(save);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(*read, Text("second"));
    EXPECT_EQ(Names(files.PersistentDataPath()), (std::vector<std::string>{"save.dat"}));

    // The source is a full path and the target a plain name; both forms must lead to the same
    // folder.
    ASSERT_TRUE(files.Rename(save, "save.bak").Ok());
    EXPECT_FALSE(files.Exists(save));
    EXPECT_TRUE(files.Exists("save.bak"));
}

TEST(DiskFilesTest, NamesNeverLeaveTheFolder) {
    test::TempFolder temp;
    DiskFiles files(temp / "data");
    MemoryFiles memory("/memory");
    const std::string folder = files.PersistentDataPath();
    ASSERT_TRUE(files.WriteAll("save.dat", Text("x")).Ok());
    // The names fall into four kinds: those that climb out, those in a sub-folder, absolute paths
    // elsewhere, and those that are empty or mean a folder itself. The second one begins with the
    // data folder's own path, so comparing the start of the text would not be enough to refuse it.
    const std::string outside[] = {"../escape.dat",
                                   folder + "/../escape.dat",
                                   "sub/save.dat",
                                   folder + "/sub/save.dat",
                                   "/etc/passwd",
                                   temp / "escape.dat",
                                   "",
                                   ".",
                                   "..",
                                   folder,
                                   folder + "/"};
    for (const std::string& name : outside) {
        EXPECT_FALSE(files.WriteAll(name, Text("bad")).Ok()) << name;
        EXPECT_FALSE(files.Exists(name)) << name;
        EXPECT_FALSE(files.ReadAll(name).Ok()) << name;
        // The source exists, so the refusal can only come from the target name. A rename that went
        // through would also make save.dat go missing from the last check.
        EXPECT_FALSE(files.Rename("save.dat", name).Ok()) << name;
        EXPECT_FALSE(memory.WriteAll(name, Text("bad")).Ok()) << name;
    }
    // The data folder lies one level below temp, so this is where "../escape.dat" would land.
    EXPECT_FALSE(fs::exists(temp / "escape.dat"));
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"data"}));
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"save.dat"}));
}

TEST(DiskFilesTest, AFailedWriteKeepsTheOldFile) {
    test::TempFolder temp;
    DiskFiles files(temp.Path());
    ASSERT_TRUE(files.WriteAll("save.dat", Text("old save")).Ok());

    // The disk fills up in the middle of the write: a file size limit makes the write fail.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write call returns an error instead, which is what a full disk would look like.
    void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. An ordinary process may raise it again up to the hard limit,
    // but could not restore a lowered hard limit.
    struct rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 4096 bytes of value 7 against a limit of 16, so the write cannot complete. The limit and the
    // handler hold for the whole process and are put back before the checks, so that the test's
    // own output is not hit by them.
    const Status status = files.WriteAll("save.dat", Bytes(4096, 7));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(status.Ok());
    // EXPECT_FALSE does not stop the test, so the message is read only when there is an error to
    // read.
    if (!status.Ok()) {
        EXPECT_NE(status.ErrorMessage().find("save.dat"), std::string::npos) << status.ErrorMessage();
    }
    EXPECT_EQ(temp.Read("save.dat"), "old save");
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"save.dat"})) << "the temporary file is removed";
}

TEST(DiskFilesTest, AWriteOverAFolderFailsAndLeavesItAlone) {
    test::TempFolder temp;
    // The folder has a file in it, so replacing the folder would show as a loss of content.
    temp.Write("save.dat/inside.txt", "kept");
    DiskFiles files(temp.Path());
    EXPECT_FALSE(files.WriteAll("save.dat", Text("new")).Ok());
    EXPECT_EQ(temp.Read("save.dat/inside.txt"), "kept");
    EXPECT_EQ(Names(temp.Path()), (std::vector<std::string>{"save.dat"}));
    EXPECT_FALSE(files.Exists("save.dat")) << "a folder is not a file";
    EXPECT_FALSE(files.ReadAll("save.dat").Ok());
}

// A page copies the folder to the browser's store from this hook: it must hear every change that
// reached the disk, the file already in place when it runs, and nothing of a change that failed.
TEST(DiskFilesTest, TheWrittenHookHearsEachChangeThatReachedTheDiskAndNoFailedOne) {
    test::TempFolder temp;
    temp.Write("blocked/inside.txt", "a folder where a file is asked for");
    DiskFiles files(temp.Path());
    std::vector<std::string> heard;
    // The hook looks at the disk at the moment it runs, so each entry shows what was in place by
    // then, or a dash when save.dat is gone.
    files.SetWrittenHook([&] { heard.push_back(files.Exists("save.dat") ? temp.Read("save.dat") : "-"); });

    ASSERT_TRUE(files.WriteAll("save.dat", Text("first")).Ok());
    EXPECT_FALSE(files.WriteAll("blocked", Text("refused")).Ok());
    EXPECT_FALSE(files.Rename("missing.dat", "other.dat").Ok());
    EXPECT_FALSE(files.WriteAll("../outside.dat", Text("refused")).Ok());
    ASSERT_TRUE(files.WriteAll("save.dat", Text("second")).Ok());
    ASSERT_TRUE(files.Rename("save.dat", "save.dat.unreadable").Ok());
    // Six calls give three entries: the two good writes, and the rename, which has moved save.dat
    // away by the time the hook runs. The three refused calls add nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "-"}));

    files.SetWrittenHook({});
    EXPECT_TRUE(files.WriteAll("save.dat", Text("unheard")).Ok()) << "without a hook a write goes on as before";
    EXPECT_EQ(heard.size(), 3u);
}

TEST(DiskFilesTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    test::TempFolder temp;
    DiskFiles files(temp.Path());
    ASSERT_TRUE(files.WriteAll("save.dat", Text("old save")).Ok());
    // Without write permission on the folder no entry can be created, renamed or removed in it,
    // while reading still works. The permissions of save.dat itself are not touched.
    fs::permissions(temp.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(files.WriteAll("save.dat", Text("new save")).Ok());
    fs::permissions(temp.Path(), fs::perms::owner_all);
    EXPECT_EQ(temp.Read("save.dat"), "old save");
}

// What a killed write leaves (".save.dat.Ab12Cd") goes at the next start; nothing else does.
TEST(DiskFilesTest, TheTemporaryFilesOfKilledWritesGoAtStartUp) {
    const test::TempFolder folder;
    // Only the first two names may go: a dot, a data file's name, a dot and six letters or digits.
    // The others each miss by one thing: no leading dot, three letters instead of six, a dash
    // among the six, a file name that is not cleaned up, or more text after the six.
    for (const char* name : {".save.dat.Ab12Cd", ".services.dat.XXXXXX", "save.dat", ".save.dat.abc",
                             "save.dat.unreadable", ".save.dat.tmp-00", ".notes.txt.aBcDeF", ".save.dat.Ab12Cd.more"}) {
        folder.Write(name, "x");
    }
    // This name has the right shape, "Folder" being six letters, but it is a directory and must
    // stay.
    ASSERT_EQ(::mkdir((folder / ".levels.dat.Folder").c_str(), 0755), 0);
    // The object is not used afterwards: constructing it is what does the clean-up.
    const DiskFiles files(folder.Path());
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{".levels.dat.Folder", ".notes.txt.aBcDeF", ".save.dat.Ab12Cd.more",
                                        ".save.dat.abc", ".save.dat.tmp-00", "save.dat", "save.dat.unreadable"}));
}

TEST(MemoryFilesTest, SwitchedOffWritesChangeNothing) {
    MemoryFiles files;
    const std::string save = files.PersistentDataPath() + "/save.dat";
    ASSERT_TRUE(files.WriteAll(save, Text("old")).Ok());
    files.failWrites = true;
    EXPECT_FALSE(files.WriteAll(save, Text("new")).Ok());
    EXPECT_FALSE(files.Rename(save, "other.dat").Ok());
    EXPECT_EQ(*files.ReadAll("save.dat"), Text("old"));
    // Neither the refused write nor the refused rename is counted, only the first write.
    EXPECT_EQ(files.writeCount, 1);
    files.failWrites = false;
    ASSERT_TRUE(files.Rename(save, "other.dat").Ok());
    EXPECT_FALSE(files.Exists(save));
    EXPECT_EQ(*files.ReadAll("other.dat"), Text("old"));
}

}  // namespace
}  // namespace nb
