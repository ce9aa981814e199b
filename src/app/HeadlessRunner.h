// The headless runner: reads the options and the script, builds the scene on the headless platform,
// plays the script frame by frame and writes the state JSON.
// Exit codes: 0 done; 1 the run failed (the scene could not be built, a state file could not be
// written); 2 a bad option, script line or command (with "line N: what is wrong").
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace nb {

struct RunOptions;
struct Script;
struct SceneHooks;

// The words after the program's name; output and errors go to the given streams.
int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const SceneHooks& hooks);
// The same on standard output and standard error with the program's scene.
int RunHeadless(const std::vector<std::string>& args);

// Plays a parsed script on a fresh platform and scene; the final state goes to --state-out or `out`.
int RunScript(const RunOptions& options, const Script& script, std::ostream& out, std::ostream& err,
              const SceneHooks& hooks);

// The built assets beside the program (bin/../assets), or "" when there are none.
std::string BuiltAssetsFolder();

}  // namespace nb
