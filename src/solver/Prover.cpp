// The proof of a level, and the worker that runs it off the frame.
#include "solver/Prover.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/LevelCheck.h"
#include "platform/core/Threads.h"
#include "solver/SolverBoard.h"

namespace nb {

using solver::SolveResult;
using solver::SolveStatus;

// Reads moves and par for a Perfect verdict alone, so both must be set before the text is made.
std::string VerdictText(const ProofVerdict& verdict) {
    switch (verdict.kind) {
        case ProofVerdict::Kind::Perfect: {
            char text[64];
            // 12 moves and a par of 7.5 give "perfect in 12 moves, par 7.50 s". Anything past 63
            // characters is cut off, not written beyond the buffer.
            std::snprintf(text, sizeof text, "perfect in %d moves, par %.2f s", verdict.moves, verdict.par);
            return text;
        }
        case ProofVerdict::Kind::Winnable:
            return "winnable";
        case ProofVerdict::Kind::NoSolution:
            return "no solution found";
        case ProofVerdict::Kind::Unplayable:
            return "this board cannot be played";
        case ProofVerdict::Kind::Cancelled:
            return "stopped";
    }
    // Reached when kind holds none of the values above.
    return "";
}

// Runs the cheap checks first, then one or two searches on the calling thread.
ProofVerdict ProveLevel(const LevelData& level, const ProofOptions& options, const std::atomic<bool>* cancel,
                        std::atomic<uint64_t>* searched) {
    ProofVerdict verdict;
    // The kind goes in before the text because VerdictText switches on it; moves and par must
    // already be there too.
    const auto finish = [&](const ProofVerdict::Kind kind) {
        verdict.kind = kind;
        verdict.text = VerdictText(verdict);
        return verdict;
    };
    if (!CheckLevelForPlay(level).empty()) return finish(ProofVerdict::Kind::Unplayable);
    // A board with more pieces than the solver's state holds is one it cannot answer for.
    Result<solver::SolverBoard> board = solver::MakeSolverBoard(level);
    // Gives the same kind as a search that found nothing.
    if (!board) return finish(ProofVerdict::Kind::NoSolution);

    solver::SolverOptions search;
    search.movesPerSecond = options.movesPerSecond;
    search.maxStates = options.maxStates;
    search.cancel = cancel;
    search.searched = searched;
    // The perfect search goes first, so a plain win is looked for only when that fails and the
    // caller asked for one.
    for (const bool perfect : {true, false}) {
        if (!perfect && !options.askForAWin) break;
        search.perfect = perfect;
        const SolveResult result = solver::Solve(board.Value(), search);
        // Each pass gets the full maxStates, so the sum can pass that bound.
        verdict.statesSearched += result.statesSearched;
        if (result.status == SolveStatus::Cancelled) return finish(ProofVerdict::Kind::Cancelled);
        // Covers a search stopped by its bound as well as one that ran out of positions.
        if (result.status != SolveStatus::Solved) continue;
        verdict.presses = result.presses;
        verdict.moves = static_cast<int>(result.presses.size());
        // Judged by the outcome, not the pass, so a perfect finish found by the second search
        // still counts as Perfect.
        if (result.outcome == solver::Outcome::Perfect) {
            // Uses the search's own options, so the par matches the pace the presses were found
            // at.
            verdict.par = result.ClockSeconds(solver::TimingFor(search));
            return finish(ProofVerdict::Kind::Perfect);
        }
        return finish(ProofVerdict::Kind::Winnable);
    }
    return finish(ProofVerdict::Kind::NoSolution);
}

Prover::Prover(ProofOptions proofOptions) : options(proofOptions) {}

// The worker uses this object through its pointer, and destroying a joinable std::thread ends the
// program, so it is stopped and waited for.
Prover::~Prover() {
    Cancel();
    Join();
}

void Prover::Join() {
    if (worker.joinable()) worker.join();
}

// Replaces any proof under way, and blocks until the old worker has ended.
void Prover::Start(const LevelData& level) {
    Cancel();
    Join();
    // Cleared only after the join; sooner, the old worker could miss its cancellation and run on.
    cancel = false;
    searched = 0;
    {
        const std::lock_guard lock(mutex);
        verdict.reset();
    }
    // Set before the worker exists, since a quick proof could otherwise clear it first and leave
    // it true for good.
    running = true;
    // The level is copied, so the caller may change or drop its own while the proof runs.
    const auto prove = [this, level] {
        ProofVerdict found = ProveLevel(level, options, &cancel, &searched);
        // Locked after the proof, so Verdict() does not wait for the search.
        const std::lock_guard lock(mutex);
        verdict = std::move(found);
        // Cleared after the verdict is stored, so whoever sees false finds the result.
        running = false;
    };
    if constexpr (ThreadsAvailable) {
        worker = std::thread(prove);
    } else {
        // Without threads, Start returns with the verdict already stored.
        prove();
    }
}

// Only asks: the worker ends when the search notices the flag.
void Prover::Cancel() {
    cancel = true;
}

bool Prover::Running() const {
    return running;
}

float Prover::Progress() const {
    // A stored verdict of any kind, Cancelled included, counts as complete; 0 means nothing has
    // been started.
    if (!running) return Verdict() ? 1.0f : 0.0f;
    // Allows for two passes: with maxStates 60000, 30000 states searched gives 0.25.
    const double budget = 2.0 * static_cast<double>(options.maxStates);
    return static_cast<float>(std::min(1.0, static_cast<double>(searched.load()) / budget));
}

// Returns a copy made under the lock; empty until a proof has ended.
std::optional<ProofVerdict> Prover::Verdict() const {
    const std::lock_guard lock(mutex);
    return verdict;
}

}  // namespace nb
