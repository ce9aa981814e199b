// The rules of a try as the solver plays them: what a press does from a state, how the board moves
// on while the bird waits, and when a try can no longer be won. Every timing is counted in the
// runner's frames (SolverTiming.h).
#pragma once

#include <optional>

#include "solver/SolverState.h"
#include "solver/SolverTiming.h"

namespace nb::solver {

// The frames between presses at `movesPerSecond`.
int GapForRate(double movesPerSecond);

enum class Outcome {
    Refused,  // the game takes the press but nothing changes (or the solver will not lean on it)
    Lost,     // the bird dies, an egg is lost, or the try can no longer end as it must
    Going,    // the try goes on
    Won,      // the last egg is delivered: "Well Done! :)"
    Perfect,  // ... in order, with every grass tile visited: "Perfect! :)"
};

struct PressResult {
    Outcome outcome = Outcome::Refused;
    SolverState state;  // after the press, still at the press's frame
    int nextPress = 0;  // the first frame whose press the game takes (the landing's, a log's fall)
    int landing = 0;    // the frame the bird lands (for Won and Perfect: the delivery)
};

class SolverRules {
public:
    SolverRules(const SolverBoard& board, const SolverTiming& timing, bool perfect);

    const SolverBoard& Board() const { return board; }
    const SolverTiming& Timing() const { return timing; }
    bool Perfect() const { return perfect; }

    // The state at the attempt's first frame.
    SolverState Initial() const;

    // The press of a direction (0 UP, 1 LEFT, 2 DOWN, 3 RIGHT) at state.now.
    PressResult Press(const SolverState& state, int direction) const;

    // The board moved on to `frame` (not before state.now): tiles sink, pads dip, boulders go under.
    // Empty when the bird or an egg is lost on the way, or the bird could not press in time to
    // leave a cell that goes under.
    std::optional<SolverState> AdvanceTo(const SolverState& state, int frame) const;

    // The frame just after the next change of the board that could open a move, if any is pending.
    std::optional<int> NextChange(const SolverState& state) const;

    // The tag a press at `frame` reads on `cell`; Unsure within the margin of a change.
    Tag TagAt(const SolverState& state, Cell cell, int frame) const;

    // Landings the try still needs at the least: each unvisited grass tile (for a perfect finish)
    // and each delivery are a landing of their own.
    int RemainingLandings(const SolverState& state) const;

    // The tags of the whole board for a press at `frame`, as TagAt gives them cell by cell.
    std::array<Tag, CellCount> TagsAt(const SolverState& state, int frame) const;

    // The presses the try needs, or none when it can no longer end as it must: a grass
    // tile, an egg or the nest that the bird can no longer reach even with every standing log
    // felled and every boulder out of the way, grass under a bridge before its visit, or too little
    // time left. Each landing still needed is a press of its own, and so is each cell on the way to
    // the farthest of them and from it to the nest.
    struct Estimate {
        int bound;  // presses still needed at the least
        int guide;  // a likelier count, which orders the search but never prunes it
    };
    // Timers of tiles and pads that change before the bird can come near them no longer matter:
    // they are forgotten, so that states differing only in them meet in the table.
    std::optional<Estimate> MovesStillNeeded(SolverState& state) const;

    // The last frame a delivery may land and still count.
    int Deadline() const;

private:
    Tag BridgeAt(const SolverState& state, Cell cell) const;  // LogX, LogY or Other
    bool EggWaitingAt(const SolverState& state, Cell cell) const;
    // For a perfect finish: the bird carries an egg out of turn and the next egg can never be
    // carried away from its cell (see the proof beside it).
    bool NextEggPinned(const SolverState& state, const std::array<uint8_t, CellCount>& open) const;
    void Land(PressResult& result, Cell dest, Cell left) const;
    // Items are taken as a hop begins, on the cell the bird is going to.
    bool TakeItemsAt(SolverState& state, Cell cell) const;
    void ForgetFarTimers(SolverState& state, const std::array<uint8_t, CellCount>& fromBird) const;

    const SolverBoard& board;
    SolverTiming timing;
    bool perfect;
    std::array<uint16_t, CellCount> logReach{};  // per cell, the logs that could cover it when felled
};

}  // namespace nb::solver
