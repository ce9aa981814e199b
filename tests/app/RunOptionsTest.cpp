// The runner's command line: the options, the hooks' options, and every error with its message.
#include "app/RunOptions.h"

#include <gtest/gtest.h>

#include "app/SceneHooks.h"

namespace nb {
namespace {

// Declares one option of each shape: --level names a value, so it must be given one, and --fast
// has an empty value name, so it is a flag and must refuse one. The error cases below rest on that
// difference.
SceneHooks HooksWithLevel() {
    SceneHooks hooks;
    hooks.options.push_back({"--level", "FILE", "play that level file"});
    hooks.options.push_back({"--fast", "", "a flag"});
    return hooks;
}

TEST(RunOptionsTest, ReadsEveryOptionInBothForms) {
    const SceneHooks hooks = HooksWithLevel();
    // Mixes both spellings in one call, the value as the next argument and the value after an
    // equals sign, so a parser that skips too few or too many arguments after either form misreads
    // the options that follow.
    const Result<RunOptions> options =
        ParseRunOptions({"--headless", "--data-dir", "d", "--assets=a", "--seed", "18446744073709551615", "--script",
                         "s.txt", "--state-out=o.json", "--level", "L1.dat", "--fast"},
                        hooks);
    ASSERT_TRUE(options.Ok()) << options.ErrorMessage();
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->assetsDir, "a");
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit number; parsing it through a
    // signed or floating type would fail or change it. The number one higher is refused in the
    // error cases below.
    EXPECT_EQ(options->seed, 18446744073709551615ull);
    EXPECT_EQ(options->scriptPath, "s.txt");
    EXPECT_EQ(options->stateOut, "o.json");
    ASSERT_NE(options->Extra("--level"), nullptr);
    EXPECT_EQ(*options->Extra("--level"), "L1.dat");
    // A flag has no value to compare, so a non-null pointer is what says it was given.
    ASSERT_NE(options->Extra("--fast"), nullptr);
    EXPECT_EQ(options->Extra("--other"), nullptr);

    const Result<RunOptions> defaults = ParseRunOptions({"--headless"}, hooks);
    ASSERT_TRUE(defaults.Ok());
    EXPECT_EQ(defaults->seed, 1u);
    EXPECT_TRUE(defaults->dataDir.empty());
    // A declared option left off the command line gives null, just as the undeclared --other does
    // above; callers must test the pointer before reading it.
    EXPECT_EQ(defaults->Extra("--level"), nullptr);
}

TEST(RunOptionsTest, ErrorsSayWhatIsWrong) {
    const SceneHooks hooks = HooksWithLevel();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // An equals sign with nothing after it counts as a missing value. The word after --seed is
    // taken as its value even when it starts with a dash, so -1 is reported as a bad number and
    // not as an option. In 12x the leading digits do not count: the whole word has to be a number.
    const Case cases[] = {
        {{"--headless", "--frames", "3"}, "unknown option '--frames'"},
        {{"--headless", "--script"}, "option --script needs a value"},
        {{"--headless", "--state-out="}, "option --state-out needs a value"},
        {{"--headless", "--seed", "-1"}, "option --seed: '-1' is not a whole number from 0 to 18446744073709551615"},
        {{"--headless", "--seed", "12x"}, "option --seed: '12x' is not a whole number from 0 to 18446744073709551615"},
        {{"--headless", "--seed=18446744073709551616"},
         "option --seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615"},
        {{"--headless", "--seed", "1", "--seed", "2"}, "option --seed is given twice"},
        {{"--headless", "script.txt"}, "unexpected argument 'script.txt' (options start with --)"},
        {{"--headless", "-s"}, "unexpected argument '-s' (options start with --)"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--headless", "--fast=1"}, "option --fast takes no value"},
        {{"--headless", "--level"}, "option --level needs a value"},
    };
    for (const Case& c : cases) {
        const Result<RunOptions> options = ParseRunOptions(c.args, hooks);
        ASSERT_FALSE(options.Ok()) << c.message;
        EXPECT_EQ(options.ErrorMessage(), c.message);
    }
    // Without the hooks that add it, --level is unknown.
    const Result<RunOptions> plain = ParseRunOptions({"--headless", "--level", "L1.dat"}, SceneHooks{});
    ASSERT_FALSE(plain.Ok());
    EXPECT_EQ(plain.ErrorMessage(), "unknown option '--level'");
}

TEST(RunOptionsTest, UsageListsTheHooksOptionsAndCommands) {
    SceneHooks hooks = HooksWithLevel();
    // Both function slots stay null: the usage text has to come from the hook's strings alone.
    hooks.commands.push_back({"call", "call OPERATION [INT]", nullptr, nullptr});
    const std::string usage = RunUsage(hooks);
    EXPECT_NE(usage.find("[--level FILE]"), std::string::npos) << usage;
    EXPECT_NE(usage.find("call OPERATION [INT]"), std::string::npos) << usage;
}

}  // namespace
}  // namespace nb
