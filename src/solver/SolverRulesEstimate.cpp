// The rules seen whole: the tags of the entire board at a moment, and the estimate of what a try
// still needs (the presses at the least, a likelier guide for the search, and whether it can still
// end as it must), with the forgetting of timers too far away to matter.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "solver/SolverRules.h"

namespace nb::solver {

std::array<Tag, CellCount> SolverRules::TagsAt(const SolverState& state, int frame) const {
    const int m = timing.margin;
    const auto seen = [&](int event) {
        if (m > 0 && std::abs(event - frame) <= m) return 2;  // unsure
        return event < frame ? 1 : 0;
    };
    // From the bottom layer up, as TagAt decides: pads, grass, bridges, stumps, boulders.
    std::array<Tag, CellCount> tags = board.baseTag;
    for (int i = 0; i < state.padTimerCount; ++i) {
        const PadTimer& timer = state.padTimers[static_cast<size_t>(i)];
        const int under = seen(timer.landed + timing.padWaterAfterLanding);
        const int back = seen(timer.landed + timing.padBackAfterLanding);
        tags[board.padCells[timer.pad]] = under == 2 || back == 2   ? Tag::Unsure
                                          : under == 1 && back == 0 ? Tag::Water
                                                                    : Tag::Pad;
    }
    if (state.visitedCount > 0) {
        for (size_t g = 0; g < board.grassCells.size(); ++g) {
            if (state.Visited(static_cast<int>(g))) tags[board.grassCells[g]] = Tag::Water;
        }
        for (int i = 0; i < state.grassTimerCount; ++i) {
            const GrassTimer& timer = state.grassTimers[static_cast<size_t>(i)];
            const int sunk = seen(timer.landed + timing.sinkAfterLanding);
            tags[board.grassCells[timer.grass]] = sunk == 2 ? Tag::Unsure : sunk == 1 ? Tag::Water : Tag::Grass;
        }
    }
    for (size_t i = 0; i < board.logs.size() && state.logsFallen != 0; ++i) {
        if (!state.LogFallen(static_cast<int>(i))) continue;
        const int direction = state.LogDirection(static_cast<int>(i));
        for (int k = 1; k <= board.logs[i].height; ++k) {
            tags[Offset(board.logs[i].cell, direction, k)] = AlongX(direction) ? Tag::LogX : Tag::LogY;
        }
        tags[board.logs[i].cell] = Tag::Rock;
    }
    for (size_t b = 0; b < board.boulderStarts.size(); ++b) {
        const Cell cell = state.boulderCell[b];
        if (cell == NoCell) continue;
        if (!state.boulderSunk[b]) {
            tags[cell] = Tag::Block;
            continue;
        }
        const int water = seen(state.boulderWaterAt[b]);
        if (water != 1) tags[cell] = water == 2 ? Tag::Unsure : Tag::Block;
    }
    return tags;
}

void SolverRules::ForgetFarTimers(SolverState& state, const std::array<uint8_t, CellCount>& fromBird) const {
    // The soonest frame the bird can press from within two cells of `cell`: any press that reads a
    // cell (the one ahead, the one beyond) is made from there.
    const auto soonestNear = [&](Cell cell) {
        int moves = 0xff;
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2 + std::abs(dx); dy <= 2 - std::abs(dx); ++dy) {
                const int x = CellX(cell) + dx;
                const int y = CellY(cell) + dy;
                if (x >= 0 && y >= 0 && x < Side && y < Side) moves = std::min<int>(moves, fromBird[MakeCell(x, y)]);
            }
        }
        return moves == 0xff ? INT32_MAX : state.now + moves * timing.gap;
    };
    int kept = 0;
    for (int i = 0; i < state.grassTimerCount; ++i) {
        const GrassTimer timer = state.grassTimers[static_cast<size_t>(i)];
        const Cell cell = board.grassCells[timer.grass];
        const int sinks = timer.landed + timing.sinkAfterLanding;
        if (soonestNear(cell) <= sinks + timing.margin || state.pos == cell) {
            state.grassTimers[static_cast<size_t>(kept++)] = timer;
            continue;
        }
        // Gone under before the bird can come near it: as good as sunk already, with whatever
        // boulder stands on it.
        for (size_t b = 0; b < board.boulderStarts.size(); ++b) {
            if (state.boulderCell[b] == cell && !state.boulderSunk[b]) {
                state.boulderSunk[b] = 1;
                state.boulderCell[b] = NoCell;
            }
        }
    }
    state.grassTimerCount = static_cast<uint8_t>(kept);
    kept = 0;
    for (int i = 0; i < state.padTimerCount; ++i) {
        const PadTimer timer = state.padTimers[static_cast<size_t>(i)];
        const Cell cell = board.padCells[timer.pad];
        if (soonestNear(cell) <= timer.landed + timing.padReadyAfterLanding + timing.margin || state.pos == cell) {
            state.padTimers[static_cast<size_t>(kept++)] = timer;
        }
    }
    state.padTimerCount = static_cast<uint8_t>(kept);
}

