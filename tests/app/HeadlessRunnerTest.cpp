// The runner in-process on the idle scene: scripts played frame by frame, the state it dumps, the
// hooks' commands and writers, and the exit codes of failures.
#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../platform/headless/TempFolder.h"
#include "app/RunOptions.h"
#include "app/SceneHooks.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nb {
namespace {

// The output is kept as raw text rather than parsed, because several tests check that nothing was
// written to it or that it holds the help text.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the runner in-process with string streams in place of the standard ones, so a test can tell
// the state from the error text and swap in its own hooks.
Outcome RunWith(const std::vector<std::string>& args, const SceneHooks& hooks) {
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.code = RunHeadless(args, out, err, hooks);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Idle hooks with a `speed X` command that sets the game speed, as the game's `set` will.
SceneHooks IdleWithSpeed() {
    SceneHooks hooks = IdleHooks();
    ScriptCommandHook speed;
    speed.name = "speed";
    speed.usage = "speed X";
    // The check gets the words alone and no scene, so it can judge only the form of the line. Once
    // it has passed, `run` can read args[0] without counting again.
    speed.check = [](const std::vector<std::string>& args) -> Status {
        if (args.size() != 1) return Error{"speed needs one number"};
        return Success();
    };
    speed.run = [](RunContext& run, const std::vector<std::string>& args) -> Status {
        const float value = std::stof(args[0]);
        // A negative value has the right form, so it passes the check and is refused only when the
        // line is carried out. The two error paths are tested apart: "speed" fails the first,
        // "speed -1" this one.
        if (value < 0) return Error{"speed must not be negative"};
        run.scene.SetTimeScale(value);
        return Success();
    };
    hooks.commands.push_back(speed);
    // Extra() gives null when the option was not on the command line; the key is then written as
    // an empty text, so it is present in every dump of these hooks.
    hooks.stateWriters.push_back([](RunContext& run, nlohmann::json& state) {
        state["extra"] = run.options.Extra("--tag") != nullptr ? *run.options.Extra("--tag") : "";
    });
    // Registering the option lets the command line accept --tag and puts it into the help text.
    hooks.options.push_back({"--tag", "WORD", "a word for the state"});
    return hooks;
}

// Keeps the clips in the order they were played, so a test can compare sequence and number at
// once. at() throws on a missing key, which fails the test rather than comparing nulls.
std::vector<std::string> Clips(const nlohmann::json& state) {
    std::vector<std::string> clips;
    for (const auto& sound : state.at("sounds")) clips.push_back(sound.at("clip").get<std::string>());
    return clips;
}

TEST(HeadlessRunnerTest, PlaysAScriptAndDumpsTheStateWithWhatHappenedSinceTheLastDump) {
    test::TempFolder temp;
    // The metronome starts in frame 1 and ticks every game second: frames 61, 121, 181.
    temp.Write("run.txt",
               "wait 60     # one second\n"
               "press A\n"
               "dump " +
                   (temp / "first.json") +
                   "\n"
                   "wait 130\n");
    // A press takes a frame of its own and a dump takes none: 60 + 1 gives frame 61 for the first
    // dump, and 61 + 130 gives 191 for the last.
    const Outcome run = RunWith({"--headless", "--script", temp / "run.txt"}, IdleHooks());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;

    const nlohmann::json first = nlohmann::json::parse(temp.Read("first.json"));
    EXPECT_EQ(first.at("frame"), 61);
    // The time is compared with a tolerance, since a sum of sixtieths is not exact in floating
    // point.
    EXPECT_NEAR(first.at("time").get<double>(), 61.0 / 60.0, 1e-5);
    EXPECT_EQ(first.at("timeScale"), 1.0);
    EXPECT_EQ(first.at("quit"), false);
    EXPECT_EQ(first.at("scene"), "idle");
    // In frame 61 the press is read in the per-frame step, before the sequences resume.
    EXPECT_EQ(Clips(first), (std::vector<std::string>{"idleTheme", "chirp", "tick"}));
    EXPECT_EQ(first.at("sounds")[0], (nlohmann::json{{"clip", "idleTheme"}, {"volume", 0.5}, {"source", "music"}}));
    EXPECT_EQ(first.at("sounds")[2], (nlohmann::json{{"clip", "tick"}, {"volume", 0.25}, {"source", "effects"}}));
    EXPECT_EQ(first.at("haptics"), (nlohmann::json{"medium"}));
    EXPECT_EQ(first.at("idle").at("chirps"), 1);

    const nlohmann::json last = nlohmann::json::parse(run.out);
    EXPECT_EQ(last.at("frame"), 191);
    EXPECT_NEAR(last.at("time").get<double>(), 191.0 / 60.0, 1e-5);
    // The ticks of frames 121 and 181 are left; the one of frame 61 went out with the first dump,
    // which emptied the list.
    EXPECT_EQ(Clips(last), (std::vector<std::string>{"tick", "tick"})) << "only what came after the dump";
    EXPECT_TRUE(last.at("haptics").empty());
    // The scene's own counters are not reset by a dump, so this one still includes the tick of
    // frame 61.
    EXPECT_EQ(last.at("idle").at("ticks"), 3);
    EXPECT_EQ(last.at("idle").at("rustles"), 2) << "the tree's animation event fires once per 2-second sway";
}

TEST(HeadlessRunnerTest, AQuitEndsTheRunAfterItsFrame) {
    test::TempFolder temp;
    temp.Write("run.txt", "wait 10\npress Start\nwait 100\ndump " + (temp / "never.json") + "\n");
    const Outcome run =
        RunWith({"--headless", "--script", temp / "run.txt", "--state-out", temp / "out.json"}, IdleHooks());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.out.empty()) << "the state went to --state-out";
    const nlohmann::json state = nlohmann::json::parse(temp.Read("out.json"));
    EXPECT_EQ(state.at("quit"), true);
    // Ten frames of waiting and the frame of the press: the frame that quits is still completed
    // and counted, and the 100 after it are not played.
    EXPECT_EQ(state.at("frame"), 11);
    // The dump stands after the quit in the script, so its file must not exist; the final state is
    // written all the same.
    EXPECT_FALSE(std::filesystem::exists(temp / "never.json"));
}

TEST(HeadlessRunnerTest, HookCommandsRunBetweenFramesAndWritersAddKeys) {
    test::TempFolder temp;
    // The speed is set before any frame has run, so all 60 frames pass at half speed: 60 / 60 *
    // 0.5 = 0.5 s of game time against 1 s of real time. Had the command used up a frame, the real
    // time would be 61 / 60, well outside the tolerance.
    temp.Write("run.txt", "speed 0.5\nwait 60\n");
    const Outcome run =
        RunWith({"--headless", "--script", temp / "run.txt", "--tag", "hello", "--seed", "9"}, IdleWithSpeed());
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json state = nlohmann::json::parse(run.out);
    EXPECT_EQ(state.at("timeScale"), 0.5);
    EXPECT_NEAR(state.at("time").get<double>(), 0.5, 1e-5) << "game time follows the speed";
    EXPECT_NEAR(state.at("realTime").get<double>(), 1.0, 1e-5);
    EXPECT_EQ(state.at("extra"), "hello");
    EXPECT_EQ(state.at("seed"), 9);
}

TEST(HeadlessRunnerTest, FailuresStopWithTheirExitCodeAndMessage) {
    test::TempFolder temp;
    temp.Write("bad-line.txt", "wait 1\n\npress UP JUMP\n");
    temp.Write("bad-run.txt", "wait 2\nspeed -1\nwait 5\n");
    temp.Write("bad-check.txt", "speed\n");
    // The dump's target is the folder itself, which exists but cannot be opened as a file for
    // writing.
    temp.Write("bad-dump.txt", "wait 1\ndump " + temp.Path() + "\n");
    temp.Write("ok.txt", "wait 1\n");
    SceneHooks broken = IdleHooks();
    broken.buildScene = [](RunContext&) -> Status { return Error{"cannot read level 'x.dat'"}; };

    struct Case {
        std::vector<std::string> args;
        // Held by reference, so both sets of hooks are named variables declared before the table
        // and outlive it.
        const SceneHooks& hooks;
        int code;
        std::string err;
    };
    const SceneHooks hooks = IdleWithSpeed();
    // Code 2 stands for what the caller got wrong, a script line, a script that cannot be read or
    // an unknown option; code 1 for a scene that cannot be built or a state that cannot be
    // written.
    const Case cases[] = {
        {{"--headless", "--script", temp / "bad-line.txt"},
         hooks,
         2,
         "line 3: unknown action 'JUMP' (actions: RB LB A B UP LEFT DOWN RIGHT Start Back)\n"},
        {{"--headless", "--script", temp / "bad-run.txt"}, hooks, 2, "line 2: speed must not be negative\n"},
        {{"--headless", "--script", temp / "bad-check.txt"}, hooks, 2, "line 1: speed needs one number\n"},
        {{"--headless", "--script", temp / "missing.txt"},
         hooks,
         2,
         "cannot read script '" + (temp / "missing.txt") + "': No such file or directory\n"},
        {{"--headless", "--bogus"}, hooks, 2, "unknown option '--bogus'\n"},
        {{"--headless", "--script", temp / "bad-dump.txt"},
         hooks,
         1,
         "line 2: cannot write '" + temp.Path() + "': Is a directory\n"},
        {{"--headless", "--script", temp / "ok.txt", "--state-out", temp / "no/such/folder.json"},
         hooks,
         1,
         "cannot write '" + (temp / "no/such/folder.json") + "': No such file or directory\n"},
        {{"--headless"}, broken, 1, "cannot read level 'x.dat'\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunWith(c.args, c.hooks);
        EXPECT_EQ(run.code, c.code) << c.err;
        // The whole error text is compared, so a second message or a missing line end fails too.
        EXPECT_EQ(run.err, c.err);
        // Only code 2 promises an empty output here; for code 1 the test makes no claim about it.
        if (c.code == 2) {
            EXPECT_TRUE(run.out.empty()) << "nothing runs after a bad line: " << run.out;
        }
    }
}

// A script given by name is read only from a regular file of at most 16 MiB: a pipe, a device or a
// huge file is refused at once, never waited on nor read without end.
TEST(HeadlessRunnerTest, AScriptThatIsNoRegularFileOrTooLargeIsRefused) {
    test::TempFolder temp;
    ASSERT_EQ(::mkfifo((temp / "pipe.txt").c_str(), 0644), 0);
    temp.Write("large.txt", "");
    // 16 << 20 is 16777216, and one byte more is the smallest size to be refused. Growing the
    // empty file by resizing avoids writing all those bytes from the test.
    std::filesystem::resize_file(temp / "large.txt", (size_t{16} << 20) + 1);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {temp / "pipe.txt", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {temp / "large.txt", "larger than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunWith({"--headless", "--script", c.path}, IdleHooks());
        EXPECT_EQ(run.code, 2) << c.path;
        // The reason follows the same opening words for all three, so the refusal is reported as
        // an unreadable script, with code 2, and not as a bad line.
        EXPECT_EQ(run.err, "cannot read script '" + c.path + "': " + c.reason + "\n");
    }
}

TEST(HeadlessRunnerTest, WithoutAScriptTheStateOfTheBuiltSceneIsWritten) {
    const Outcome run = RunWith({"--headless"}, IdleHooks());
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json state = nlohmann::json::parse(run.out);
    // With no script no frame is played, so the state is that of the scene just built; the theme
    // has not started yet and the sound list is empty.
    EXPECT_EQ(state.at("frame"), 0);
    EXPECT_TRUE(state.at("sounds").empty());
    // A lower bound only, so that objects can be added to the idle scene without changing this
    // test.
    EXPECT_GT(state.at("idle").at("objects").get<int>(), 3);
}

TEST(HeadlessRunnerTest, HelpListsTheOptions) {
    // Help is a success and goes to the normal output as plain text, not JSON. The hooks with
    // --tag are used so that an option added by a hook is seen beside the runner's own.
    const Outcome run = RunWith({"--headless", "--help"}, IdleWithSpeed());
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("--state-out FILE"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[--tag WORD]"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace nb
