// The cost of one steady frame of the engine core: 300 scene objects, 100 running sequences with
// mixed waits, 20 animation controllers playing looping clips with tracks, events and triggered
// transitions. Allocations are counted by replacing the global operator new; steady play must make
// none.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

// Counts allocations for the whole program.
#include "AllocationCount.h"

namespace nb {
namespace {

// A piece of the board that moves a little every frame.
class Bobber : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += Time().deltaTime;
        Vec3 p = Object().LocalPosition();
        // Subtracting the whole part keeps the height in the range from 0 up to 1: a phase of 2.25
        // gives 0.25. Only y is written, so a Driver sliding the same tile along x is not
        // disturbed.
        p.y = phase - static_cast<float>(static_cast<int>(phase));
        Object().SetLocalPosition(p);
    }
};

// Runs the kinds of sequences the game runs: per-frame slides, timed delays, end-of-frame waits,
// and triggers on an animation controller.
class Driver : public Component {
public:
    // Stays null for a Driver whose tile has no controller, so Loop tests it before setting the
    // trigger.
    Animator* animator = nullptr;
    int kind = 0;
    int events = 0;

    // The two names accepted are those of the events in MakeController's clips. An event added
    // there under another name returns false and is missing from the count.
    bool Call(std::string_view operation, const CallArg&) override {
        if (operation != "Step" && operation != "Land") return false;
        ++events;
        return true;
    }

    // Never finishes, so the number of running sequences holds at the 100 that SteadyFrame checks
    // for. The coroutine refers to this Driver rather than a copy, so the Driver must outlive it.
    Sequence Loop() {
        for (;;) {
            switch (kind % 4) {
                case 0:
                    for (int i = 0; i < 10; ++i) {
                        Vec3 p = Object().LocalPosition();
                        p.x += 0.1f;
                        Object().SetLocalPosition(p);
                        co_await NextFrame();
                    }
                    break;
                case 1:
                    co_await Wait(0.25f);
                    break;
                case 2:
                    co_await EndOfFrame();
                    break;
                default:
                    co_await WaitRealtime(0.1f);
                    // Kinds equal tile numbers and the first 20 tiles have controllers, so just
                    // kinds 3, 7, 11, 15 and 19 set the trigger.
                    if (animator != nullptr) animator->SetTrigger("Hop");
                    break;
            }
        }
    }
};

// One controller is built and shared, read-only, by all the animators. Its track paths must match
// the names of the children that World creates under a tile: "model", and "shadow" below it.
std::shared_ptr<const AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "piece";
    Clip idle{"idle", 1.0f, true, {}, {}};
    // The first and last keys agree, and 0 and 360 degrees are the same pose, so the loop has no
    // jump where it restarts.
    idle.tracks.push_back({"model", TrackProperty::Position, {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1, {0, 0, 0}}}});
    idle.tracks.push_back({"model", TrackProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 360, 0}}}});
    idle.events.push_back({0.5f, "Step", {}, {}});
    Clip hop{"hop", 0.4f, false, {}, {}};
    hop.tracks.push_back(
        {"model", TrackProperty::Scale, {{0, {1, 1, 1}}, {0.2f, {1.2f, 0.8f, 1.2f}}, {0.4f, {1, 1, 1}}}});
    hop.tracks.push_back(
        {"model/shadow", TrackProperty::Active, {{0, {1, 0, 0}}, {0.3f, {0, 0, 0}}, {0.35f, {1, 0, 0}}}});
    hop.events.push_back({0, "Step", {}, {}});
    hop.events.push_back({0.4f, "Land", {}, {}});
    c->states.push_back({"idle", std::move(idle)});
    c->states.push_back({"hop", std::move(hop)});
    c->transitions.push_back({"", "hop", {{ConditionKind::Trigger, "Hop"}}, false});
    c->transitions.push_back({"hop", "idle", {}, false});
    // The same name stands in the transition's condition and in Driver's SetTrigger call; change
    // all three together.
    c->triggers = {"Hop"};
    return c;
}