// Held out of turn, the next egg n is pinned to its cell E when E has fewer than two ways that
// could ever be used: one to come in by and another to leave by. The proof, in the rules as they
// are played here:
// - The bird holds an egg h other than n. Delivering h first ends the perfect finish, and a held
//   egg is only ever given up for another one, so the bird holds some egg other than n until it
//   picks up n, and then holds an egg until n is delivered.
// - A waiting egg never moves, so n is first picked up on E, and E is not the nest (eggs are
//   never left there). It is picked up in an exchange, by a landing on E: a dash that lands on E
//   gives the carried egg up on the water jumped over (lost), and a dash over E finds it on water
//   (lost). So the bird hops onto E from a neighbour L, and the egg it gives up lies on L.
// - Standing on E with n, the bird must leave E towards the nest. A hop onto L exchanges again
//   and puts n back on E; a dash over L would need L to be water, where the egg on it is lost.
//   So it leaves in another direction, by a hop onto the neighbour there or a dash to the cell
//   beyond it.
// - `open` holds every cell the bird may ever stand on (a cell of water stays water unless a
//   standing log can bridge it or a pad comes up), and cells only ever leave it. So the way in
//   needs an open neighbour of E, and the way out another direction whose neighbour or the cell
//   beyond it is open. Without both the perfect finish is gone; no winning try is cut.
bool SolverRules::NextEggPinned(const SolverState& state, const std::array<uint8_t, CellCount>& open) const {
    if (state.held == NoEgg || state.held == state.collectedInOrder || state.collectedInOrder >= MaxEggs) return false;
    const Cell egg = state.eggCell[state.collectedInOrder];
    if (egg == NoCell || egg == board.target) return false;
    int waysIn = 0;
    int waysOut = 0;
    for (size_t direction = 0; direction < 4; ++direction) {
        const Cell next = NeighbourTable.one[egg][direction];
        const Cell beyond = NeighbourTable.two[egg][direction];
        const bool in = next != NoCell && open[next];
        const bool out = in || (beyond != NoCell && open[beyond]);
        waysIn += in ? 1 : 0;
        waysOut += out ? 1 : 0;
    }
    // A way in is also a way out; two directions are needed, at least one of them a way in.
    return waysIn == 0 || waysOut < 2;
}

int SolverRules::RemainingLandings(const SolverState& state) const {
    const int grassCount = static_cast<int>(board.grassCells.size());
    const int deliveries = board.eggsInLevel - state.DeliveredCount();
    if (perfect) return grassCount - state.visitedCount + deliveries;
    return (grassCount > 0 && state.visitedCount == 0 ? 1 : 0) + deliveries;
}

