// Timer lookups, and the transposition key of a state: its pieces as they stand and its timers as ages; the seeds
// are left out, since the search compares them (more is never worse).
#include "solver/SolverState.h"

namespace nb::solver {
namespace {

// A 64-bit mix (the finaliser of splitmix64) folded over the words of the state.
struct KeyHash {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    void Add(uint64_t word) {
        h ^= word + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebull;
        h ^= h >> 31;
    }
};

}  // namespace

const GrassTimer* SolverState::FindGrassTimer(int grass) const {
    for (int i = 0; i < grassTimerCount; ++i) {
        if (grassTimers[static_cast<size_t>(i)].grass == grass) return &grassTimers[static_cast<size_t>(i)];
    }
    return nullptr;
}

GrassTimer* SolverState::FindGrassTimer(int grass) {
    return const_cast<GrassTimer*>(static_cast<const SolverState&>(*this).FindGrassTimer(grass));
}

const PadTimer* SolverState::FindPadTimer(int pad) const {
    for (int i = 0; i < padTimerCount; ++i) {
        if (padTimers[static_cast<size_t>(i)].pad == pad) return &padTimers[static_cast<size_t>(i)];
    }
    return nullptr;
}

PadTimer* SolverState::FindPadTimer(int pad) {
    return const_cast<PadTimer*>(static_cast<const SolverState&>(*this).FindPadTimer(pad));
}

uint64_t SolverState::Key() const {
    KeyHash k;
    k.Add(uint64_t{pos} | uint64_t{held} << 16 | uint64_t{delivered} << 24 | uint64_t{collectedInOrder} << 32 |
          uint64_t{savedInOrder} << 40 | uint64_t{itemsFound} << 48);
    uint64_t eggs = 0;
    for (size_t i = 0; i < eggCell.size(); ++i) eggs |= uint64_t{eggCell[i]} << (8 * i);
    k.Add(eggs | uint64_t{logsFallen} << 32);
    k.Add(logFall);
    uint64_t boulders = 0;
    for (size_t i = 0; i < boulderCell.size(); ++i) boulders |= uint64_t{boulderCell[i]} << (8 * i);
    k.Add(boulders);
    for (size_t i = 0; i < boulderCell.size(); ++i) {
        if (boulderCell[i] != NoCell && boulderSunk[i]) {
            k.Add(uint64_t{i} << 32 | static_cast<uint16_t>(now - boulderWaterAt[i]));
        }
    }
    k.Add(visited[0]);
    k.Add(visited[1]);
    for (int i = 0; i < grassTimerCount; ++i) {
        const GrassTimer& t = grassTimers[static_cast<size_t>(i)];
        k.Add(uint64_t{1} << 48 | uint64_t{t.grass} << 24 | static_cast<uint16_t>(now - t.landed));
    }
    for (int i = 0; i < padTimerCount; ++i) {
        const PadTimer& t = padTimers[static_cast<size_t>(i)];
        k.Add(uint64_t{2} << 48 | uint64_t{t.pad} << 24 | static_cast<uint16_t>(now - t.landed));
    }
    return k.h;
}

}  // namespace nb::solver
