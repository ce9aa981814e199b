// The real nestbound-tool program and what the build made with it: the exit codes and the two output
// streams as a shell sees them, and the packaged level files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "ToolFiles.h"
#include "ToolTestFolder.h"
#include "board/LevelText.h"
#include "persistence/RecordCodec.h"

// Starts the built nestbound-tool as a child process and compares its exit code, its captured
// streams and the files it leaves with what is expected. RunProgram does the spawning, and the
// tests that need the program each pass it a ToolTestFolder of their own. The last test starts no
// process: it compiles the level sources in memory and compares the bytes with the assets. Paths
// come from NB_BINARY_DIR and NB_SOURCE_DIR, so the program and the assets must be built before
// the tests run.
extern char** environ;

namespace nb {
namespace {

const std::string ToolProgram = NB_BINARY_DIR "/bin/nestbound-tool";

// A code of -1 means the program did not start or did not exit by itself, for example because a
// signal ended it. No test expects -1, so both cases fail.
struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the program directly, without a shell, its output streams going to files in `folder`.
ProgramRun RunProgram(const ToolTestFolder& folder, std::vector<std::string> args) {
    args.insert(args.begin(), ToolProgram);
    // These pointers lead into the strings of `args`, so `args` must not change or go away before
    // the spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string outPath = folder.Path("stdout.txt");
    const std::string errPath = folder.Path("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The files are opened in the child as descriptors 1 and 2, so the test's own output streams
    // stay where they are.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, ToolProgram.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // The child must have ended before its files are read, or the text could be incomplete.
        waitpid(pid, &status, 0);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = folder.Read("stdout.txt");
    run.err = folder.Read("stderr.txt");
    // The two captures are removed so that a test which lists the folder sees its own files and
    // the program's output files alone.
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

TEST(ToolBinaryTest, HelpGoesToStandardOutput) {
    const ToolTestFolder folder;
    const ProgramRun help = RunProgram(folder, {"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    for (const char* command : {"dump FILE.dat", "write IN.json OUT.dat", "compile IN.txt OUT.dat", "decompile IN.dat",
                                "random [--seed N] OUT.dat", "check FILE..."}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command << "\n" << help.out;
    }
    const ProgramRun none = RunProgram(folder, {});
    EXPECT_EQ(none.code, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("usage:"), std::string::npos);
}

TEST(ToolBinaryTest, ErrorsGoToStandardErrorWithTheFileName) {
    const ToolTestFolder folder;
    const std::string missing = folder.Path("missing.dat");
    const ProgramRun dump = RunProgram(folder, {"dump", missing});
    EXPECT_EQ(dump.code, 1);
    EXPECT_EQ(dump.out, "");
    EXPECT_EQ(dump.err, missing + ": cannot open for reading: No such file or directory\n");

    const std::string bad = folder.Write("bad.txt", "eggs: many\n");
    const ProgramRun compile = RunProgram(folder, {"compile", bad, folder.Path("out.dat")});
    EXPECT_EQ(compile.code, 1);
    EXPECT_EQ(compile.err,
              bad + ": line 1: eggs: expected a whole number from -2147483648 to 2147483647, found 'many'\n");
    // Only the input is left: the failed compile made no out.dat.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"bad.txt"});
}

TEST(ToolBinaryTest, ALevelGoesThroughTextAndBackToTheSameBytes) {
    const ToolTestFolder folder;
    const std::string source = NB_SOURCE_DIR "/levels/L002.txt";
    ASSERT_EQ(RunProgram(folder, {"compile", source, folder.Path("a.dat")}).code, 0);
    const ProgramRun decompiled = RunProgram(folder, {"decompile", folder.Path("a.dat")});
    ASSERT_EQ(decompiled.code, 0) << decompiled.err;
    folder.Write("a.txt", decompiled.out);
    ASSERT_EQ(RunProgram(folder, {"compile", folder.Path("a.txt"), folder.Path("b.dat")}).code, 0);
    EXPECT_EQ(folder.Read("b.dat"), folder.Read("a.dat"));
    const ProgramRun check = RunProgram(folder, {"check", folder.Path("a.dat"), folder.Path("b.dat")});
    EXPECT_EQ(check.code, 0) << check.err;
}

// The build put one level file in the assets' root for each source, compiled from it.
TEST(ToolBinaryTest, TheAssetsHoldEveryShippedLevel) {
    const std::string assets = NB_BINARY_DIR "/assets";
    Result<std::vector<std::string>> sources = ListLevelFolder(NB_SOURCE_DIR "/levels");
    ASSERT_TRUE(sources.Ok()) << sources.ErrorMessage();
    constexpr std::string_view LevelFiles[] = {".dat"};
    Result<std::vector<std::string>> files = ListFolder(assets, LevelFiles);
    ASSERT_TRUE(files.Ok()) << files.ErrorMessage();
    // The loop below uses one index for both lists, so they must be equally long before it starts.
    ASSERT_EQ(files->size(), sources->size());
    for (size_t i = 0; i < files->size(); ++i) {
        const std::filesystem::path file = files.Value()[i];
        const std::filesystem::path source = sources.Value()[i];
        // Pairing by index works only if both listings have the same order. Comparing the names
        // without extension, as L002 for L002.dat and L002.txt, shows a wrong pair.
        EXPECT_EQ(file.stem(), source.stem());
        Result<std::string> text = ReadTextFile(source.string());
        ASSERT_TRUE(text.Ok());
        Result<LevelData> level = ReadLevelText(text.Value());
        ASSERT_TRUE(level.Ok()) << source << ": " << level.ErrorMessage();
        const Bytes expected = WriteLevelData(level.Value());
        EXPECT_EQ(ReadFileBytes(file.string()).Value(), expected)
            << file << " is not what " << source << " compiles to";
    }
}

}  // namespace
}  // namespace nb