std::optional<SolverRules::Estimate> SolverRules::MovesStillNeeded(SolverState& state) const {
    if (board.target == NoCell) return std::nullopt;
    if (perfect && (!board.eggsInSlotOrder || !state.savedInOrder)) return std::nullopt;
    if (BridgeAt(state, board.target) != Tag::Other) return std::nullopt;

    // Where the bird could still go, at best: every cell but water, water a standing log could
    // bridge, and one cell of water at a time by dashing while seeds can still be had.
    const std::array<Tag, CellCount> tags = TagsAt(state, state.now);
    // A dash may one day jump any cell that is or may become water: grass sinks, pads dip.
    std::array<uint8_t, CellCount> open{};
    std::array<uint8_t, CellCount> jumpable{};
    for (int cell = 0; cell < CellCount; ++cell) {
        const Tag tag = tags[static_cast<size_t>(cell)];
        const bool pad = board.padIndex[static_cast<size_t>(cell)] >= 0;
        open[static_cast<size_t>(cell)] =
            tag != Tag::Water || pad || (logReach[static_cast<size_t>(cell)] & ~state.logsFallen) != 0;
        jumpable[static_cast<size_t>(cell)] = tag == Tag::Water || tag == Tag::Grass || tag == Tag::Unsure || pad;
    }
    open[state.pos] = 1;
    if (perfect && NextEggPinned(state, open)) return std::nullopt;
    bool seedsToCome = state.seeds > 0;
    for (size_t i = 0; i < board.items.size() && !seedsToCome; ++i) {
        seedsToCome = board.items[i].kind != ItemKind::None && !((state.itemsFound >> i) & 1u);
    }
    if (!seedsToCome && board.hasSeeds) {
        seedsToCome = state.visitedCount < static_cast<int>(board.grassCells.size());
        for (int i = 0; i < state.grassTimerCount && !seedsToCome; ++i) {
            seedsToCome = state.grassTimers[static_cast<size_t>(i)].seed != 0;
        }
    }
    // A visited tile is a way on only while the bird can still press its way off it in time;
    // counted in presses from now, for the bird's own search.
    std::array<uint8_t, CellCount> lastDepth;
    lastDepth.fill(0xff);
    for (int i = 0; i < state.grassTimerCount; ++i) {
        const GrassTimer& timer = state.grassTimers[static_cast<size_t>(i)];
        const int leaveBy = timer.landed + timing.sinkAfterLanding - timing.margin - state.now;
        lastDepth[board.grassCells[timer.grass]] = static_cast<uint8_t>(std::clamp(leaveBy / timing.gap, 0, 0xfe));
    }
    // Moves from a cell, at best: a step, or a dash over one cell of water.
    const auto distances = [&](Cell from, bool timed) {
        std::array<uint8_t, CellCount> distance;
        distance.fill(0xff);
        std::array<Cell, CellCount> queue{};
        int head = 0;
        int tail = 0;
        distance[from] = 0;
        queue[static_cast<size_t>(tail++)] = from;
        while (head < tail) {
            const Cell cell = queue[static_cast<size_t>(head++)];
            const uint8_t depth = static_cast<uint8_t>(distance[cell] + 1);
            const auto& ones = NeighbourTable.one[cell];
            const auto& twos = NeighbourTable.two[cell];
            for (size_t direction = 0; direction < 4; ++direction) {
                const Cell next = ones[direction];
                if (next == NoCell) continue;
                if (open[next] && distance[next] == 0xff && (!timed || depth <= lastDepth[next])) {
                    distance[next] = depth;
                    queue[static_cast<size_t>(tail++)] = next;
                }
                if (!seedsToCome || !jumpable[next]) continue;
                const Cell beyond = twos[direction];
                if (beyond != NoCell && open[beyond] && distance[beyond] == 0xff &&
                    (!timed || depth <= lastDepth[beyond])) {
                    distance[beyond] = depth;
                    queue[static_cast<size_t>(tail++)] = beyond;
                }
            }
        }
        return distance;
    };
    const std::array<uint8_t, CellCount> fromBird = distances(state.pos, true);
    if (fromBird[board.target] == 0xff) return std::nullopt;
    const std::array<uint8_t, CellCount> fromNest = distances(board.target, false);
    ForgetFarTimers(state, fromBird);
    // Every cell the bird must still land on has to be reached, and the nest after it.
    int trip = fromBird[board.target];
    const auto mustLand = [&](Cell cell) {
        if (fromBird[cell] == 0xff || fromNest[cell] == 0xff) return false;
        trip = std::max(trip, fromBird[cell] + fromNest[cell]);
        return true;
    };
    for (const Cell cell : state.eggCell) {
        if (cell != NoCell && !mustLand(cell)) return std::nullopt;
    }
    bool someGrass = state.visitedCount > 0 || board.grassCells.empty();
    int nearestGrassTrip = 0xffff;
    for (size_t g = 0; g < board.grassCells.size(); ++g) {
        if (state.Visited(static_cast<int>(g))) continue;
        const Cell cell = board.grassCells[g];
        if (BridgeAt(state, cell) != Tag::Other) {
            if (perfect) return std::nullopt;
            continue;
        }
        if (perfect) {
            if (!mustLand(cell)) return std::nullopt;
            someGrass = true;
        } else if (fromBird[cell] != 0xff && fromNest[cell] != 0xff) {
            someGrass = true;
            nearestGrassTrip = std::min(nearestGrassTrip, fromBird[cell] + fromNest[cell]);
        }
    }
    if (!someGrass) return std::nullopt;
    if (!perfect && state.visitedCount == 0 && !board.grassCells.empty()) trip = std::max(trip, nearestGrassTrip);
    const int remaining = RemainingLandings(state);
    const int moves = std::max(remaining, trip);
    if (moves > 0 && state.now + (moves - 1) * timing.gap + timing.hop > Deadline()) return std::nullopt;

    // The guide walks the eggs home one by one, in their order for a perfect finish, and adds
    // the grass still to visit.
    int legs = 0;
    int next = state.collectedInOrder;
    if (state.held != NoEgg) {
        legs += fromBird[board.target];
        if (state.held == next) ++next;
    }
    bool first = state.held == NoEgg;
    for (size_t slot = 0; slot < state.eggCell.size(); ++slot) {
        const Cell cell = state.eggCell[slot];
        if (cell == NoCell) continue;
        if (first && (!perfect || static_cast<int>(slot) == next)) {
            legs += fromBird[cell] + fromNest[cell];
            first = false;
        } else {
            legs += 2 * fromNest[cell];
        }
    }
    const int toVisit = perfect ? static_cast<int>(board.grassCells.size()) - state.visitedCount
                                : remaining - (board.eggsInLevel - state.DeliveredCount());
    return Estimate{moves, std::max(moves, toVisit + legs)};
}

}  // namespace nb::solver
