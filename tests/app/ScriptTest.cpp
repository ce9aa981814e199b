// Script parsing: the built-in commands, comments, the hooks' commands, and every error with the
// line it is on.
#include "app/Script.h"

#include <gtest/gtest.h>

#include "app/SceneHooks.h"

namespace nb {
namespace {

// A `call` command like the game's: one operation name and an optional whole number.
SceneHooks HooksWithCall() {
    SceneHooks hooks;
    ScriptCommandHook call;
    call.name = "call";
    call.usage = "call OPERATION [INT]";
    call.check = [](const std::vector<std::string>& args) -> Status {
        if (args.empty() || args.size() > 2) return Error{"call needs an operation and at most one number"};
        return Success();
    };
    call.run = [](RunContext&, const std::vector<std::string>&) { return Success(); };
    hooks.commands.push_back(call);
    return hooks;
}

// Nine lines make seven commands, since the comment and the blank line give none. The text also
// varies its line ends and indents: one line ends in CR LF, one starts with a tab, and the last
// has no newline at all.
TEST(ScriptTest, ReadsCommandsCommentsAndBlankLines) {
    const SceneHooks hooks = HooksWithCall();
    const Result<Script> script = ParseScript(
        "# a run\n"
        "\n"
        "wait 60   # one second\n"
        "press UP RIGHT\r\n"
        "\tui Down Submit\n"
        "gamepads 1\n"
        "dump out/state.json\n"
        "call LoadLevelNumber 3\n"
        "wait 0",
        hooks);
    ASSERT_TRUE(script.Ok()) << script.ErrorMessage();
    const std::vector<ScriptCommand>& c = script->commands;
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, CommandKind::Wait);
    EXPECT_EQ(c[0].count, 60);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, CommandKind::Press);
    // The actions keep the order they were written in, and the carriage return that ends this line
    // must not stick to RIGHT, or the name would be unknown.
    EXPECT_EQ(c[1].actions, (std::vector<Action>{Action::UP, Action::RIGHT}));
    EXPECT_EQ(c[2].kind, CommandKind::Ui);
    EXPECT_EQ(c[2].ui, (std::vector<UiCommand>{UiCommand::Down, UiCommand::Submit}));
    EXPECT_EQ(c[3].kind, CommandKind::Gamepads);
    EXPECT_EQ(c[3].count, 1);
    EXPECT_EQ(c[4].kind, CommandKind::Dump);
    EXPECT_EQ(c[4].file, "out/state.json");
    EXPECT_EQ(c[5].kind, CommandKind::Hook);
    // The command points at the entry inside hooks.commands and holds no copy of it. The hooks
    // must therefore outlive the script, and adding to that vector after parsing could leave the
    // pointer dangling.
    EXPECT_EQ(c[5].hook, &hooks.commands[0]);
    // The hook gets its words as text, without the command name; turning "3" into a number is left
    // to the hook.
    EXPECT_EQ(c[5].args, (std::vector<std::string>{"LoadLevelNumber", "3"}));
    EXPECT_EQ(c[5].line, 8);
    EXPECT_EQ(c[6].count, 0);
    EXPECT_EQ(c[6].line, 9);
}

