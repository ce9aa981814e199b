// The CPU scene renderer on the real title screen at 1280 x 720: the game's scene built on the
// headless platform from the built assets, one game frame stepped between pictures so that the
// title camera turns and every picture is rasterized anew. Per quality and render scale: the time of
// one picture (walk, rasterize, stretch), the share of frames rasterized, and the allocations per
// warm frame (target 0), on one thread and on four (the pool's threads count as the process's CPU
// time, so the wall time is the one to read). Target: under 4 ms per frame at quality 1 on one core
// (taskset -c 3).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/HeadlessRunner.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/CpuSceneRenderer.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

// Counts allocations for the whole program.
#include "AllocationCount.h"

namespace nb {
namespace {

constexpr int Width = 1280, Height = 720;
constexpr int WarmFrames = 30;

void BM_CpuSceneTitleFrame(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    const float scale = static_cast<float>(state.range(1)) / 100.0f;
    const int threads = static_cast<int>(state.range(2));
    HeadlessOptions options;
    options.assetsDir = BuiltAssetsFolder();
    HeadlessPlatform platform(options);
    Scene scene(platform.Get());
    BuildGameScene(scene);
    const LookLibrary looks = look::MakeGameLooks(false);
    sdl::CpuSceneRenderer renderer(looks, threads);
    renderer.SetQuality(quality);
    renderer.SetRenderScale(scale);
    std::vector<uint32_t> pixels(static_cast<size_t>(Width) * Height);
    for (int i = 0; i < WarmFrames; ++i) {
        platform.Step(scene);
        renderer.Render(scene, pixels.data(), Width, Height, Width, static_cast<float>(scene.Time().time));
    }
    const int rasterizedBefore = renderer.RasterizedCount();
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform.Step(scene);
        const auto seconds = static_cast<float>(scene.Time().time);
        const uint64_t before = bench::allocationCount;
        state.ResumeTiming();
        renderer.Render(scene, pixels.data(), Width, Height, Width, seconds);
        benchmark::DoNotOptimize(pixels.data());
        allocations += bench::allocationCount - before;
        ++frames;
    }
    const auto count = static_cast<double>(frames > 0 ? frames : 1);
    state.counters["drawn"] = renderer.DrawnCount();
    state.counters["rasterized"] = static_cast<double>(renderer.RasterizedCount() - rasterizedBefore) / count;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / count;
    if (renderer.MissingCount() != 0) state.SkipWithError("meshes missing from the looks");
}
BENCHMARK(BM_CpuSceneTitleFrame)
    ->ArgNames({"quality", "scale%", "threads"})
    ->Args({1, 75, 1})
    ->Args({1, 50, 1})
    ->Args({1, 100, 1})
    ->Args({0, 75, 1})
    ->Args({2, 75, 1})
    ->Args({1, 75, 4})
    ->Args({2, 100, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace nb

BENCHMARK_MAIN();
