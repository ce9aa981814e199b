// Best-first search over the states of a try. A state's estimate is its frame plus the least time
// the landings it still needs take at the given rate; since every press costs at least the gap and
// a landing does at most one of the things still needed, the first finished try taken from the
// queue is the soonest one. States live in the queue only; a node keeps its parent, its press and
// its frame, so that the presses can be read back.
#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <queue>

namespace nb::solver {
namespace {

constexpr int8_t WaitAction = 4;
// How often a search looks whether it is to stop and tells how far it has come.
constexpr uint64_t WatchEvery = 1024;

// What a state holds that more of is never worse: an earlier frame, more seeds in hand, more
// seeds still on the sinking tiles. A state is passed over when one of the same shape that was
// reached holds at least as much.
struct Holding {
    int16_t frame = 0;
    uint8_t seeds = 0;
    uint32_t tileSeeds = 0;
    bool Covers(const Holding& other) const {
        return frame <= other.frame && seeds >= other.seeds && (tileSeeds & other.tileSeeds) == other.tileSeeds;
    }
};

Holding HoldingOf(const SolverState& state) {
    Holding holding{state.now, state.seeds, 0};
    for (int i = 0; i < state.grassTimerCount; ++i) {
        if (state.grassTimers[static_cast<size_t>(i)].seed) holding.tileSeeds |= 1u << i;
    }
    return holding;
}

// Open addressing on the shape keys; each slot heads a chain of the holdings that no other holding
// of the same shape covers.
class TranspositionTable {
public:
    TranspositionTable() : slots(1u << 16) {}

    // Records the holding unless one already recorded covers it; holdings it covers are retired.
    // Gives the holding's number, or -1 when it was covered.
    int32_t Admit(uint64_t key, const Holding& holding) {
        if (key == 0) key = 1;
        if ((used + 1) * 2 > slots.size()) Grow();
        Slot& slot = Find(key);
        if (slot.key != key) {
            slot = {key, -1};
            ++used;
        }
        for (int32_t at = slot.head; at >= 0; at = entries[static_cast<size_t>(at)].next) {
            Entry& entry = entries[static_cast<size_t>(at)];
            if (entry.retired) continue;
            if (entry.holding.Covers(holding)) return -1;
            if (holding.Covers(entry.holding)) entry.retired = true;
        }
        entries.push_back({holding, slot.head, false});
        slot.head = static_cast<int32_t>(entries.size() - 1);
        return slot.head;
    }
    bool Retired(int32_t entry) const { return entry >= 0 && entries[static_cast<size_t>(entry)].retired; }
    size_t Size() const { return entries.size(); }

private:
    struct Slot {
        uint64_t key = 0;
        int32_t head = -1;
    };
    struct Entry {
        Holding holding;
        int32_t next;
        bool retired;
    };
    Slot& Find(uint64_t key) {
        const size_t mask = slots.size() - 1;
        size_t i = static_cast<size_t>(key) & mask;
        while (slots[i].key != 0 && slots[i].key != key) i = (i + 1) & mask;
        return slots[i];
    }
    void Grow() {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.key != 0) Find(slot.key) = slot;
        }
    }
    std::vector<Slot> slots;
    std::vector<Entry> entries;
    size_t used = 0;
};

struct Link {
    int32_t parent;
    int16_t frame;  // the state's frame: for a press, the press's own frame is its parent's
    int8_t action;
    int8_t goal;  // 0, or the Outcome of a finished try
};

struct QueueEntry {
    int32_t estimate;
    int32_t frame;
    uint32_t link;
    uint32_t slot;
    int32_t holding;
    // The soonest estimate first; among equals the furthest on, which keeps the search deep on
    // the plateaus the estimate leaves; then the first pushed. The order is total, so states that
    // are cut never change the order in which the others are taken.
    bool operator<(const QueueEntry& other) const {
        if (estimate != other.estimate) return estimate > other.estimate;
        if (frame != other.frame) return frame < other.frame;
        return link > other.link;
    }
};

}  // namespace

double SolveResult::ClockSeconds(const SolverTiming& timing) const {
    return static_cast<double>(endFrame - timing.clockStart) / 60.0;
}

SolverTiming TimingFor(const SolverOptions& options) {
    SolverTiming timing = GameTiming();
    timing.gap = GapForRate(options.movesPerSecond);
    return timing;
}

SolveResult Solve(const SolverBoard& board, const SolverOptions& options) {
    const SolverRules rules(board, TimingFor(options), options.perfect);
    return SolveFrom(rules, rules.Initial(), options);
}