TEST(ScriptTest, ABadLineSaysWhichLineAndWhatIsWrong) {
    const SceneHooks hooks = HooksWithCall();
    struct Case {
        const char* text;
        const char* message;
    };
    // The messages are compared whole, so a change of wording has to be made here too. Names are
    // case-sensitive, which is why 'up' and 'Wait' are unknown, and the hook's call is listed
    // after the built-in commands. Comments go before words are counted, so "press # nothing"
    // fails like a bare press. The twenty-digit count is too big for 64 bits and must be refused
    // like any other number out of range, not wrapped. In the text "Pond\" the escaped quote
    // belongs to the text, so the closing one is still missing.
    const Case cases[] = {
        {"wait 1\n\n# comment\njump 3\n",
         "line 4: unknown command 'jump' (commands: wait, press, ui, type, gamepads, dump, call)"},
        {"wait\n", "line 1: wait needs one whole number"},
        {"wait 1 2\n", "line 1: wait needs one whole number"},
        {"wait 1\nwait -5\n", "line 2: wait: '-5' is not a whole number from 0 to 1000000000"},
        {"wait 1.5\n", "line 1: wait: '1.5' is not a whole number from 0 to 1000000000"},
        {"wait 1000000001\n", "line 1: wait: '1000000001' is not a whole number from 0 to 1000000000"},
        {"wait 99999999999999999999\n",
         "line 1: wait: '99999999999999999999' is not a whole number from 0 to 1000000000"},
        {"gamepads many\n", "line 1: gamepads: 'many' is not a whole number from 0 to 1000000000"},
        {"press\n", "line 1: press needs at least one action (RB LB A B UP LEFT DOWN RIGHT Start Back)"},
        {"press UP up\n", "line 1: unknown action 'up' (actions: RB LB A B UP LEFT DOWN RIGHT Start Back)"},
        {"press # nothing\n", "line 1: press needs at least one action (RB LB A B UP LEFT DOWN RIGHT Start Back)"},
        {"ui\n", "line 1: ui needs at least one command (Up Down Left Right Submit Cancel)"},
        {"ui Up Jump\n", "line 1: unknown ui command 'Jump' (commands: Up Down Left Right Submit Cancel)"},
        {"dump\n", "line 1: dump needs one file name"},
        {"dump a b\n", "line 1: dump needs one file name"},
        {"wait 1\r\ncall\r\n", "line 2: call needs an operation and at most one number"},
        {"Wait 1\n", "line 1: unknown command 'Wait' (commands: wait, press, ui, type, gamepads, dump, call)"},
        {"type Pond\n", "line 1: type needs its text in double quotes: type \"Pond Hop\""},
        {"type\n", "line 1: type needs its text in double quotes: type \"Pond Hop\""},
        {"type \"Pond\n", "line 1: type: the text's closing quote is missing"},
        {"type \"Pond\\\"\n", "line 1: type: the text's closing quote is missing"},
        {"type \"Pond\" Hop\n", "line 1: type: only a comment may follow the text's closing quote"},
        {"type \"a\\n\"\n", "line 1: type: unknown escape '\\n' (\\\" \\\\ \\b)"},
    };
    for (const Case& c : cases) {
        const Result<Script> script = ParseScript(c.text, hooks);
        ASSERT_FALSE(script.Ok()) << c.text;
        EXPECT_EQ(script.ErrorMessage(), c.message) << c.text;
    }
}

// Typed text cannot be split into words like the other commands' arguments: runs of blanks must
// survive, and a # starts a comment only after the closing quote.
TEST(ScriptTest, TypedTextKeepsItsBlanksHashesAndEscapes) {
    struct Case {
        const char* line;
        std::string text;
    };
    const Case cases[] = {
        {"type \"Pond Hop\"", "Pond Hop"},
        {"  type\t\"  two  blanks \"  # a comment", "  two  blanks "},
        {"type \"No. #1\"", "No. #1"},
        {"type \"say \\\"hi\\\" \\\\ ok\"", "say \"hi\" \\ ok"},
        {"type \"caf\xc3\xa9\\b\\bx\"\r", std::string("caf\xc3\xa9") + Input::Backspace + Input::Backspace + "x"},
        {"type \"\"", ""},
        {"type\"ab\"", "ab"},
    };
    for (const Case& c : cases) {
        // Parsed with no hooks at all, since type is a built-in command.
        const Result<Script> script = ParseScript(c.line, SceneHooks{});
        ASSERT_TRUE(script.Ok()) << c.line << ": " << script.ErrorMessage();
        ASSERT_EQ(script->commands.size(), 1u) << c.line;
        EXPECT_EQ(script->commands[0].kind, CommandKind::Type) << c.line;
        EXPECT_EQ(script->commands[0].text, c.text) << c.line;
    }
    // A hook whose name starts with the same letters is no typing.
    const SceneHooks hooks = HooksWithCall();
    EXPECT_FALSE(ParseScript("typewriter", hooks).Ok());
}

// A script with nothing to do is a success with an empty list, not an error; a line of blanks
// alone counts as blank.
TEST(ScriptTest, AnEmptyScriptHasNoCommands) {
    const Result<Script> script = ParseScript("# nothing\n\n   \n", SceneHooks{});
    ASSERT_TRUE(script.Ok());
    EXPECT_TRUE(script->commands.empty());
}

}  // namespace
}  // namespace nb
