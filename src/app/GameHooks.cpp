// The game scene's hooks for the headless runner: the game's start-up as a player sees it (save
// file from the data folder, levels from the assets, title screen), `--level FILE` to play one
// level as a game in progress, the `call` and `set` script commands, and the game's keys in the
// state JSON (app/GameState.cpp).
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/GameState.h"
#include "app/InputFile.h"
#include "app/RunOptions.h"
#include "app/SceneHooks.h"
#include "board/LevelText.h"
#include "flow/GameManager.h"
#include "menus/UiManager.h"
#include "persistence/EditorManager.h"
#include "persistence/RecordCodec.h"
#include "pieces/BoulderManager.h"
#include "pieces/EggManager.h"
#include "pieces/ItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/MemoryAssets.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "scene/LevelInProgress.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

constexpr const char* LevelOption = "--level";
// The components `call TARGET ...` reaches, by their reference names.
constexpr std::array<std::string_view, 7> CallTargets{"gm", "pc", "em", "im", "bm", "ed", "um"};

// The menu controls' operations by the component the scene wires each control to.
struct Route {
    std::string_view operation;
    std::string_view target;
};
constexpr std::array<Route, 20> MenuRoutes{{
    {"StartGame", "gm"},       {"ToggleMusic", "gm"},    {"Signin", "gm"},         {"Leaderboards", "gm"},
    {"Leaderboard", "gm"},     {"Achievements", "gm"},   {"ShowMenu", "um"},       {"CloseMenus", "um"},
    {"LoadLevelNumber", "um"}, {"SetQuality", "um"},     {"VolumeLevel", "um"},    {"QuitToDesktop", "um"},
    {"SetVolume", "um"},       {"SetGameSpeed", "um"},   {"Ripples", "um"},        {"ReallyQuit", "um"},
    {"StartEraseTimer", "ed"}, {"StopEraseTimer", "ed"}, {"SavePlayerData", "ed"}, {"ErasePlayerData", "ed"},
}};

// A folder of its own for a run without --data-dir, removed when the run is over.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() = default;
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;
    ~TemporaryDataFolder() {
        if (path.empty()) return;
        std::error_code ec;
        fs::remove_all(path, ec);
    }

    Result<std::string> Make() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
        path.clear();
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) return Error{"no folder for temporary files: " + ec.message()};
        std::string pattern = (base / "nestbound-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return Error{"cannot make a data folder in " + base.string()};
        path = pattern;
        return path;
    }

private:
    std::string path;
};

// A level file: a record file (".dat"), or the level text form for any other name.
Result<LevelData> ReadLevelFile(const std::string& path) {
    Result<std::string> text = ReadInputFile(path);
    if (!text) return Error{PrintableName(path) + ": " + text.ErrorMessage()};
    const Bytes bytes(text->begin(), text->end());
    const fs::path file(path);
    Result<LevelData> level =
        file.extension() == ".dat"
            ? ReadLevelData(bytes)
            : ReadLevelText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!level.Ok()) return Error{PrintableName(path) + ": " + level.ErrorMessage()};
    // What the game would refuse to load from its assets is refused here too.
    if (Status playable = EditorManager::CheckPlayable(*level); !playable) {
        return Error{PrintableName(path) + ": " + playable.ErrorMessage()};
    }
    return level;
}

Component* CallTarget(const GameRefs& refs, std::string_view name) {
    if (name == "gm") return refs.gm;
    if (name == "pc") return refs.pc;
    if (name == "em") return refs.em;
    if (name == "im") return refs.im;
    if (name == "bm") return refs.bm;
    if (name == "ed") return refs.ed;
    if (name == "um") return refs.um;
    return nullptr;
}

bool IsTarget(std::string_view word) {
    return std::find(CallTargets.begin(), CallTargets.end(), word) != CallTargets.end();
}

Result<int> ParseInt(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [at, ec] = std::from_chars(word.data(), end, value);
    if (ec == std::errc() && at == end && !word.empty()) return value;
    return Error{"expected a whole number, found '" + word + "'"};
}

