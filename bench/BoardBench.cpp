// The cost of the game on a full board: one frame of play with every piece out (100 tiles, 4 eggs,
// 4 items, 3 logs, 3 boulders, 32 ripples showing, every grass tile sinking at once, the bird hopping
// to and fro), and the build of a level (the old board destroyed, the new one built and reset).
// Steady play must allocate nothing; allocations are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

#include <string>

#include "board/LevelText.h"
#include "flow/GameManager.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "scene/LevelInProgress.h"

// Counts allocations for the whole program.
#include "AllocationCount.h"

namespace nb {
namespace {

constexpr std::string_view FullBoard =
    "board:\n"
    ".........N\n"
    "..........\n"
    "...oo.....\n"
    "..........\n"
    ".1.2.3....\n"
    "..........\n"
    ".B..B..B..\n"
    "..........\n"
    "..........\n"
    "S.........\n"
    "egg 0: x=2 y=2 active=true\n"
    "egg 1: x=4 y=2 active=true\n"
    "egg 2: x=6 y=2 active=true\n"
    "egg 3: x=8 y=2 active=true\n"
    "item 0: id=0 x=2 y=8 active=true\n"
    "item 1: id=1 x=4 y=8 active=true\n"
    "item 2: id=0 x=6 y=8 active=true\n"
    "item 3: id=1 x=8 y=8 active=true\n";

// The game on the headless platform, playing the full board.
struct FullGame {
    HeadlessPlatform platform;
    Scene scene{platform.Get()};
    GameRefs refs;

    FullGame() {
        refs = BuildGameScene(scene);
        LevelInProgress& starter = refs.controller->AddComponent<LevelInProgress>();
        starter.gm = refs.gm;
        starter.ed = refs.ed;
        starter.level = ReadLevelText(FullBoard).Value();
        for (int i = 0; i < 60 && !(refs.gm->playing && refs.gm->timing); ++i) platform.Step(scene);
    }

    void Frame() { platform.Step(scene); }

    // A frame of play: the clock never runs out, the bird hops between the start and the grass
    // beside it, and the ripples come back as their lifetime ends.
    void PlayFrame(int64_t frame) {
        refs.gm->timerTime = 0;
        if (frame % 12 == 0) platform.input.PressNextFrame(frame % 24 == 0 ? Action::RIGHT : Action::LEFT);
        Frame();
        if (!refs.gm->ripplePool.front()->ActiveSelf()) RippleEverywhere();
    }

    // Every ripple of the pool showing, each on its own cell.
    void RippleEverywhere() {
        for (int i = 0; i < refs.gm->ripplePoolCount; ++i) refs.gm->Ripple(i % 10, (i / 10) * 3, 1);
    }
};

void BM_FullBoardFrame(benchmark::State& state) {
    FullGame game;
    GameManager& gm = *game.refs.gm;
    // Every grass tile sinks, so slowly that none goes under while the benchmark runs.
    for (TileBehaviour* tile : gm.board.tileBe) {
        if (tile == nullptr) continue;
        tile->tileScaleSpeed = 1e-5f;
        gm.sinkers.push_back(gm.StartSequence(tile->SinkTile()));
    }
    game.RippleEverywhere();
    // The platform's recorders keep every sound and pulse; room for them is made beforehand, so that
    // only the game's own allocations count.
    game.platform.audio.played.reserve(1 << 20);
    game.platform.haptics.pulses.reserve(1 << 20);
    // Warm up: the pools of sequence frames and the lists reach their steady size.
    int64_t frames = 0;
    for (; frames < 600; ++frames) game.PlayFrame(frames);

    const uint64_t allocationsBefore = bench::allocationCount;
    const int64_t firstFrame = frames;
    for (auto _ : state) game.PlayFrame(frames++);
    frames -= firstFrame;
    state.counters["allocsPerFrame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount - allocationsBefore) / static_cast<double>(frames));
    state.counters["sinking"] = static_cast<double>(gm.sinkers.size());
    state.counters["playing"] = gm.playing ? 1 : 0;
    state.counters["birdX"] = game.refs.pc->x;
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMicrosecond);

// The level build alone; the old board's removal at the end of the frame is left out of the timing.
void BM_BuildLevel(benchmark::State& state) {
    FullGame game;
    GameManager& gm = *game.refs.gm;
    for (auto _ : state) {
        gm.BuildLevel();
        state.PauseTiming();
        game.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMicrosecond);

// The build and the frame that removes the old board.
void BM_BuildLevelWithRemoval(benchmark::State& state) {
    FullGame game;
    GameManager& gm = *game.refs.gm;
    for (auto _ : state) {
        gm.BuildLevel();
        game.Frame();
    }
}
BENCHMARK(BM_BuildLevelWithRemoval)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nb

BENCHMARK_MAIN();
