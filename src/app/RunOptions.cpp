// Command-line parsing of the headless runner.
#include "app/RunOptions.h"

#include <charconv>
#include <set>

#include "app/SceneHooks.h"

namespace nb {
namespace {

// Turns the argument words into a RunOptions in one pass from left to right, stopping at the first
// error. Each word is checked for its shape, its name is looked up in the built-in table and then
// among the hooks, its value is taken from after '=' or from the next word, and a switch stores
// it. None is no table row: it is the case for an option that belongs to a hook, whose value goes
// into `extra`. RunUsage describes the same options as text.
enum class Known { Headless, Help, DataDir, Assets, Seed, Script, StateOut, None };

// One row of the table; `takesValue` decides whether the parser demands a value or refuses one.
struct BuiltIn {
    const char* name;
    Known which;
    bool takesValue;
};

// A new option needs a row here, a Known value, a case in ParseRunOptions and its lines in
// RunUsage, whose text for the built-in options is written by hand.
constexpr BuiltIn BuiltIns[] = {
    {"--headless", Known::Headless, false}, {"--help", Known::Help, false}, {"--data-dir", Known::DataDir, true},
    {"--assets", Known::Assets, true},      {"--seed", Known::Seed, true},  {"--script", Known::Script, true},
    {"--state-out", Known::StateOut, true},
};

const BuiltIn* FindBuiltIn(const std::string& name) {
    for (const BuiltIn& b : BuiltIns) {
        if (name == b.name) return &b;
    }
    return nullptr;
}

// Accepts decimal digits only. A sign or a leading blank fails at the first character, "12x" stops
// short of `end`, and a number past 64 bits sets `ec`.
Result<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return Error{"option --seed: '" + text + "' is not a whole number from 0 to 18446744073709551615"};
    }
    return value;
}

}  // namespace

// A flag that was given yields a pointer to an empty string, which differs from null. The pointer
// refers into `extra`, so it lasts only while that entry does.
const std::string* RunOptions::Extra(const std::string& name) const {
    const auto found = extra.find(name);
    return found == extra.end() ? nullptr : &found->second;
}

Result<RunOptions> ParseRunOptions(const std::vector<std::string>& args, const SceneHooks& hooks) {
    RunOptions options;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // The shortest word accepted is two dashes and one character, so a bare "--" is refused
        // here too.
        if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
            return Error{"unexpected argument '" + word + "' (options start with --)"};
        }
        const size_t equals = word.find('=');
        // Without '=' `equals` is npos and the whole word is the name. Only the first '=' splits,
        // so `--level=a=b` gives "--level" and "a=b".
        const std::string name = word.substr(0, equals);
        const BuiltIn* builtIn = FindBuiltIn(name);
        // The built-in table is asked first, so a hook's option of the same name is never reached.
        const OptionHook* hook = builtIn == nullptr ? hooks.FindOption(name) : nullptr;
        if (builtIn == nullptr && hook == nullptr) return Error{"unknown option '" + name + "'"};
        // Names are compared without their values, so `--seed=1 --seed 2` counts as given twice.
        if (!seen.insert(name).second) return Error{"option " + name + " is given twice"};

        // One of the two pointers is set by now, as an unknown name has already returned.
        const bool takesValue = builtIn != nullptr ? builtIn->takesValue : !hook->valueName.empty();
        std::string value;
        if (takesValue) {
            if (equals != std::string::npos) {
                value = word.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // Takes the next word as it stands, even one that begins with dashes, and moves
                // `i` past it so that the loop does not read it as an option.
                value = args[++i];
            } else {
                return Error{"option " + name + " needs a value"};
            }
            // Catches `--seed=` and an empty next word. An empty string in RunOptions therefore
            // means that the option was not given.
            if (value.empty()) return Error{"option " + name + " needs a value"};
        } else if (equals != std::string::npos) {
            return Error{"option " + name + " takes no value"};
        }

        switch (builtIn != nullptr ? builtIn->which : Known::None) {
            case Known::Headless:
                options.headless = true;
                break;
            case Known::Help:
                options.help = true;
                break;
            case Known::DataDir:
                options.dataDir = value;
                break;
            case Known::Assets:
                options.assetsDir = value;
                break;
            case Known::Seed: {
                Result<uint64_t> seed = ParseSeed(value);
                if (!seed) return seed.GetError();
                options.seed = *seed;
                break;
            }
            case Known::Script:
                options.scriptPath = value;
                break;
            case Known::StateOut:
                options.stateOut = value;
                break;
            case Known::None:
                // The key keeps its dashes, and a flag is stored with an empty value so that Extra
                // can tell it was present.
                options.extra[name] = value;
                break;
        }
    }
    return options;
}

std::string RunUsage(const SceneHooks& hooks) {
    std::string text =
        "usage: nestbound --headless [--data-dir DIR] [--assets DIR] [--seed N] [--script FILE] [--state-out FILE]";
    for (const OptionHook& option : hooks.options) {
        text += " [" + option.name + (option.valueName.empty() ? "" : " " + option.valueName) + "]";
    }
    text +=
        "\n"
        "  --data-dir DIR    the persistent data folder (default: in memory)\n"
        "  --assets DIR      the packaged assets (default: the built assets beside the program)\n"
        "  --seed N          the seed of the random numbers (default 1)\n"
        "  --script FILE     the script to run, '-' for standard input (default: none)\n"
        "  --state-out FILE  where the final state JSON goes (default: standard output)\n";
    for (const OptionHook& option : hooks.options) {
        std::string left = option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        // Sixteen is the width of "--state-out FILE", the longest built-in entry, so the help
        // texts line up. A longer hook option is left whole and pushes its help to the right.
        if (left.size() < 16) left.resize(16, ' ');
        text += "  " + left + "  " + option.help + "\n";
    }
    text += "script commands: wait N, press ACTION..., ui COMMAND..., type \"TEXT\", gamepads N, dump FILE";
    for (const ScriptCommandHook& command : hooks.commands) text += ", " + command.usage;
    text += "\n";
    return text;
}

}  // namespace nb
