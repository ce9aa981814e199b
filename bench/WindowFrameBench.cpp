// The window's own loop, timed as a player runs it: events, one scene frame drawn by the real
// renderer, the frame shown, the limiter's wait. It runs on whatever display SDL finds (an X server,
// or SDL's offscreen driver with EGL when there is none), in a data folder of its own. It reports
//   presented   frames a second over the run
//   work        a frame's events + step + drawing + show, p50 / p99 / max in ms
//   allocations per warm frame (counted from the 300th frame on; target 0)
//   key to show with --keys: presses of the arrow keys pushed from another thread at random moments,
//               and the time from each push to the end of the show of the first frame that read
//               it, p50 / p99 / max
// usage: WindowFrameBench [--renderer gl|cpu] [--size WxH] [--seconds S] [--screen title|play]
//                         [--quality Q] [--keys] [--threads N] [--picture FILE.png]
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/WindowedGame.h"
#include "flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

#include "AllocationCount.h"

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;
// The coroutine frames' pool grows while the title's ripples reach their most at once (a few
// seconds); from then on a frame is warm.
constexpr int WarmFrames = 300;

struct Options {
    sdl::RendererKind renderer = sdl::RendererKind::Cpu;
    int width = 1280, height = 720;
    double seconds = 5;
    bool play = false;
    int quality = 1;
    bool keys = false;
    int threads = -1;
    std::string picture;  // the last frame, to see what was measured
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--renderer" && hasValue) {
            const std::string r = argv[++i];
            if (r != "gl" && r != "cpu") return false;
            o.renderer = r == "gl" ? sdl::RendererKind::Gl : sdl::RendererKind::Cpu;
        } else if (a == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 16 || o.height < 16 ||
                o.width > 8192 || o.height > 8192)
                return false;
        } else if (a == "--seconds" && hasValue) {
            o.seconds = std::clamp(std::atof(argv[++i]), 0.5, 600.0);
        } else if (a == "--screen" && hasValue) {
            const std::string s = argv[++i];
            if (s != "title" && s != "play") return false;
            o.play = s == "play";
        } else if (a == "--quality" && hasValue) {
            o.quality = std::clamp(std::atoi(argv[++i]), 0, 2);
        } else if (a == "--threads" && hasValue) {
            o.threads = std::clamp(std::atoi(argv[++i]), 1, 64);
        } else if (a == "--picture" && hasValue) {
            o.picture = argv[++i];
        } else if (a == "--keys") {
            o.keys = true;
        } else {
            return false;
        }
    }
    return true;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// p50, p99 and max of a list of durations, in ms.
void PrintSpread(const char* what, std::vector<Clock::duration> values) {
    if (values.empty()) {
        std::printf("%-12s none\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    auto at = [&](double share) {
        return Ms(values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))]);
    };
    std::printf("%-12s p50 %.2f ms  p99 %.2f ms  max %.2f ms  (%zu)\n", what, at(0.5), at(0.99), Ms(values.back()),
                values.size());
}

// Presses of up and down in turn (the menu's focus moves, or the bird hops) at random moments, 3 to
// 8 display periods apart.
class KeyPusher {
public:
    void Start() {
        pushed.reserve(100000);
        worker = std::thread([this] {
            std::mt19937 random(12345);
            std::uniform_int_distribution<int> gap(50, 133);
            for (bool up = false; !stop.load(); up = !up) {
                std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
                SDL_Event e{};
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = up ? SDLK_UP : SDLK_DOWN;
                e.key.keysym.scancode = up ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN;
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    pushed.push_back(Clock::now());
                }
                SDL_PushEvent(&e);
                e.type = SDL_KEYUP;
                SDL_PushEvent(&e);
            }
        });
    }
    void Stop() {
        stop = true;
        if (worker.joinable()) worker.join();
    }
    // The presses pushed before `read`, each shown at `shown`.
    void Read(Clock::time_point read, Clock::time_point shown, std::vector<Clock::duration>& latencies) {
        const std::lock_guard<std::mutex> lock(mutex);
        while (next < pushed.size() && pushed[next] <= read) latencies.push_back(shown - pushed[next++]);
    }

