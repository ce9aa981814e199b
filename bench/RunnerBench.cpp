// The headless runner plays ten minutes of the idle scene (36,000 frames at 60 a second): building
// the scene, the script's frames and the final state. Target: under one second.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "app/SceneHooks.h"
#include "app/Script.h"

namespace {

constexpr int TenMinutesOfFrames = 36'000;

void BM_RunnerIdleTenMinutes(benchmark::State& state) {
    const nb::SceneHooks hooks = nb::IdleHooks();
    const nb::Result<nb::Script> script = nb::ParseScript("wait " + std::to_string(TenMinutesOfFrames) + "\n", hooks);
    if (!script.Ok()) {
        state.SkipWithError(script.ErrorMessage().c_str());
        return;
    }
    nb::RunOptions options;
    options.headless = true;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = nb::RunScript(options, *script, out, err, hooks);
        if (code != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(TenMinutesOfFrames), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RunnerIdleTenMinutes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
