// The search for a way through a level: best first over the states of a try, ordered by the frame
// the try could end at the soonest, with a transposition table keyed on the state counted back from
// its own moment (the same board reached later is never better), and pruning of states that can no
// longer end as they must in time.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/SolverRules.h"

namespace nb::solver {

struct SolverOptions {
    bool perfect = false;
    double movesPerSecond = 4;
    uint64_t maxStates = 20'000'000;  // a search past this gives up
    // How much the guess of the time still needed counts against the time already spent: more
    // finds a finish with fewer states searched, though often a later one.
    double weight = 1.5;
    // Where a search on a thread of its own is watched from another: set, it is given up (as
    // Cancelled) within a few thousand states; the states searched so far are counted into it.
    const std::atomic<bool>* cancel = nullptr;
    std::atomic<uint64_t>* searched = nullptr;
};

struct Press {
    int frame;      // the runner's frame the press is made in
    int direction;  // 0 UP, 1 LEFT, 2 DOWN, 3 RIGHT
};

enum class SolveStatus { Solved, NoSolution, GaveUp, Cancelled };

struct SolveResult {
    SolveStatus status = SolveStatus::NoSolution;
    Outcome outcome = Outcome::Lost;  // Won or Perfect when solved
    std::vector<Press> presses;
    int endFrame = 0;             // the frame the last egg is delivered
    uint64_t statesSearched = 0;  // states taken from the queue and expanded
    uint64_t statesSeen = 0;      // distinct states put in the table
    double seconds = 0;           // how long the search took

    // Seconds on the clock at the delivery (the par time of the solution).
    double ClockSeconds(const SolverTiming& timing) const;
};

SolverTiming TimingFor(const SolverOptions& options);

// Solves from the try's first frame.
SolveResult Solve(const SolverBoard& board, const SolverOptions& options);
// Solves on from a state of the try (for instance after a given first move).
SolveResult SolveFrom(const SolverRules& rules, const SolverState& start, const SolverOptions& options);

// Plays presses against the rules with no margin, as the game would take them: presses made while
// the bird is still moving or held are dropped as the game drops them. Gives the outcome of the try
// (Going when it has not ended) and the frame it ended in.
struct Replay {
    Outcome outcome = Outcome::Going;
    int endFrame = 0;
    SolverState state;
};
Replay PlayPresses(const SolverBoard& board, const std::vector<Press>& presses);

}  // namespace nb::solver
