// The start of the game with 64 levels in the packaged assets: the whole program from its start to
// the title screen's first frame (the headless runner, a real data folder, the state written to
// /dev/null), the same in-process (platform, scene, start-up and first frame), and the load of one
// level through LoadLevelNumber. Targets: under 30 ms to the title; a level load under 300 µs.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "persistence/EditorManager.h"
#include "persistence/RecordCodec.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"

extern char** environ;

namespace nb {
namespace {

namespace fs = std::filesystem;

constexpr int LevelCount = 64;

fs::path ProgramFolder() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// A folder of its own under the temporary folder, removed at the end.
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "nestbound-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

// 64 level files: the shipped ones in turn (the built assets beside the program), or random levels
// when none are there.
const Folder& Assets() {
    static const Folder made;
    static const bool filled = [] {
        std::vector<fs::path> shipped;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(ProgramFolder() / ".." / "assets", ec)) {
            if (entry.path().extension() == ".dat") shipped.push_back(entry.path());
        }
        Random random(3);
        for (int i = 0; i < LevelCount; ++i) {
            char name[16];
            std::snprintf(name, sizeof(name), "L%03d.dat", i + 1);
            if (!shipped.empty()) {
                fs::copy_file(shipped[static_cast<size_t>(i) % shipped.size()], made.path / name,
                              fs::copy_options::overwrite_existing);
            } else {
                const Bytes bytes = WriteLevelData(LevelData(true, random));
                std::ofstream(made.path / name, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
        }
        return true;
    }();
    static_cast<void>(filled);
    return made;
}

int Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program from its start to the end of the title's first frame (and the state written, and the
// program ended): an upper bound of the time to the first frame. With a save file in the data
// folder (the usual start), and the first start, which writes the save at once.
void BM_ProgramToTitleFrame(benchmark::State& state) {
    const bool firstStart = state.range(0) == 1;
    const Folder data;
    const Folder work;
    const std::string script = (work.path / "one-frame.txt").string();
    std::ofstream(script) << "wait 1\n";
    const std::vector<std::string> args{(ProgramFolder() / "nestbound").string(),
                                        "--headless",
                                        "--assets",
                                        Assets().path.string(),
                                        "--data-dir",
                                        data.path.string(),
                                        "--script",
                                        script,
                                        "--state-out",
                                        "/dev/null"};
    if (Spawn(args) != 0) {
        state.SkipWithError("nestbound --headless failed");
        return;
    }
    for (auto _ : state) {
        if (firstStart) {
            state.PauseTiming();
            fs::remove(data.path / "save.dat");
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(Spawn(args));
    }
}
BENCHMARK(BM_ProgramToTitleFrame)->Arg(0)->Arg(1)->ArgName("firstStart")->Unit(benchmark::kMillisecond)->UseRealTime();

// In the process: the platform over the real folders, the scene, the start-up and the first frame.
void BM_StartUpToTitleFrame(benchmark::State& state) {
    const Folder data;
    {
        HeadlessPlatform platform(HeadlessOptions{data.path.string(), Assets().path.string(), 1});
        Scene scene(platform.Get());
        BuildGameScene(scene);
        platform.Step(scene);  // writes the save once
    }
    for (auto _ : state) {
        auto platform =
            std::make_unique<HeadlessPlatform>(HeadlessOptions{data.path.string(), Assets().path.string(), 1});
        auto scene = std::make_unique<Scene>(platform->Get());
        const GameRefs refs = BuildGameScene(*scene);
        platform->Step(*scene);
        benchmark::DoNotOptimize(refs.gm->levelFileNames.size());
        // The scene and the platform go outside the measured time.
        state.PauseTiming();
        scene.reset();
        platform.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTitleFrame)->Unit(benchmark::kMillisecond);

// One level through LoadLevelNumber in a game in progress: the file read and checked, the old board
// torn down and the new one built and reset, the menus closed. The frame that removes the old board
// runs outside the measured time.
void BM_LoadLevelNumber(benchmark::State& state) {
    const Folder data;
    HeadlessPlatform platform(HeadlessOptions{data.path.string(), Assets().path.string(), 1});
    Scene scene(platform.Get());
    const GameRefs refs = BuildGameScene(scene);
    for (int i = 0; i < 40; ++i) platform.Step(scene);
    refs.gm->StartGame();
    int level = 0;
    for (auto _ : state) {
        refs.ed->LoadLevelNumber(level);
        state.PauseTiming();
        platform.Step(scene);
        level = (level + 1) % LevelCount;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelNumber)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nb

BENCHMARK_MAIN();