struct World {
    HeadlessPlatform platform;
    // Declared after the platform because its initializer uses it; members are built in this order
    // and destroyed in reverse.
    Scene scene{platform.Get()};

    World() {
        const auto controller = MakeController();
        GameObject& grid = scene.CreateObject("gridHandle");
        int objects = 2;  // the root and the grid
        int sequences = 0;
        int animators = 0;
        // The first 20 tiles take three objects each, bringing 2 to 62; the other 119 take two
        // each and end exactly on 300. With 21 animators the count would go from 65 to 299 and
        // then 301, and SteadyFrame would refuse the scene.
        for (int i = 0; objects < 300; ++i) {
            GameObject& tile = scene.CreateObject("tile", &grid);
            tile.SetLocalPosition({static_cast<float>(i % 10) * 16, 0, static_cast<float>(i / 10) * 16});
            ++objects;
            GameObject& model = scene.CreateObject("model", &tile);
            ++objects;
            // The animator count rises further down, so this test and the one there pick the same
            // tiles: each shadow belongs to a tile with a controller.
            if (animators < 20 && objects + 1 <= 300) {
                scene.CreateObject("shadow", &model);
                ++objects;
            }
            if (i % 3 == 0) tile.AddComponent<Bobber>();
            if (sequences < 100) {
                Driver& driver = tile.AddComponent<Driver>();
                driver.kind = sequences++;
                if (animators < 20) {
                    driver.animator = &tile.AddComponent<Animator>(controller);
                    ++animators;
                }
            }
        }
        scene.AwakePending();
        for (int i = 0; i < grid.ChildCount(); ++i) {
            // Tiles after the first hundred have no Driver and are passed over.
            if (Driver* d = grid.Child(i).GetComponent<Driver>()) d->RunSequence(d->Loop());
        }
        // Warm up: every list and pool reaches its steady size.
        for (int i = 0; i < 600; ++i) scene.Step(HeadlessPlatform::FrameSeconds);
    }
};

// Sums the events since the scene was built, warm-up included, so callers need the difference of
// two readings. The scene must hold "gridHandle", as the result of Find is used unchecked.
int AnimationEvents(const Scene& scene) {
    int events = 0;
    const GameObject& grid = *scene.Root().Find("gridHandle");
    for (int i = 0; i < grid.ChildCount(); ++i) {
        if (const Driver* d = grid.Child(i).GetComponent<Driver>()) events += d->events;
    }
    return events;
}

// `headless`: the whole frame of the headless platform (its input step as well).
void SteadyFrame(benchmark::State& state, bool headless) {
    // Built outside the timed loop, so neither construction nor warm-up enters the time or the
    // counts below.
    World world;
    if (world.scene.ObjectCount() != 300 || world.scene.Sequences().RunningCount() != 100) {
        state.SkipWithError("the scene is not the one measured");
        return;
    }
    const int eventsBefore = AnimationEvents(world.scene);
    const uint64_t before = bench::allocationCount;
    for (auto _ : state) {
        if (headless) {
            world.platform.Step(world.scene);
        } else {
            world.scene.Step(HeadlessPlatform::FrameSeconds);
        }
    }
    // Read before the counters are filled in, because adding entries to that map allocates and
    // would be charged to the frames.
    const uint64_t allocations = bench::allocationCount - before;
    state.counters["objects"] = world.scene.ObjectCount();
    state.counters["sequences"] = world.scene.Sequences().RunningCount();
    state.counters["events_per_frame"] =
        benchmark::Counter(AnimationEvents(world.scene) - eventsBefore, benchmark::Counter::kAvgIterations);
    // The plain total stands beside the average so that a rare allocation still shows: 1 in 100000
    // frames averages just 0.00001.
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_SteadyFrame(benchmark::State& state) {
    SteadyFrame(state, false);
}
void BM_SteadyHeadlessFrame(benchmark::State& state) {
    SteadyFrame(state, true);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nb

BENCHMARK_MAIN();
