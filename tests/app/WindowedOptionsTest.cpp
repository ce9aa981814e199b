// The window's command line: what it accepts and how it says what is wrong.
#include "app/WindowedOptions.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(WindowedOptions, ReadsTheScreenshotOptions) {
    // --frames=5 is accepted because --screenshot is in the same call; without it, the option is
    // refused in the error cases below.
    const Result<WindowedOptions> o =
        ParseWindowedOptions({"--screenshot", "a.png", "--frames=5", "--script", "s.txt", "--size", "800x1422",
                              "--quality", "2", "--level", "l.txt"});
    ASSERT_TRUE(o.Ok()) << o.ErrorMessage();
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->frames, 5);
    EXPECT_EQ(o->scriptPath, "s.txt");
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 1422);
    EXPECT_EQ(o->quality, 2);
    EXPECT_EQ(o->levelPath, "l.txt");
    // The renderer was not named in this call, so this is its default.
    EXPECT_EQ(o->renderer, "auto");
    const Result<WindowedOptions> cpu = ParseWindowedOptions({"--renderer=cpu"});
    ASSERT_TRUE(cpu.Ok()) << cpu.ErrorMessage();
    EXPECT_EQ(cpu->renderer, "cpu");
}

TEST(WindowedOptions, PlayDefaults) {
    const Result<WindowedOptions> o = ParseWindowedOptions({});
    ASSERT_TRUE(o.Ok());
    EXPECT_TRUE(o->screenshot.empty());
    // Quality has to be able to be unset, because 0 is a valid level and could not also mean "not
    // given".
    EXPECT_FALSE(o->quality.has_value());
    EXPECT_EQ(o->width, 1280);
    EXPECT_TRUE(o->sound);
}

TEST(WindowedOptions, SaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A missing value and an empty one get different messages: --screenshot as the last word
    // "needs a value", while --screenshot followed by an empty word "needs a non-empty value". For
    // 800 the x is missing, so the form is at fault; 10x10 has the right form, and its number is
    // refused for being under 64. The quality 3 is one past the highest level.
    const Case cases[] = {
        {{"--quality", "3"}, "--quality: expected a whole number from 0 to 2, found '3'"},
        {{"--size", "800"}, "--size: expected WIDTHxHEIGHT, found '800'"},
        {{"--size", "10x10"}, "--size: expected a whole number from 64 to 16384, found '10'"},
        {{"--frames", "2"}, "--frames is for --screenshot"},
        {{"--as-played"}, "--as-played is for --screenshot"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"play"}, "unexpected word 'play' (options start with --)"},
        {{"--screenshot", ""}, "--screenshot needs a non-empty value"},
        {{"--renderer", "vulkan"}, "--renderer: expected auto, gl or cpu, found 'vulkan'"},
    };
    for (const Case& c : cases) {
        const Result<WindowedOptions> o = ParseWindowedOptions(c.args);
        ASSERT_FALSE(o.Ok()) << c.message;
        EXPECT_EQ(o.ErrorMessage(), c.message);
    }
    const Result<WindowedOptions> unknown = ParseWindowedOptions({"--bogus"});
    ASSERT_FALSE(unknown.Ok());
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message and leaves the rest free to change.
    EXPECT_EQ(unknown.ErrorMessage().rfind("unknown option --bogus", 0), 0u);
}

}  // namespace
}  // namespace nb
