// The interface drawn on the CPU at 1280 x 720: the title screen's frame (the real game scene a
// few frames in, built by the front end's UiBuilder with the baked font), and the same with the
// services' sheet over it (a full-screen dim and a panel of text).
// Time per Draw on one thread and allocations per Draw. Target: the title under 1.5 ms on one core
// (taskset -c 3 build/bin/CpuUiBench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/CpuUiRenderer.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/UiBuilder.h"
#include "platform/sdl/UiLayout.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

#include "AllocationCount.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

constexpr int Width = 1280;
constexpr int Height = 720;

fs::path ProgramFolder() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// The font as the front end bakes it: the built assets' copy, else Debian's.
const sdl::FontAtlas* Font() {
    static const std::unique_ptr<sdl::FontAtlas> font = [] {
        for (const fs::path& path : {ProgramFolder() / ".." / "assets" / "fonts" / "Comfortaa-Bold.ttf",
                                     fs::path("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")}) {
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            Bytes ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            Result<sdl::FontAtlas> baked = sdl::FontAtlas::Bake(std::move(ttf));
            if (baked) return std::make_unique<sdl::FontAtlas>(std::move(baked).Value());
        }
        return std::unique_ptr<sdl::FontAtlas>();
    }();
    return font.get();
}

enum class Screen { Title, TitleWithSheet };

// The game a few frames in, its interface as the window would draw it.
sdl::UiFrame BuildFrame(Screen screen) {
    const std::string assets = (ProgramFolder() / ".." / "assets").string();
    HeadlessPlatform platform(HeadlessOptions{"", assets, 1});
    Scene scene(platform.Get());
    BuildGameScene(scene);
    for (int i = 0; i < 30; ++i) platform.Step(scene);
    const LookLibrary looks = look::MakeGameLooks(false);
    const sdl::UiBuilder builder(looks, Font());
    const sdl::UiLayout layout = sdl::UiLayout::ForScreen(Width, Height);
    sdl::UiFrame frame = builder.Build(scene, layout, sdl::UiState{});
    if (screen == Screen::TitleWithSheet)
        builder.AddScreen(frame, layout, "Leaderboard",
                          {"1. You  0:12.345", "2. You  0:14.001", "3. You  0:15.500", "4. You  0:21.010"});
    return frame;
}

void BM_CpuUiDraw(benchmark::State& state) {
    if (Font() == nullptr) {
        state.SkipWithError("no font: install fonts-comfortaa (scripts/packages.sh)");
        return;
    }
    const sdl::UiFrame frame = BuildFrame(static_cast<Screen>(state.range(0)));
    const sdl::CpuUiRenderer renderer(Font());
    // The scene's sky under the interface; the cost of a blend does not depend on what is below,
    // so the picture is not refilled between draws.
    std::vector<uint32_t> pixels(static_cast<size_t>(Width) * Height, 0x008CCCF2);
    renderer.Draw(frame, pixels.data(), Width, Height, Width);  // warm
    const uint64_t before = bench::allocationCount;
    for (auto _ : state) {
        renderer.Draw(frame, pixels.data(), Width, Height, Width);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    const uint64_t allocations = bench::allocationCount - before;
    state.counters["allocs/draw"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["triangles"] = static_cast<double>(frame.vertices.size() / 3);
}
BENCHMARK(BM_CpuUiDraw)
    ->Arg(static_cast<int>(Screen::Title))
    ->Arg(static_cast<int>(Screen::TitleWithSheet))
    ->ArgName("screen")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nb

BENCHMARK_MAIN();
