// The real program: the runner's exit codes, its error text on standard error and its state on
// standard output or in --state-out, and the answer without --headless. Only keys every scene has
// are checked here, so these hold for the idle scene and for the game's.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "../platform/headless/TempFolder.h"

namespace nb {
namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

// Runs the program with `arguments` (already quoted) and optional standard input.
Outcome RunProgram(const test::TempFolder& temp, const std::string& arguments, const std::string& input = {},
                   const std::string& launcher = {}) {
    temp.Write("stdin.txt", input);
    const std::string command = (launcher.empty() ? "" : launcher + " ") + Quoted(NB_BINARY_DIR "/bin/nestbound") +
                                " " + arguments + " <" + Quoted(temp / "stdin.txt") + " >" +
                                Quoted(temp / "stdout.txt") + " 2>" + Quoted(temp / "stderr.txt");
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = temp.Read("stdout.txt");
    outcome.err = temp.Read("stderr.txt");
    return outcome;
}

TEST(NestboundBinaryTest, RunsAScriptAndWritesTheState) {
    test::TempFolder temp;
    temp.Write("run.txt", "# two seconds with a press\nwait 60\npress UP\nwait 59\n");
    const Outcome run = RunProgram(temp, "--headless --script " + Quoted(temp / "run.txt") + " --state-out " +
                                             Quoted(temp / "state.json") + " --data-dir " + Quoted(temp / "data"));
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json state = nlohmann::json::parse(temp.Read("state.json"));
    for (const char* key : {"frame", "time", "timeScale", "sounds", "haptics", "quit"}) {
        EXPECT_TRUE(state.contains(key)) << key;
    }
    EXPECT_EQ(state.at("frame"), 120);
    EXPECT_TRUE(state.at("sounds").is_array());
    EXPECT_TRUE(state.at("haptics").is_array());
}

TEST(NestboundBinaryTest, ReadsTheScriptFromStandardInputAndWritesTheStateToStandardOutput) {
    test::TempFolder temp;
    const Outcome run = RunProgram(temp, "--headless --script -", "wait 30\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out).at("frame"), 30);
}

TEST(NestboundBinaryTest, ABadLineOrOptionExitsWithTwo) {
    test::TempFolder temp;
    temp.Write("bad.txt", "wait 1\n# fine so far\nhop UP\n");
    const Outcome line = RunProgram(temp, "--headless --script " + Quoted(temp / "bad.txt"));
    EXPECT_EQ(line.code, 2);
    EXPECT_TRUE(line.err.starts_with("line 3: unknown command 'hop'")) << line.err;
    EXPECT_TRUE(line.out.empty());

    const Outcome option = RunProgram(temp, "--headless --seed many");
    EXPECT_EQ(option.code, 2);
    EXPECT_EQ(option.err, "option --seed: 'many' is not a whole number from 0 to 18446744073709551615\n");
}

TEST(NestboundBinaryTest, WithoutADisplayTheWindowedGameSaysSoInOneLine) {
    test::TempFolder temp;
    // No display to open a window on, whatever the test's own environment has; the time limit
    // keeps a window that opens anyway from holding the run.
    const Outcome run = RunProgram(temp, "", "", "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line";
}

}  // namespace
}  // namespace nb
