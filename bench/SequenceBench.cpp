// The cost of starting and finishing a timed sequence, and of starting one and stopping it by its
// handle, once the frame pool is warm. Allocations are counted by replacing the global operator
// new; a warm pool makes none.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

// Counts allocations for the whole program.
#include "AllocationCount.h"

namespace nb {
namespace {

class Runner : public Component {
public:
    int steps = 0;
    // Runs to its end inside the starting call.
    Sequence Quick() {
        ++steps;
        co_return;
    }
    // Stops at its first wait.
    Sequence Waiting() {
        ++steps;
        co_await Wait(1);
        ++steps;
    }
};

struct World {
    HeadlessPlatform platform;
    Scene scene{platform.Get()};
    Runner& runner = scene.CreateObject("runner").AddComponent<Runner>();
    World() {
        scene.AwakePending();
        scene.Step(HeadlessPlatform::FrameSeconds);
    }
};

void Report(benchmark::State& state, uint64_t allocations) {
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_StartAndFinish(benchmark::State& state) {
    World world;
    world.runner.RunSequence(world.runner.Quick());  // warms the pool
    const uint64_t before = bench::allocationCount;
    for (auto _ : state) world.runner.RunSequence(world.runner.Quick());
    Report(state, bench::allocationCount - before);
    benchmark::DoNotOptimize(world.runner.steps);
}
BENCHMARK(BM_StartAndFinish);

void BM_StartWaitAndStop(benchmark::State& state) {
    World world;
    {
        SequenceHandle warm = world.runner.StartSequence(world.runner.Waiting());
        warm.Stop();
    }
    // The scheduler's list of waits is cleared by a frame now and then, as in play.
    int sinceFrame = 0;
    const uint64_t before = bench::allocationCount;
    for (auto _ : state) {
        SequenceHandle handle = world.runner.StartSequence(world.runner.Waiting());
        handle.Stop();
        if (++sinceFrame == 256) {
            state.PauseTiming();
            world.scene.Step(HeadlessPlatform::FrameSeconds);
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    Report(state, bench::allocationCount - before);
}
BENCHMARK(BM_StartWaitAndStop);

}  // namespace
}  // namespace nb

BENCHMARK_MAIN();
