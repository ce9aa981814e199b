// Saving against the frame: the first start (whose first frame writes the save) and the frames
// around level ends (each writes the save and the services store), on the real disk with another
// program's writes keeping it busy, once with the saves on the writer thread as the game makes them
// and once written inside the frame as they used to be. Target: no frame over 20 ms caused by a save.
//
//   build/bin/SaveBench [--runs N] [--level-ends N] [--no-load]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "flow/GameManager.h"
#include "persistence/RecordCodec.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"

namespace nb {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double FrameBudgetMs = 20;

fs::path ProgramFolder() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// A folder of its own beside the build (on the disk, not on a memory file system), removed at the end.
struct Folder {
    fs::path path;
    explicit Folder(const fs::path& under) {
        std::string pattern = (under / "nestbound-save-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

// Another program's writes: 16 MiB at a time, each flushed to the disk, until stopped.
class BusyDisk {
public:
    explicit BusyDisk(const fs::path& folder) : file((folder / "busy.bin").string()) {
        thread = std::thread([this] { Run(); });
    }
    ~BusyDisk() {
        stop = true;
        thread.join();
        ::unlink(file.c_str());
    }
    BusyDisk(const BusyDisk&) = delete;
    BusyDisk& operator=(const BusyDisk&) = delete;

private:
    void Run() {
        const std::vector<char> chunk(16 << 20, 'x');
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        for (int n = 0; !stop; ++n) {
            if (n % 16 == 0) ::lseek(fd, 0, SEEK_SET);
            if (::write(fd, chunk.data(), chunk.size()) < 0) break;
            ::fdatasync(fd);
        }
        ::close(fd);
    }
    std::string file;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// The data folder as the game had it before the writer thread: every write inside the call.
class InlineFiles : public DiskFiles {
public:
    using DiskFiles::DiskFiles;
    Status WriteSoon(const std::string& path, Bytes bytes) override { return WriteAll(path, bytes); }
};

struct Times {
    std::vector<double> ms;
    double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double Median() const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    size_t Over(double limit) const {
        return static_cast<size_t>(std::count_if(ms.begin(), ms.end(), [&](double t) { return t > limit; }));
    }
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A headless game over the real data folder, its files written on the thread or inline.
struct Game {
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Files> inlineFiles;
    std::unique_ptr<Platform> bundle;
    std::unique_ptr<Scene> scene;
    GameRefs refs;

    Game(const fs::path& data, const fs::path& assets, bool inlineWrites) {
        platform = std::make_unique<HeadlessPlatform>(HeadlessOptions{data.string(), assets.string(), 1, true});
        Platform& p = platform->Get();
        if (inlineWrites) {
            inlineFiles = std::make_unique<InlineFiles>(data.string());
            bundle = std::make_unique<Platform>(Platform{p.app, p.input, p.audio, p.haptics, *inlineFiles, p.assets,
                                                         p.services, p.random, p.clipboard});
        }
        scene = std::make_unique<Scene>(bundle ? *bundle : p);
        refs = BuildGameScene(*scene);
    }
    ~Game() {
        scene.reset();
        if (inlineFiles) inlineFiles->Flush();
    }
    double TimedStep() {
        const Clock::time_point start = Clock::now();
        platform->Step(*scene);
        return Since(start);
    }
};

// The first frame of first starts: a fresh data folder each time, the save written in that frame.
Times FirstStarts(const fs::path& under, const fs::path& assets, bool inlineWrites, int runs) {
    Times t;
    for (int i = 0; i < runs; ++i) {
        const Folder data(under);
        Game game(data.path, assets, inlineWrites);
        t.ms.push_back(game.TimedStep());
    }
    return t;
}

// Level ends in a game: each frame that ends a level (the save, the services' report) and the ten
// after it, as the window would step them.
Times LevelEnds(const fs::path& under, const fs::path& assets, bool inlineWrites, int levelEnds) {
    const Folder data(under);
    Game game(data.path, assets, inlineWrites);
    for (int i = 0; i < 40; ++i) game.platform->Step(*game.scene);
    game.refs.gm->StartGame();
    for (int i = 0; i < 30; ++i) game.platform->Step(*game.scene);
    Times t;
    for (int end = 0; end < levelEnds; ++end) {
        const Clock::time_point start = Clock::now();
        game.refs.gm->percent = 100;
        game.refs.gm->NextLevel();
        game.platform->Step(*game.scene);
        t.ms.push_back(Since(start));
        for (int i = 0; i < 10; ++i) t.ms.push_back(game.TimedStep());
    }
    return t;
}

void Print(const char* what, const char* how, const Times& t) {
    std::printf("%-34s %-22s frames %4zu  median %7.2f ms  max %7.2f ms  over %.0f ms: %zu\n", what, how, t.ms.size(),
                t.Median(), t.Max(), FrameBudgetMs, t.Over(FrameBudgetMs));
}

}  // namespace
}  // namespace nb

int main(int argc, char** argv) {
    using namespace nb;
    int runs = 20;
    int levelEnds = 30;
    bool load = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--level-ends" && i + 1 < argc) {
            levelEnds = std::atoi(argv[++i]);
        } else if (arg == "--no-load") {
            load = false;
        } else {
            std::fprintf(stderr, "usage: SaveBench [--runs N] [--level-ends N] [--no-load]\n");
            return 2;
        }
    }
    const fs::path assets = ProgramFolder() / ".." / "assets";
    if (!fs::is_directory(assets)) {
        std::fprintf(stderr, "SaveBench: no built assets at %s\n", assets.c_str());
        return 2;
    }
    // Beside the build, on the disk the game would save to, not in a memory file system.
    const fs::path under = ProgramFolder() / "..";
    std::unique_ptr<BusyDisk> busy;
    if (load) busy = std::make_unique<BusyDisk>(under);
    std::printf("another writer on the disk: %s\n", load ? "yes (16 MiB writes, each flushed)" : "no");

    const Times threadedStart = FirstStarts(under, assets, false, runs);
    const Times inlineStart = FirstStarts(under, assets, true, runs);
    const Times threadedEnds = LevelEnds(under, assets, false, levelEnds);
    const Times inlineEnds = LevelEnds(under, assets, true, levelEnds);
    Print("first start: the first frame", "writer thread", threadedStart);
    Print("first start: the first frame", "inside the frame", inlineStart);
    Print("level ends and the 10 frames after", "writer thread", threadedEnds);
    Print("level ends and the 10 frames after", "inside the frame", inlineEnds);
    const bool met = threadedStart.Over(FrameBudgetMs) == 0 && threadedEnds.Over(FrameBudgetMs) == 0;
    std::printf("target (no frame over %.0f ms caused by a save, on the writer thread): %s\n", FrameBudgetMs,
                met ? "met" : "missed");
    return 0;
}
