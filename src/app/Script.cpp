// Script parsing: words split on blanks, built-in commands checked here, hook commands by their
// own check.
#include "app/Script.h"

#include <array>
#include <charconv>
#include <optional>

#include "app/SceneHooks.h"

namespace nb {
namespace {

// Parses a script line by line into commands and stops at the first error, to which ParseScript
// adds the line number. A line that begins with `type` is picked out first and read character by
// character by ReadTyped, because its quoted text must stay as written. Any other line loses its
// comment, is split by Words and goes to ReadCommand, which tries the built-in names before the
// hooks. Nothing is run here: the result is a list that the runner plays later.
constexpr std::array<std::string_view, UiCommandCount> UiNames = {"Up", "Down", "Left", "Right", "Submit", "Cancel"};

// The error message in ReadCommand spells this limit out, so the two must change together.
constexpr int MaxCount = 1'000'000'000;

// Counting '\r' as a blank lets scripts with Windows line ends parse like the others.
bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Blank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !Blank(line[i])) ++i;
        // Blanks at the end of the line leave `start` at its end, and this test keeps them from
        // adding an empty word: "wait  5 " gives "wait" and "5".
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be used up, so "5x" fails, as does "+5". from_chars does accept a minus sign
// for an int, hence the test for values below 0.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > MaxCount) return std::nullopt;
    return value;
}

// The index is cast straight to UiCommand, so UiNames must keep the order of that enumeration;
// UiCommandName relies on the same order. Upper and lower case differ.
std::optional<UiCommand> UiFromName(std::string_view name) {
    for (size_t i = 0; i < UiNames.size(); ++i) {
        if (UiNames[i] == name) return static_cast<UiCommand>(i);
    }
    return std::nullopt;
}

std::string Joined(const auto& names) {
    std::string text;
    for (const std::string_view name : names) text += (text.empty() ? "" : " ") + std::string(name);
    return text;
}

// The text of a `type` line: one quoted string after the command's name, then at most a comment.
Status ReadTyped(std::string_view rest, ScriptCommand& command) {
    size_t i = 0;
    while (i < rest.size() && Blank(rest[i])) ++i;
    if (i == rest.size() || rest[i] != '"') return Error{"type needs its text in double quotes: type \"Pond Hop\""};
    std::string text;
    // Leaves `i` on the closing quote, or at the end of `rest` when there is none, which the test
    // after the loop tells apart. The input "a\"b" gives the text a"b, because the escaped quote
    // is consumed inside the loop.
    for (++i; i < rest.size() && rest[i] != '"'; ++i) {
        if (rest[i] != '\\') {
            text += rest[i];
            continue;
        }
        // A backslash as the very last character has nothing to escape; leaving the loop here
        // reports it as a missing closing quote and avoids reading past the end.
        if (++i == rest.size()) break;
        switch (rest[i]) {
            case '"':
            case '\\':
                text += rest[i];
                break;
            case 'b':
                text += Input::Backspace;
                break;
            default:
                return Error{std::string("type: unknown escape '\\") + rest[i] + "' (\\\" \\\\ \\b)"};
        }
    }
    if (i >= rest.size()) return Error{"type: the text's closing quote is missing"};
    // Steps over the closing quote, then allows blanks up to the end of the line or a '#'.
    for (++i; i < rest.size() && rest[i] != '#'; ++i) {
        if (!Blank(rest[i])) return Error{"type: only a comment may follow the text's closing quote"};
    }
    command.kind = CommandKind::Type;
    command.text = std::move(text);
    return Success();
}

// The words of a line that are not a `type` command's text: the text may hold blanks and '#'.
bool IsTypeLine(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && Blank(line[i])) ++i;
    // The character after the name is checked so that a hook command such as `typeset` is not
    // taken for `type`. A quote may follow directly, and a bare `type` counts too, so ReadTyped
    // can report the missing text.
    return line.substr(i, 4) == "type" && (i + 4 == line.size() || Blank(line[i + 4]) || line[i + 4] == '"');
}

