// The headless runner's command line:
//   nestbound --headless [--data-dir DIR] [--assets DIR] [--seed N] [--script FILE] [--state-out FILE]
// plus the options the scene hooks add (--level FILE). Parsed without side effects, so tests can
// check every error without a process.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace nb {

struct SceneHooks;

struct RunOptions {
    bool headless = false;
    bool help = false;
    std::string dataDir;    // "" = the data folder lives in memory
    std::string assetsDir;  // "" = the built assets beside the program, if any
    uint64_t seed = 1;
    std::string scriptPath;                    // "" = no script; "-" = standard input
    std::string stateOut;                      // "" = standard output
    std::map<std::string, std::string> extra;  // options of the hooks, by name with dashes

    // The value of a hook's option, or null when it was not given.
    const std::string* Extra(const std::string& name) const;
};

// Reads `args` (the words after the program's name). Options take their value as the next word or
// after '='. Errors: an unknown option, a missing value, a bad number, an option given twice, or
// words that are not options.
Result<RunOptions> ParseRunOptions(const std::vector<std::string>& args, const SceneHooks& hooks);

// The usage text: the runner's options and the hooks'.
std::string RunUsage(const SceneHooks& hooks);

}  // namespace nb