SolveResult SolveFrom(const SolverRules& rules, const SolverState& start, const SolverOptions& options) {
    const auto began = std::chrono::steady_clock::now();
    const SolverTiming& timing = rules.Timing();
    SolveResult result;
    // The frames still needed at the least, weighted: above 1 the search leans on the estimate and
    // finds a finish sooner, though not always the soonest one.
    const auto estimate = [&](const SolverState& state, int moves) {
        const int frames = moves > 0 ? (moves - 1) * timing.gap + timing.hop : 0;
        return state.now + static_cast<int>(options.weight * frames);
    };

    std::vector<Link> links;
    std::vector<SolverState> pool;
    std::vector<uint32_t> freeSlots;
    std::priority_queue<QueueEntry> open;
    TranspositionTable table;
    const auto push = [&](const SolverState& state, int32_t parent, int8_t action, int goal, int endFrame, int moves,
                          int32_t holding) {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
            pool[slot] = state;
        } else {
            slot = static_cast<uint32_t>(pool.size());
            pool.push_back(state);
        }
        links.push_back({parent, state.now, action, static_cast<int8_t>(goal)});
        const int32_t frame = goal != 0 ? endFrame : state.now;
        open.push({goal != 0 ? endFrame : estimate(state, moves), frame, static_cast<uint32_t>(links.size() - 1), slot,
                   holding});
    };

    SolverState first = start;
    if (const std::optional<SolverRules::Estimate> moves = rules.MovesStillNeeded(first)) {
        push(first, -1, -1, 0, 0, moves->guide, table.Admit(first.Key(), HoldingOf(first)));
    }
    while (!open.empty()) {
        const QueueEntry entry = open.top();
        open.pop();
        const SolverState state = pool[entry.slot];
        freeSlots.push_back(entry.slot);
        const Link link = links[entry.link];
        if (link.goal != 0) {
            result.status = SolveStatus::Solved;
            result.outcome = static_cast<Outcome>(link.goal);
            result.endFrame = entry.frame;
            for (int32_t at = static_cast<int32_t>(entry.link); links[static_cast<size_t>(at)].parent >= 0;
                 at = links[static_cast<size_t>(at)].parent) {
                const Link& step = links[static_cast<size_t>(at)];
                if (step.action != WaitAction) {
                    result.presses.push_back({links[static_cast<size_t>(step.parent)].frame, step.action});
                }
            }
            std::reverse(result.presses.begin(), result.presses.end());
            break;
        }
        if (table.Retired(entry.holding)) continue;
        if (++result.statesSearched > options.maxStates) {
            result.status = SolveStatus::GaveUp;
            break;
        }
        if (result.statesSearched % WatchEvery == 0) {
            if (options.searched != nullptr) options.searched->fetch_add(WatchEvery, std::memory_order_relaxed);
            if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed)) {
                result.status = SolveStatus::Cancelled;
                break;
            }
        }
        const auto follow = [&](SolverState next, int8_t action) {
            const std::optional<SolverRules::Estimate> moves = rules.MovesStillNeeded(next);
            if (!moves) return;
            const int32_t holding = table.Admit(next.Key(), HoldingOf(next));
            if (holding < 0) return;
            push(next, static_cast<int32_t>(entry.link), action, 0, 0, moves->guide, holding);
        };
        for (int direction = 0; direction < 4; ++direction) {
            const PressResult press = rules.Press(state, direction);
            switch (press.outcome) {
                case Outcome::Refused:
                case Outcome::Lost:
                    break;
                case Outcome::Won:
                case Outcome::Perfect:
                    push(press.state, static_cast<int32_t>(entry.link), static_cast<int8_t>(direction),
                         static_cast<int>(press.outcome), press.landing, 0, -1);
                    break;
                case Outcome::Going: {
                    const int at = std::max(state.now + timing.gap, press.nextPress);
                    if (const std::optional<SolverState> next = rules.AdvanceTo(press.state, at)) {
                        follow(*next, static_cast<int8_t>(direction));
                    }
                    break;
                }
            }
        }
        if (const std::optional<int> change = rules.NextChange(state)) {
            if (const std::optional<SolverState> next = rules.AdvanceTo(state, *change)) follow(*next, WaitAction);
        }
    }
    result.statesSeen = table.Size();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

Replay PlayPresses(const SolverBoard& board, const std::vector<Press>& presses) {
    SolverTiming timing = GameTiming();
    timing.margin = 0;
    const SolverRules rules(board, timing, false);
    Replay replay;
    replay.state = rules.Initial();
    int nextPress = timing.firstPress;
    for (const Press& press : presses) {
        if (press.frame < nextPress) continue;
        const std::optional<SolverState> at = rules.AdvanceTo(replay.state, press.frame);
        if (!at) {
            replay.outcome = Outcome::Lost;
            replay.endFrame = press.frame;
            return replay;
        }
        const PressResult result = rules.Press(*at, press.direction);
        replay.state = result.state;
        nextPress = result.nextPress;
        if (result.outcome == Outcome::Lost || result.outcome == Outcome::Won || result.outcome == Outcome::Perfect) {
            replay.outcome = result.outcome;
            replay.endFrame = result.outcome == Outcome::Lost ? press.frame : result.landing;
            return replay;
        }
    }
    return replay;
}

}  // namespace nb::solver