// Fills `command` from the words of one line, or says what is wrong.
Status ReadCommand(const std::vector<std::string>& words, const SceneHooks& hooks, ScriptCommand& command) {
    // There is at least one word, since ParseScript skips lines that have none.
    const std::string& name = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (name == "wait" || name == "gamepads") {
        if (args.size() != 1) return Error{name + " needs one whole number"};
        const std::optional<int> n = WholeNumber(args[0]);
        if (!n) return Error{name + ": '" + args[0] + "' is not a whole number from 0 to 1000000000"};
        command.kind = name == "wait" ? CommandKind::Wait : CommandKind::Gamepads;
        command.count = *n;
        return Success();
    }
    if (name == "press") {
        if (args.empty()) return Error{"press needs at least one action (" + Joined(ActionNames) + ")"};
        command.kind = CommandKind::Press;
        // Words are kept in their order, repeats included. If a later one is unknown, the
        // half-filled command is dropped, because ParseScript adds it only on success.
        for (const std::string& word : args) {
            const std::optional<Action> action = ActionFromName(word);
            if (!action) return Error{"unknown action '" + word + "' (actions: " + Joined(ActionNames) + ")"};
            command.actions.push_back(*action);
        }
        return Success();
    }
    if (name == "ui") {
        if (args.empty()) return Error{"ui needs at least one command (" + Joined(UiNames) + ")"};
        command.kind = CommandKind::Ui;
        for (const std::string& word : args) {
            const std::optional<UiCommand> ui = UiFromName(word);
            if (!ui) return Error{"unknown ui command '" + word + "' (commands: " + Joined(UiNames) + ")"};
            command.ui.push_back(*ui);
        }
        return Success();
    }
    if (name == "dump") {
        if (args.size() != 1) return Error{"dump needs one file name"};
        command.kind = CommandKind::Dump;
        command.file = args[0];
        return Success();
    }
    // Reached only when no built-in name matched, so a hook cannot replace a built-in command.
    if (const ScriptCommandHook* hook = hooks.FindCommand(name)) {
        if (hook->check) {
            // The hook's error goes back unchanged; without a check the arguments are accepted
            // here and first examined when the command runs.
            if (Status checked = hook->check(args); !checked) return checked;
        }
        command.kind = CommandKind::Hook;
        // Points into `hooks.commands`, so the hooks must outlive the script and that vector must
        // not change in the meantime.
        command.hook = hook;
        command.args = args;
        return Success();
    }
    std::string known = "wait, press, ui, type, gamepads, dump";
    for (const ScriptCommandHook& hook : hooks.commands) known += ", " + hook.name;
    return Error{"unknown command '" + name + "' (commands: " + known + ")"};
}

}  // namespace

std::string_view UiCommandName(UiCommand command) {
    return UiNames[static_cast<size_t>(command)];
}

Result<Script> ParseScript(std::string_view text, const SceneHooks& hooks) {
    Script script;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline ends at the end of the text; `start` then lies one past it
        // and the loop stops. A final newline does not produce an extra empty line.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before anything is skipped, so blank and comment lines keep the numbers in step
        // with the file.
        ++lineNumber;
        ScriptCommand command;
        command.line = lineNumber;
        // Has to come before the cut at '#': in `type "a#b"` the '#' belongs to the text.
        if (IsTypeLine(line)) {
            // Only blanks can stand before the name here, so the first "type" found is the command
            // itself, and 4 is its length.
            if (Status read = ReadTyped(line.substr(line.find("type") + 4), command); !read) {
                return Error{"line " + std::to_string(lineNumber) + ": " + read.ErrorMessage()};
            }
            script.commands.push_back(std::move(command));
            continue;
        }
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> words = Words(line);
        // True for blank lines and for lines that held only a comment.
        if (words.empty()) continue;
        if (Status read = ReadCommand(words, hooks, command); !read) {
            return Error{"line " + std::to_string(lineNumber) + ": " + read.ErrorMessage()};
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace nb
