// The record codec's speed: reading a level file, reading a save file, writing a save file.
// bench/compare-with-mono.sh runs this beside BinaryFormatter on the very same files, given in the
// folder NB_CODEC_BENCH_DIR (level.dat, save.dat); without it the files are made here by our writer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "persistence/RecordCodec.h"
#include "platform/core/Random.h"

namespace nb {
namespace {

// A level like the shipped ones: every member set, strings, eggs and items placed.
LevelData SampleLevel() {
    Random random(7);
    LevelData level(true, random);
    level.author = "Brindel";
    level.levelName = "Around the Pond";
    level.fileName = "L07";
    for (size_t i = 0; i < 4; ++i) {
        level.eggData[i].active = true;
        level.itemData[i].active = i < 2;
        level.itemData[i].itemID = static_cast<int32_t>(i % 3);
        level.itemData[i].x = static_cast<int32_t>(2 + i);
        level.itemData[i].y = 5;
    }
    return level;
}

// A save well into the game: half of the levels done, with tries, percentages and best times.
PlayerData SampleSave() {
    PlayerData player;
    player.currentLevel = 31;
    player.speedSliderPosition = 12;
    for (int i = 0; i < 32; ++i) {
        LevelInfo& info = player.levelInfo[static_cast<size_t>(i)];
        info.done = true;
        info.tries = 3 + i;
        info.percent = 100.0f * static_cast<float>(i % 7 + 1) / 7.0f;
        info.plus = i % 2 == 0;
        info.bestTime = info.plus ? 11.5f + static_cast<float>(i) * 0.37f : 0.0f;
    }
    return player;
}

Bytes FileOr(const char* name, const Bytes& fallback) {
    const char* dir = std::getenv("NB_CODEC_BENCH_DIR");
    if (dir == nullptr || *dir == '\0') return fallback;
    std::ifstream in(std::string(dir) + "/" + name, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "CodecBench: cannot read %s/%s\n", dir, name);
        std::exit(1);
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const Bytes& LevelFile() {
    static const Bytes bytes = FileOr("level.dat", WriteLevelData(SampleLevel()));
    return bytes;
}

const Bytes& SaveFile() {
    static const Bytes bytes = FileOr("save.dat", WritePlayerData(SampleSave()));
    return bytes;
}

void ReadLevelFile(benchmark::State& state) {
    const Bytes& bytes = LevelFile();
    for (auto _ : state) {
        Result<LevelData> level = ReadLevelData(bytes);
        if (!level) {
            state.SkipWithError(level.ErrorMessage().c_str());
            break;
        }
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadLevelFile);

void ReadSaveFile(benchmark::State& state) {
    const Bytes& bytes = SaveFile();
    for (auto _ : state) {
        Result<PlayerData> player = ReadPlayerData(bytes);
        if (!player) {
            state.SkipWithError(player.ErrorMessage().c_str());
            break;
        }
        benchmark::DoNotOptimize(player);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadSaveFile);

void WriteSaveFile(benchmark::State& state) {
    const Result<PlayerData> player = ReadPlayerData(SaveFile());
    if (!player) {
        state.SkipWithError(player.ErrorMessage().c_str());
        return;
    }
    for (auto _ : state) {
        Bytes bytes = WritePlayerData(player.Value());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(WriteSaveFile);

}  // namespace
}  // namespace nb

BENCHMARK_MAIN();
