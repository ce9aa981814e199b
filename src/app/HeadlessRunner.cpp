// The run loop of the headless runner.
#include "app/HeadlessRunner.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/InputFile.h"
#include "app/RunOptions.h"
#include "app/SceneHooks.h"
#include "app/Script.h"
#include "app/StateRecorder.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// Carries one run from the words of the command line to an exit code. RunHeadless parses the
// options, then reads and parses the whole script, so a bad line is reported before a platform
// exists. RunScript then sets up the platform options, the platform and the scene in that order,
// plays the commands one after another and captures the final state. One StateRecorder serves the
// dumps and the final state alike. Failures put their message on `err` and return at once, without
// a final state.
Result<std::string> ReadScriptText(const std::string& path) {
    // The word "-" stands for standard input, so a real file of that name has to be given as
    // "./-".
    Result<std::string> text = path == "-" ? ReadInputStream(std::cin) : ReadInputFile(path);
    if (!text) return Error{"cannot read script '" + path + "': " + text.ErrorMessage()};
    return text;
}

// Runs `frames` frames, stopping after the frame in which a quit was requested.
void RunFrames(RunContext& run, int frames) {
    for (int i = 0; i < frames && !run.platform.app.quitRequested; ++i) run.Frame();
}

}  // namespace

// Follows the link to the running program, so the result does not depend on the working directory:
// /opt/nest/bin/prog gives /opt/nest/assets. The ".." is removed as text only. A link that cannot
// be read or a missing folder gives "".
std::string BuiltAssetsFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path assets = (program.parent_path() / ".." / "assets").lexically_normal();
    return fs::is_directory(assets, ec) ? assets.string() : std::string();
}

int RunScript(const RunOptions& options, const Script& script, std::ostream& out, std::ostream& err,
              const SceneHooks& hooks) {
    HeadlessOptions platformOptions;
    platformOptions.dataDir = options.dataDir;
    platformOptions.assetsDir = options.assetsDir.empty() ? BuiltAssetsFolder() : options.assetsDir;
    platformOptions.seed = options.seed;
    // The hook runs after the options above are filled in, so it can override them, and before the
    // constructor below takes them.
    if (hooks.configurePlatform) {
        if (Status configured = hooks.configurePlatform(options, platformOptions); !configured) {
            err << configured.ErrorMessage() << "\n";
            return 1;
        }
    }
    // The scene is given this platform, so the platform is declared first: locals are destroyed in
    // reverse order, and the scene goes while the platform still exists.
    HeadlessPlatform platform(platformOptions);
    Scene scene(platform.Get());
    RunContext run{scene, platform, options};
    StateRecorder recorder;

    if (hooks.buildScene) {
        if (Status built = hooks.buildScene(run); !built) {
            err << built.ErrorMessage() << "\n";
            return 1;
        }
    }

    for (const ScriptCommand& command : script.commands) {
        // A quit ends the program: what is left of the script is not played.
        if (platform.app.quitRequested) break;
        const std::string where = "line " + std::to_string(command.line) + ": ";
        switch (command.kind) {
            case CommandKind::Wait:
                // `wait 0` runs no frame at all.
                RunFrames(run, command.count);
                break;
            case CommandKind::Press:
                // The actions of one line are all queued before the single frame, so `press A B`
                // delivers both in the same frame, while two press lines take two frames.
                for (const Action action : command.actions) platform.input.PressNextFrame(action);
                run.Frame();
                break;
            case CommandKind::Ui:
                for (const UiCommand ui : command.ui) platform.input.PressUiNextFrame(ui);
                run.Frame();
                break;
            case CommandKind::Type:
                platform.input.TypeNextFrame(command.text);
                run.Frame();
                break;
            case CommandKind::Gamepads:
                // No frame runs here; the new count is in place for the next command that runs
                // one.
                platform.input.SetGamepadCount(command.count);
                break;
            case CommandKind::Dump:
                // A dump shows the state between frames and does not advance the game. A failed
                // write is a failed run (1), whereas a hook's error below counts as a bad command
                // (2).
                if (Status written = WriteStateFile(command.file, recorder.Capture(run, hooks)); !written) {
                    err << where << written.ErrorMessage() << "\n";
                    return 1;
                }
                break;
            case CommandKind::Hook:
                // `command.hook` points into the hooks the script was parsed with, so those must
                // still be alive and unchanged here.
                if (Status done = command.hook->run(run, command.args); !done) {
                    err << where << done.ErrorMessage() << "\n";
                    return 2;
                }
                break;
        }
    }

    // Reached after a quit as well, so a script cut short still yields its final state.
    const nlohmann::json state = recorder.Capture(run, hooks);
    if (options.stateOut.empty()) {
        out << StateText(state);
        out.flush();
    } else if (Status written = WriteStateFile(options.stateOut, state); !written) {
        err << written.ErrorMessage() << "\n";
        return 1;
    }
    return 0;
}

int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const SceneHooks& hooks) {
    Result<RunOptions> options = ParseRunOptions(args, hooks);
    if (!options) {
        err << options.ErrorMessage() << "\n";
        return 2;
    }
    if (options->help) {
        out << RunUsage(hooks);
        return 0;
    }
    // Without --script this stays empty: the scene is built, no command is played and the final
    // state is written straight away.
    Script script;
    if (!options->scriptPath.empty()) {
        Result<std::string> text = ReadScriptText(options->scriptPath);
        if (!text) {
            err << text.ErrorMessage() << "\n";
            return 2;
        }
        Result<Script> parsed = ParseScript(*text, hooks);
        if (!parsed) {
            err << parsed.ErrorMessage() << "\n";
            return 2;
        }
        script = std::move(parsed).Value();
    }
    return RunScript(*options, script, out, err, hooks);
}

int RunHeadless(const std::vector<std::string>& args) {
    // Held in a local for the whole call because parsed hook commands keep pointers into it.
    const SceneHooks hooks = DefaultSceneHooks();
    return RunHeadless(args, std::cout, std::cerr, hooks);
}

}  // namespace nb
