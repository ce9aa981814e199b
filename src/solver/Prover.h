// Proving a level in the game: the solver asked first for a perfect finish (every egg in order,
// every grass tile visited), then, failing that, for any win, at 4 moves a second, with the
// solver's state limit as the bound on the time it may take. A perfect solution found gives the
// level its par: the clock's seconds at its last delivery. The proof runs on a worker thread with a
// progress value and a cancel; a build without threads runs it within Start.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/LevelRecords.h"
#include "solver/Solver.h"

namespace nb {

struct ProofVerdict {
    enum class Kind {
        Perfect,     // "perfect in N moves, par T s"
        Winnable,    // "winnable": a win was found, but no perfect finish
        NoSolution,  // "no solution found": none within the bound, none at all, or more pieces than it holds
        Unplayable,  // the board cannot be played at all (no start, a brush the game has not ...)
        Cancelled,   // stopped before it had an answer
    };
    Kind kind = Kind::NoSolution;
    std::string text;                    // the verdict as the player reads it
    int moves = 0;                       // of the solution found
    double par = 0;                      // a perfect solution's clock seconds at its last delivery
    std::vector<solver::Press> presses;  // the solution, in the headless runner's frames
    uint64_t statesSearched = 0;
};

struct ProofOptions {
    double movesPerSecond = 4;
    uint64_t maxStates = 1'000'000;  // each of the two searches gives up past this (some 5 s on a desktop core)
    bool askForAWin = true;          // false: only a perfect finish is looked for
};

// The proof on the calling thread. `cancel` and `searched` as SolverOptions has them (may be null).
ProofVerdict ProveLevel(const LevelData& level, const ProofOptions& options = {},
                        const std::atomic<bool>* cancel = nullptr, std::atomic<uint64_t>* searched = nullptr);

// "perfect in 23 moves, par 12.65 s", "winnable", "no solution found".
std::string VerdictText(const ProofVerdict& verdict);

class Prover {
public:
    explicit Prover(ProofOptions options = {});
    // Cancels a proof still running and waits for its thread.
    ~Prover();
    Prover(const Prover&) = delete;
    Prover& operator=(const Prover&) = delete;

    // Proves a copy of the level; a proof still running is cancelled first.
    void Start(const LevelData& level);
    // Asks the running proof to stop; its verdict is then Cancelled.
    void Cancel();
    bool Running() const;
    // 0 to 1: the share of the states the two searches may take that have been searched (a proof
    // often ends well before 1).
    float Progress() const;
    // The verdict, once the proof has ended.
    std::optional<ProofVerdict> Verdict() const;

private:
    void Join();

    const ProofOptions options;
    std::atomic<bool> cancel{false};
    std::atomic<uint64_t> searched{0};
    std::atomic<bool> running{false};
    mutable std::mutex mutex;
    std::optional<ProofVerdict> verdict;
    std::thread worker;
};

}  // namespace nb
