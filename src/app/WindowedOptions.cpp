// Parsing the window's options: each error names the option and what it expected.
#include "app/WindowedOptions.h"

#include <charconv>
#include <set>

namespace nb {

namespace {

// Turns the words after the program's name into a WindowedOptions, or into the first error met.
// ParseWindowedOptions walks the words once: each is split at its equals sign, checked for a
// repeat and matched by name, and two local helpers fetch a value or refuse one. Numbers go
// through Number, which wants the whole text to be a number in range. Rules between options wait
// until the walk is over, so their order on the command line doesn't matter.
Result<long long> Number(const std::string& option, const std::string& text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A ptr short of the end means trailing characters, so 12px is refused although from_chars
    // reads the 12; a number too large for long long shows in ec. Leading spaces and a plus sign
    // are refused too, as from_chars takes neither.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        return Error{option + ": expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                     ", found '" + text + "'"};
    }
    return value;
}

}  // namespace

std::string WindowedUsage() {
    return "usage: nestbound [--fullscreen] [--size WxH] [--quality 0|1|2] [--data-dir DIR] [--assets DIR] [--seed N] "
           "[--no-sound] [--timing]\n"
           "                 [--renderer auto|gl|cpu]\n"
           "       nestbound --screenshot FILE.png [--frames N] [--script FILE] [--level FILE] [--size WxH] [--quality "
           "Q] [--renderer R] [--as-played] [--hints]\n"
           "       nestbound --headless ...   (the headless runner; see nestbound --headless --help)\n"
           "--renderer: gl draws with OpenGL ES 3.0, cpu on the processor; auto takes cpu on a machine without a GPU\n"
           "device, and when no GL ES 3.0 context can be made.\n"
           "Keys: arrows or WASD move, Q and E turn the camera, R or Space restart, C the crown, Esc the options,\n"
           "Tab the levels, Enter presses the selected button, F11 or Alt+Enter fullscreen.\n";
}

Result<WindowedOptions> ParseWindowedOptions(const std::vector<std::string>& args) {
    WindowedOptions o;
    // Serves twice: to catch repeats during the walk, and afterwards to tell an option that was
    // given from a default.
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Split at the first equals sign, so --data-dir=a=b gives the value a=b. A word without
        // the leading dashes stays whole for the error below.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name.rfind("--", 0) != 0) return Error{"unexpected word '" + name + "' (options start with --)"};
        // Compared after the split, so --seed 1 --seed=2 counts as a repeat.
        if (!seen.insert(name).second) return Error{name + " is given twice"};
        // The value after the equals sign comes first; otherwise the next word is taken, whatever
        // it starts with, and i moves past it so that the walk doesn't read it as an option. An
        // option must therefore call this just once.
        auto value = [&]() -> Result<std::string> {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) return Error{name + " needs a value"};
            return args[++i];
        };
        auto flag = [&]() -> Status {
            // An empty value is still a value: --hints= is refused as well.
            if (inlineValue) return Error{name + " takes no value"};
            return Success();
        };
        if (name == "--help") {
            if (Status s = flag(); !s) return s.GetError();
            o.help = true;
        } else if (name == "--fullscreen") {
            if (Status s = flag(); !s) return s.GetError();
            o.fullscreen = true;
        } else if (name == "--no-sound") {
            if (Status s = flag(); !s) return s.GetError();
            o.sound = false;
        } else if (name == "--as-played") {
            if (Status s = flag(); !s) return s.GetError();
            o.asPlayed = true;
        } else if (name == "--hints") {
            if (Status s = flag(); !s) return s.GetError();
            o.hints = true;
        } else if (name == "--timing") {
            if (Status s = flag(); !s) return s.GetError();
            o.timing = true;
        } else if (name == "--size") {
            Result<std::string> v = value();
            if (!v) return v.GetError();
            // Split at the first x: 1280x720 gives 1280 and 720, while 1280x720x2 leaves 720x2 for
            // the height, which Number refuses.
            const size_t x = v->find('x');
            if (x == std::string::npos) return Error{"--size: expected WIDTHxHEIGHT, found '" + *v + "'"};
            Result<long long> w = Number("--size", v->substr(0, x), 64, 16384);
            if (!w) return w.GetError();
            Result<long long> h = Number("--size", v->substr(x + 1), 64, 16384);
            if (!h) return h.GetError();
            o.width = static_cast<int>(*w);
            o.height = static_cast<int>(*h);
        } else if (name == "--quality") {
            Result<std::string> v = value();
            if (!v) return v.GetError();
            Result<long long> q = Number(name, *v, 0, 2);
            if (!q) return q.GetError();
            // Stays unset when not given, which lets the player's own level apply; 0 is a real
            // level and can't stand for that.
            o.quality = static_cast<int>(*q);
        } else if (name == "--renderer") {
            Result<std::string> v = value();
            if (!v) return v.GetError();
            if (*v != "auto" && *v != "gl" && *v != "cpu")
                return Error{"--renderer: expected auto, gl or cpu, found '" + *v + "'"};
            o.renderer = *v;
        } else if (name == "--frames") {
            Result<std::string> v = value();
            if (!v) return v.GetError();
            Result<long long> n = Number(name, *v, 1, 100000);
            if (!n) return n.GetError();
            o.frames = static_cast<int>(*n);
        } else if (name == "--seed") {
            Result<std::string> v = value();
            if (!v) return v.GetError();
            // The top, 2 to the power 62, fits in long long, and with no negatives let in the cast
            // below keeps the value.
            Result<long long> n = Number(name, *v, 0, 1LL << 62);
            if (!n) return n.GetError();
            o.seed = static_cast<uint64_t>(*n);
        } else if (name == "--data-dir" || name == "--assets" || name == "--screenshot" || name == "--script" ||
                   name == "--level") {
            Result<std::string> v = value();
            if (!v) return v.GetError();
            // An empty path means not given elsewhere: without this check, --screenshot= would
            // start the game instead of reporting the mistake.
            if (v->empty()) return Error{name + " needs a non-empty value"};
            // The last arm takes whatever is left, so a new path option needs its own arm here as
            // well as its name in the condition above.
            std::string& target = name == "--data-dir"     ? o.dataDir
                                  : name == "--assets"     ? o.assetsDir
                                  : name == "--screenshot" ? o.screenshot
                                  : name == "--script"     ? o.scriptPath
                                                           : o.levelPath;
            target = *v;
        } else {
            return Error{"unknown option " + name + "\n" + WindowedUsage()};
        }
    }
    if (o.screenshot.empty()) {
        // Options that a played game also takes, such as --size and --quality, are left out of
        // this list.
        for (const char* only : {"--frames", "--script", "--level", "--as-played", "--hints"}) {
            if (seen.count(only) != 0) return Error{std::string(only) + " is for --screenshot"};
        }
    }
    return o;
}

}  // namespace nb
