// The solver against every shipped level: each solved for a perfect finish at 4 moves a second, two
// levels at a time (two cores), with the figures per level and the totals. The targets: the whole
// set under 60 s, no level over 10 s, the process under 2 GB at its peak.
//   SolverBench [LEVELS_FOLDER] [--threads N]
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "ToolFiles.h"
#include "solver/Solver.h"

namespace {

using namespace nb;
using namespace nb::solver;

// Worker threads claim level files from a shared counter, read and solve each one, and store what
// they find in that file's own slot. Once all are joined, the main thread alone walks the slots in
// file order, prints a row for each and adds up the totals. The exit code is 0 when the targets
// are met, 1 when they are missed or there are no levels, and 2 for a bad thread count.
constexpr double WallTarget = 60;
constexpr double LevelTarget = 10;
constexpr double MemoryTargetMiB = 2048;

// One level's row. A non-empty error means the level was never solved, and the result then holds
// only its defaults.
struct Figures {
    std::string name;
    std::string error;
    SolveResult result;
};

}  // namespace

int main(int argc, char** argv) {
    std::string folder = NB_SOURCE_DIR "/levels";
    unsigned threads = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc) {
            const std::string value = argv[++i];
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), threads);
            // The end check refuses trailing text, such as "4x", which would otherwise parse as 4.
            // A minus sign fails too, as the target is unsigned.
            if (ec != std::errc{} || end != value.data() + value.size() || threads == 0) {
                std::fprintf(stderr, "SolverBench: --threads needs a whole number above 0\n");
                return 2;
            }
        } else {
            folder = arg;
        }
    }
    Result<std::vector<std::string>> files = ListLevelFolder(folder);
    if (!files || files->empty()) {
        std::fprintf(stderr, "SolverBench: %s: %s\n", folder.c_str(),
                     files ? "no levels" : files.ErrorMessage().c_str());
        return 1;
    }

    // Sized in full before the threads start and never resized, so each thread can write to its
    // own element without a lock.
    std::vector<Figures> figures(files->size());
    std::atomic<size_t> next{0};
    SolverOptions options;
    options.perfect = true;
    options.movesPerSecond = 4;
    const auto began = std::chrono::steady_clock::now();
    const auto work = [&]() {
        // The atomic increment gives each index to one thread only, so a thread that finishes a
        // quick level simply takes the next. A thread ends when its claim is past the last file;
        // with more threads than files, the extra ones end at once.
        for (size_t i = next++; i < figures.size(); i = next++) {
            const std::string& path = (*files)[i];
            // With no slash in the path, find_last_of gives npos, and adding 1 wraps to 0, which
            // keeps the whole name.
            figures[i].name = path.substr(path.find_last_of('/') + 1);
            Result<LevelData> level = ReadLevelFileOrSource(path);
            // A failed read is passed on as a failed board, so both kinds of failure are recorded
            // by the one check below.
            Result<SolverBoard> board = level ? MakeSolverBoard(level.Value()) : Result<SolverBoard>(level.GetError());
            if (!board) {
                figures[i].error = board.ErrorMessage();
                continue;
            }
            figures[i].result = Solve(board.Value(), options);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    // Joining comes before any slot is read, and makes the threads' writes visible here.
    for (std::thread& thread : pool) thread.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    // Made from the same options as the solving, so the clock figures below match the pace the
    // levels were solved at.
    const SolverTiming timing = TimingFor(options);
    std::printf("%-10s %-9s %6s %8s %8s %10s %9s\n", "level", "result", "moves", "par (s)", "left (s)", "states",
                "time (s)");
    double total = 0;
    double slowest = 0;
    uint64_t states = 0;
    bool allPerfect = true;
    for (const Figures& f : figures) {
        if (!f.error.empty()) {
            std::printf("%-10s %s\n", f.name.c_str(), f.error.c_str());
            // A level that could not be read or set up adds nothing to the totals, but it still
            // makes the run miss its targets.
            allPerfect = false;
            continue;
        }
        const SolveResult& r = f.result;
        const bool perfect = r.status == SolveStatus::Solved && r.outcome == Outcome::Perfect;
        allPerfect = allPerfect && perfect;
        // Adds up the levels' own solving times, so with several threads it can exceed the wall
        // time.
        total += r.seconds;
        slowest = std::max(slowest, r.seconds);
        states += r.statesSearched;
        if (perfect) {
            const double clock = r.ClockSeconds(timing);
            // The time left is the level's clock, turned from frames into seconds at 60 a second,
            // less the solution's time: 1800 frames and a solution of 12.5 s would leave 17.5 s.
            std::printf("%-10s %-9s %6zu %8.2f %8.2f %10llu %9.3f\n", f.name.c_str(), "perfect", r.presses.size(),
                        clock, timing.clockFrames / 60.0 - clock, static_cast<unsigned long long>(r.statesSearched),
                        r.seconds);
        } else {
            // "none" stands for every ending but a perfect solve or giving up, and the move and
            // clock columns stay blank.
            std::printf("%-10s %-9s %6s %8s %8s %10llu %9.3f\n", f.name.c_str(),
                        r.status == SolveStatus::GaveUp ? "gave up" : "none", "", "", "",
                        static_cast<unsigned long long>(r.statesSearched), r.seconds);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 2,097,152 becomes 2048 MiB. It is the peak of the whole
    // process, all threads together.
    const double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf(
        "\n%zu levels on %u threads: %.2f s in all (%.2f s of solving), slowest level %.2f s, %llu states, "
        "peak memory %.0f MiB\n",
        figures.size(), threads, wall, total, slowest, static_cast<unsigned long long>(states), peakMiB);
    // The comparisons are strict: a figure exactly at its limit counts as missed.
    const bool met = allPerfect && wall < WallTarget && slowest < LevelTarget && peakMiB < MemoryTargetMiB;
    std::printf("targets (every level perfect, under %.0f s in all, no level over %.0f s, under %.0f MiB): %s\n",
                WallTarget, LevelTarget, MemoryTargetMiB, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
