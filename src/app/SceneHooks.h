// The headless runner's extension points, filled by the scene module: the builder of the scene for
// a run, extra command-line options (such as --level FILE), extra script commands (such as `call`
// and `set`) and extra state writers. Without a game scene built in, the runner uses the idle
// scene's hooks.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Result.h"

namespace nb {

class Scene;
class HeadlessPlatform;
struct HeadlessOptions;
struct RunOptions;

// What a hook sees of the run.
struct RunContext {
    Scene& scene;
    HeadlessPlatform& platform;
    const RunOptions& options;

    // Runs one frame, as `wait 1` does.
    void Frame();
};

// An option of the form `--name VALUE` (or a flag when `valueName` is empty). Its value is in
// RunOptions::extra under the name, with the dashes ("--level").
struct OptionHook {
    std::string name;       // "--level"
    std::string valueName;  // "FILE"; "" for a flag
    std::string help;
};

// A script command. `check` runs when the script is read, so a bad line stops the run before the
// first frame; `run` runs between frames when the script reaches the line. An error of either is
// reported as "line N: <message>" with exit code 2.
struct ScriptCommandHook {
    std::string name;                                                   // the first word of the line
    std::string usage;                                                  // "call OPERATION [INT]"
    std::function<Status(const std::vector<std::string>& args)> check;  // may be empty
    std::function<Status(RunContext& run, const std::vector<std::string>& args)> run;
};

// Adds keys to the state JSON (each writer after the runner's own keys, in order).
using StateWriter = std::function<void(RunContext& run, nlohmann::json& state)>;

struct SceneHooks {
    std::string sceneName;  // "idle", "game": shown in the state as `scene`
    // Runs before the platform is made and may change its options (the data folder, the services
    // client); may be empty. An error stops the run with exit code 1.
    std::function<Status(const RunOptions& options, HeadlessOptions& platform)> configurePlatform;
    // Builds the scene; returns once its components have had their creation step. An error stops
    // the run with exit code 1.
    std::function<Status(RunContext& run)> buildScene;
    std::vector<OptionHook> options;
    std::vector<ScriptCommandHook> commands;
    std::vector<StateWriter> stateWriters;

    const OptionHook* FindOption(const std::string& name) const;
    const ScriptCommandHook* FindCommand(const std::string& name) const;
};

// The idle scene's hooks (app/IdleScene.cpp).
SceneHooks IdleHooks();
// The game scene's hooks, defined by the scene module in app/GameHooks.cpp when it is built in.
SceneHooks GameHooks();
// The game's hooks when the game scene is built into this program, else the idle scene's.
SceneHooks DefaultSceneHooks();

}  // namespace nb