Result<float> ParseNumber(const std::string& word) {
    float value = 0;
    const char* end = word.data() + word.size();
    const auto [at, ec] = std::from_chars(word.data(), end, value);
    if (ec == std::errc() && at == end && !word.empty() && std::isfinite(value)) return value;
    return Error{"expected a number, found '" + word + "'"};
}

// `call OPERATION [INT]` (a menu control's operation, routed as the scene wires it, or any named
// operation of the first component that has it) or `call TARGET OPERATION [INT]`.
struct CallLine {
    std::string target;  // "" = routed
    std::string operation;
    std::optional<int> value;
};

Result<CallLine> ParseCall(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 3) return Error{"usage: call OPERATION [INT] or call TARGET OPERATION [INT]"};
    CallLine line;
    size_t next = 0;
    if (IsTarget(args[0])) {
        if (args.size() < 2) return Error{"usage: call TARGET OPERATION [INT]"};
        line.target = args[0];
        next = 1;
    }
    line.operation = args[next++];
    if (next < args.size()) {
        Result<int> value = ParseInt(args[next++]);
        if (!value) return Error{"call: " + value.ErrorMessage()};
        line.value = *value;
    }
    if (next != args.size()) return Error{"usage: call OPERATION [INT] or call TARGET OPERATION [INT]"};
    return line;
}

Status RunCall(const GameRefs& refs, const CallLine& line) {
    const CallArg arg = line.value ? CallArg::Int(*line.value) : CallArg::None();
    if (!line.target.empty()) {
        Component* target = CallTarget(refs, line.target);
        if (target == nullptr) return Error{"call: the scene has no '" + line.target + "'"};
        if (!target->Call(line.operation, arg))
            return Error{"call: " + line.target + " has no operation '" + line.operation + "'"};
        return Success();
    }
    for (const Route& route : MenuRoutes) {
        if (route.operation != line.operation) continue;
        Component* target = CallTarget(refs, route.target);
        if (target != nullptr && target->Call(line.operation, arg)) return Success();
    }
    // Not a menu control: the first component that has an operation of that name takes it.
    for (const std::string_view name : CallTargets) {
        Component* target = CallTarget(refs, name);
        if (target != nullptr && target->Call(line.operation, arg)) return Success();
    }
    return Error{"call: no component of the game has an operation '" + line.operation + "'"};
}

// `set sliderSpeed V`, `set sliderVolume V`, `set musicToggle 0|1`: the widget changes as a
// player's touch changes it, and its change action runs when the value changed.
Status CheckSet(const std::vector<std::string>& args) {
    if (args.size() != 2) return Error{"usage: set sliderSpeed V | set sliderVolume V | set musicToggle 0|1"};
    if (args[0] == "sliderSpeed" || args[0] == "sliderVolume") {
        if (Result<float> v = ParseNumber(args[1]); !v) return Error{"set: " + v.ErrorMessage()};
        return Success();
    }
    if (args[0] == "musicToggle") {
        if (args[1] != "0" && args[1] != "1") return Error{"set: musicToggle takes 0 or 1, found '" + args[1] + "'"};
        return Success();
    }
    return Error{"set: unknown widget '" + args[0] + "' (known: sliderSpeed, sliderVolume, musicToggle)"};
}

Status RunSet(const GameRefs& refs, const std::vector<std::string>& args) {
    UiManager* um = refs.um;
    if (um == nullptr) return Error{"set: the scene has no menus"};
    if (args[0] == "musicToggle") {
        if (um->musicToggle == nullptr) return Error{"set: the scene has no music toggle"};
        um->musicToggle->SetIsOn(args[1] == "1");
        return Success();
    }
    Slider* slider = args[0] == "sliderSpeed" ? um->sliderSpeed : um->sliderVolume;
    if (slider == nullptr) return Error{"set: the scene has no " + args[0]};
    slider->SetValue(ParseNumber(args[1]).Value());
    return Success();
}

}  // namespace

