// Share codes of the 64 shipped levels: how long a code is (median and longest, in characters, the
// goal being a typical level under 120), and how long encoding and decoding one take.
//   ShareCodeBench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "board/LevelText.h"
#include "board/ShareCode.h"

namespace {

using namespace nb;

// Level texts are read from the source tree and parsed once, encoded once, and both lists then
// live in function statics that the two benchmarks share. The main function asks for the codes
// first, which builds the levels too, so no file reading falls inside a timed loop. It prints the
// length figures before handing over to the benchmark library, and stops early when there are no
// codes.
std::vector<LevelData> ShippedLevels() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(NB_SOURCE_DIR "/levels")) {
        if (entry.path().filename().string().starts_with("L") && entry.path().extension() == ".txt") {
            paths.push_back(entry.path());
        }
    }
    // A directory is walked in no set order; sorting by path keeps each index on the same level
    // from run to run.
    std::sort(paths.begin(), paths.end());
    std::vector<LevelData> levels;
    for (const auto& path : paths) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // A file that does not parse is left out, so the count printed later is of the levels
        // actually read.
        if (Result<LevelData> level = ReadLevelText(text.str())) levels.push_back(std::move(level.Value()));
    }
    return levels;
}

const std::vector<LevelData>& Levels() {
    static const std::vector<LevelData> levels = ShippedLevels();
    return levels;
}

const std::vector<std::string>& Codes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> made;
        for (const LevelData& level : Levels()) made.push_back(EncodeShareCode(level).Value());
        return made;
    }();
    return codes;
}

// One code per iteration, going round the 64 levels.
void BM_Encode(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeShareCode(Levels()[i]));
        // Wraps from the last level to the first: with 64 levels, 63 is followed by 0. The
        // remainder needs a list that is not empty, which main checks before any benchmark runs.
        i = (i + 1) % Levels().size();
    }
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        // The codes were made beforehand, so encoding is no part of this time.
        benchmark::DoNotOptimize(DecodeShareCode(Codes()[i]));
        i = (i + 1) % Codes().size();
    }
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<size_t> lengths;
    for (const std::string& code : Codes()) lengths.push_back(code.size());
    std::sort(lengths.begin(), lengths.end());
    if (lengths.empty()) {
        std::fprintf(stderr, "ShareCodeBench: no levels in %s/levels\n", NB_SOURCE_DIR);
        return 1;
    }
    const size_t n = lengths.size();
    // An even count has no middle element, so the two around the middle are averaged: for 64
    // levels, those at 31 and 32 of the sorted list.
    const double median = n % 2 ? static_cast<double>(lengths[n / 2])
                                : (static_cast<double>(lengths[n / 2 - 1]) + static_cast<double>(lengths[n / 2])) / 2;
    // A code of exactly 120 characters counts here, since the goal is to be under 120.
    const size_t over =
        static_cast<size_t>(std::count_if(lengths.begin(), lengths.end(), [](size_t l) { return l >= 120; }));
    std::printf("share codes of %zu levels: shortest %zu, median %.1f, longest %zu characters; %zu of 120 or more\n", n,
                lengths.front(), median, lengths.back(), over);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
