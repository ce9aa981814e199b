// The game scene's hooks for the headless runner: building the scene, `--level FILE` to play one
// level as a game in progress, the `call` script command, and the game's keys in the state JSON
// (app/GameState.cpp).
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/GameState.h"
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
#include "platform/headless/HeadlessPlatform.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "scene/LevelInProgress.h"

namespace nb {
namespace {

constexpr const char* LevelOption = "--level";
// The components `call` reaches, by their reference names.
constexpr std::array<std::string_view, 7> CallTargets{"gm", "pc", "em", "im", "bm", "ed", "um"};

// A level file: a record file (".dat"), or the level text form for any other name.
Result<LevelData> ReadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path + ": cannot be opened"};
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Error{path + ": cannot be read"};
    const std::filesystem::path file(path);
    if (file.extension() == ".dat") {
#if defined(NB_HAS_RECORD_CODEC)
        Result<LevelData> level = ReadLevelData(bytes);
        if (!level.Ok()) return Error{path + ": " + level.ErrorMessage()};
        return level;
#else
        return Error{path +
                     ": level files need the record codec, which this program was built without; "
                     "give the level in the text form instead"};
#endif
    }
    Result<LevelData> level =
        ReadLevelText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!level.Ok()) return Error{path + ": " + level.ErrorMessage()};
    return level;
}

Component* CallTarget(const GameRefs& refs, const std::string& name) {
    if (name == "gm") return refs.gm;
    if (name == "pc") return refs.pc;
    if (name == "em") return refs.em;
    if (name == "im") return refs.im;
    if (name == "bm") return refs.bm;
    if (name == "ed") return refs.ed;
    if (name == "um") return refs.um;
    return nullptr;
}

Result<int> ParseInt(const std::string& word) {
    try {
        size_t used = 0;
        const int value = std::stoi(word, &used);
        if (used == word.size()) return value;
    } catch (const std::exception&) {
    }
    return Error{"expected a whole number, found '" + word + "'"};
}

Status CheckCall(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3) return Error{"usage: call TARGET OPERATION [INT]"};
    if (std::find(CallTargets.begin(), CallTargets.end(), args[0]) == CallTargets.end()) {
        return Error{"call: unknown target '" + args[0] + "' (known: gm, pc, em, im, bm, ed, um)"};
    }
    if (args.size() == 3) {
        if (Result<int> value = ParseInt(args[2]); !value) return Error{"call: " + value.ErrorMessage()};
    }
    return Success();
}

}  // namespace

SceneHooks GameHooks() {
    const auto refs = std::make_shared<GameRefs>();
    SceneHooks hooks;
    hooks.sceneName = "game";
    hooks.options.push_back(OptionHook{
        LevelOption, "FILE", "play FILE (a level file, or the level text form) as level 1 of a game in progress"});

    hooks.buildScene = [refs](RunContext& run) -> Status {
        std::optional<LevelData> level;
        if (const std::string* path = run.options.Extra(LevelOption)) {
            Result<LevelData> read = ReadLevelFile(*path);
            if (!read.Ok()) return read.GetError();
            level = std::move(read).Value();
        }
        *refs = BuildGameScene(run.scene);
        if (level) {
            LevelInProgress& starter = refs->controller->AddComponent<LevelInProgress>();
            starter.gm = refs->gm;
            starter.ed = refs->ed;
            starter.level = std::move(*level);
            starter.levelFileName = std::filesystem::path(*run.options.Extra(LevelOption)).stem().string();
            starter.loadSave = !run.options.dataDir.empty();
            run.scene.AwakePending();
        }
        return Success();
    };

    hooks.commands.push_back(ScriptCommandHook{
        "call", "call TARGET OPERATION [INT]", CheckCall,
        [refs](RunContext&, const std::vector<std::string>& args) -> Status {
            Component* target = CallTarget(*refs, args[0]);
            if (target == nullptr) return Error{"call: the scene has no '" + args[0] + "'"};
            const CallArg arg = args.size() == 3 ? CallArg::Int(ParseInt(args[2]).Value()) : CallArg::None();
            if (!target->Call(args[1], arg)) return Error{"call: " + args[0] + " has no operation '" + args[1] + "'"};
            return Success();
        }});

    hooks.stateWriters.push_back([refs](RunContext&, nlohmann::json& state) {
        if (refs->gm != nullptr) WriteGameState(*refs, state);
    });
    return hooks;
}

}  // namespace nb