SceneHooks GameHooks() {
    const auto refs = std::make_shared<GameRefs>();
    const auto dataFolder = std::make_shared<TemporaryDataFolder>();
    const auto services = std::make_shared<ServicesSeen>();
    SceneHooks hooks;
    hooks.sceneName = "game";
    hooks.options.push_back(OptionHook{LevelOption, "FILE",
                                       "play FILE (a level file, or the level text form) as level 1 of a game in "
                                       "progress; the level played after it is FILE again, mirrored"});

    hooks.configurePlatform = [dataFolder](const RunOptions& options, HeadlessOptions& platform) -> Status {
        // The game talks to the local services client, whose store lives in the data folder.
        platform.localServices = true;
        // A level run's assets are that one level, in memory: whenever the game loads its level
        // list's level again (the replay after the list is finished, the level select), it reads
        // the file given, never a level of the same name in some assets folder.
        if (options.Extra(LevelOption) != nullptr) platform.assetsDir.clear();
        // The game's own start-up keeps its save on the disk: a fresh folder when none was given.
        if (options.Extra(LevelOption) == nullptr && platform.dataDir.empty()) {
            Result<std::string> made = dataFolder->Make();
            if (!made) return made.GetError();
            platform.dataDir = *made;
        }
        return Success();
    };

    hooks.buildScene = [refs](RunContext& run) -> Status {
        std::optional<LevelData> level;
        if (const std::string* path = run.options.Extra(LevelOption)) {
            Result<LevelData> read = ReadLevelFile(*path);
            if (!read.Ok()) return read.GetError();
            level = std::move(read).Value();
        } else if (run.platform.assets().ListRoot(".dat").empty()) {
            // The start-up loads the current level of the list: without one there is no game.
            const std::string folder = run.platform.Options().assetsDir;
            return Error{"no level files (*.dat) in the assets folder " +
                         (folder.empty() ? std::string("(none given, and no built assets beside the program)")
                                         : "'" + folder + "'") +
                         ": give --assets DIR, or build the assets"};
        }
        *refs = BuildGameScene(run.scene);
        if (level) {
            LevelInProgress& starter = refs->controller->AddComponent<LevelInProgress>();
            starter.gm = refs->gm;
            starter.ed = refs->ed;
            starter.level = std::move(*level);
            // The name is shown and written as text: bytes that are not UTF-8 are written out.
            starter.levelFileName = PrintableName(fs::path(*run.options.Extra(LevelOption)).stem().string());
            if (MemoryAssets* assets = run.platform.memoryAssets()) {
                assets->files[starter.levelFileName + ".dat"] = WriteLevelData(starter.level);
            }
            starter.loadSave = !run.options.dataDir.empty();
            run.scene.AwakePending();
        }
        return Success();
    };

    hooks.commands.push_back(ScriptCommandHook{"call", "call OPERATION [INT] | call TARGET OPERATION [INT]",
                                               [](const std::vector<std::string>& args) -> Status {
                                                   Result<CallLine> line = ParseCall(args);
                                                   if (!line) return line.GetError();
                                                   return Success();
                                               },
                                               [refs](RunContext&, const std::vector<std::string>& args) -> Status {
                                                   return RunCall(*refs, ParseCall(args).Value());
                                               }});

    hooks.commands.push_back(ScriptCommandHook{
        "set", "set sliderSpeed V | set sliderVolume V | set musicToggle 0|1", CheckSet,
        [refs](RunContext&, const std::vector<std::string>& args) -> Status { return RunSet(*refs, args); }});

    hooks.stateWriters.push_back([refs, services](RunContext& run, nlohmann::json& state) {
        if (refs->gm == nullptr) return;
        WriteGameState(*refs, state);
        WriteMenuState(*refs, run.scene, state);
        WriteServicesState(run.platform, *services, state);
    });
    return hooks;
}

}  // namespace nb
