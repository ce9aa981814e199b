// Proving levels as the game proves an edited one, with the 64 shipped levels standing in for
// edited ones: each proved on this one thread (run it under taskset for one core), the median and
// slowest times printed. Then the slowest again on the prover's worker thread while this thread
// asks for its progress 60 times a second, as a frame of the editor would: the longest ask shows
// that a frame never waits for the proof.
//   ProverBench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/LevelText.h"
#include "solver/Prover.h"

namespace {

using namespace nb;
using Clock = std::chrono::steady_clock;

double Since(const Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Shipped {
    std::string name;
    LevelData level;
};

std::vector<Shipped> ShippedLevels() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(NB_SOURCE_DIR "/levels")) {
        if (entry.path().filename().string().starts_with("L") && entry.path().extension() == ".txt") {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Shipped> levels;
    for (const auto& path : paths) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        if (Result<LevelData> level = ReadLevelText(text.str())) {
            levels.push_back({path.stem().string(), std::move(level.Value())});
        }
    }
    return levels;
}

}  // namespace

int main() {
    const std::vector<Shipped> levels = ShippedLevels();
    if (levels.empty()) {
        std::fprintf(stderr, "ProverBench: no levels in %s/levels\n", NB_SOURCE_DIR);
        return 1;
    }
    struct Timed {
        double seconds;
        const Shipped* level;
        ProofVerdict verdict;
    };
    std::vector<Timed> times;
    for (const Shipped& shipped : levels) {
        const Clock::time_point start = Clock::now();
        ProofVerdict verdict = ProveLevel(shipped.level);
        times.push_back({Since(start), &shipped, std::move(verdict)});
    }
    int perfect = 0;
    double total = 0;
    for (const Timed& t : times) {
        perfect += t.verdict.kind == ProofVerdict::Kind::Perfect ? 1 : 0;
        total += t.seconds;
    }
    std::vector<Timed> sorted = times;
    std::sort(sorted.begin(), sorted.end(), [](const Timed& a, const Timed& b) { return a.seconds < b.seconds; });
    const size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2].seconds : (sorted[n / 2 - 1].seconds + sorted[n / 2].seconds) / 2;
    const Timed& slowest = sorted.back();
    std::printf(
        "proved %zu levels on one thread: %d perfect; median %.1f ms, slowest %.0f ms (%s: %s, %llu states), "
        "all %.2f s\n",
        n, perfect, median * 1000, slowest.seconds * 1000, slowest.level->name.c_str(), slowest.verdict.text.c_str(),
        static_cast<unsigned long long>(slowest.verdict.statesSearched), total);

    Prover prover;
    prover.Start(slowest.level->level);
    double longestAsk = 0;
    int frames = 0;
    const Clock::time_point began = Clock::now();
    while (prover.Running()) {
        const Clock::time_point ask = Clock::now();
        const float progress = prover.Progress();
        const bool done = prover.Verdict().has_value();
        longestAsk = std::max(longestAsk, Since(ask));
        ++frames;
        if (done || progress > 1) break;
        std::this_thread::sleep_for(std::chrono::microseconds(16'667));
    }
    std::printf("on the worker: %s in %.0f ms; %d frames asked for its progress, the longest ask %.1f us\n",
                prover.Verdict() ? prover.Verdict()->text.c_str() : "?", Since(began) * 1000, frames, longestAsk * 1e6);
    return 0;
}