private:
    std::thread worker;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<Clock::time_point> pushed;
    size_t next = 0;
};

int Run(const Options& o) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("nb-window-bench-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(data);
    const LookLibrary looks = look::MakeGameLooks(false);
    sdl::FrontEndOptions options;
    options.window.width = o.width;
    options.window.height = o.height;
    options.window.renderer = o.renderer;
    options.window.allowOffscreen = true;
    options.dataDir = data.string();
    options.assetsDir = BuiltAssetsFolder();
    options.fontPath = options.assetsDir + "/fonts/Comfortaa-Bold.ttf";
    options.sound = false;
    options.seed = 1;
    options.renderThreads = o.threads;
    Result<std::unique_ptr<sdl::SdlFrontEnd>> created = sdl::SdlFrontEnd::Create(looks, options);
    if (!created) {
        std::fprintf(stderr, "WindowFrameBench: %s\n", created.ErrorMessage().c_str());
        return 1;
    }
    sdl::SdlFrontEnd& front = **created;
    int result = 0;
    {
        Scene scene(front.Get());
        BuildGameScene(scene);
        const WindowedGame game = WindowedGame::Find(scene);
        front.SetFocus(game.focus);
        front.SetQuality(o.quality);

        std::vector<Clock::duration> work, latencies;
        work.reserve(100000);
        latencies.reserve(10000);
        KeyPusher keys;
        uint64_t allocations = 0;
        int frames = 0, counted = 0;
        float frameSeconds = 1.0f / 60.0f;
        Clock::time_point firstCounted{};
        Clock::time_point end{};
        for (;; ++frames) {
            // Past the title's short pause, the player presses Start.
            if (frames == 90 && o.play && game.gm != nullptr) game.gm->StartGame();
            const bool warm = frames >= WarmFrames;
            if (frames == WarmFrames) {
                firstCounted = Clock::now();
                end = firstCounted +
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
                if (o.keys) keys.Start();
            }
            if (warm && Clock::now() >= end) {
                if (!o.picture.empty()) {
                    scene.Step(1.0f / 60, &front);
                    if (Status saved = front.SaveScreenshot(o.picture); !saved)
                        std::fprintf(stderr, "WindowFrameBench: %s\n", saved.ErrorMessage().c_str());
                }
                break;
            }
            const uint64_t allocatedBefore = bench::allocationCount;
            const Clock::time_point start = Clock::now();
            front.PollEvents();
            scene.Step(std::min(frameSeconds, 0.1f), &front);
            front.Show();
            const Clock::time_point shown = Clock::now();
            if (warm) {
                allocations += bench::allocationCount - allocatedBefore;
                ++counted;
                work.push_back(shown - start);
                keys.Read(start, shown, latencies);
            }
            frameSeconds = front.WaitForNextFrame();
        }
        keys.Stop();
        const double span = std::chrono::duration<double>(Clock::now() - firstCounted).count();
        std::printf("%s renderer, %dx%d, %s, quality %d, %.1f s\n", sdl::RendererName(front.Renderer()), o.width,
                    o.height, o.play ? "play" : "title", o.quality, span);
        std::printf("%-12s %.1f frames a second\n", "presented", counted / span);
        PrintSpread("work", work);
        std::printf("%-12s %.2f per warm frame\n", "allocations",
                    static_cast<double>(allocations) / std::max(counted, 1));
        if (o.keys) PrintSpread("key to show", latencies);
        if (front.Renderer() != o.renderer) result = 1;
    }
    created->reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return result;
}

}  // namespace
}  // namespace nb

int main(int argc, char** argv) {
    nb::Options o;
    if (!nb::Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: WindowFrameBench [--renderer gl|cpu] [--size WxH] [--seconds S] [--screen title|play] "
                     "[--quality Q] [--keys] [--threads N] [--picture FILE.png]\n");
        return 2;
    }
    return nb::Run(o);
}
