// One moment of a try as the solver keeps it: the bird, its seeds and eggs, the pieces, which grass
// has been visited, and the timers still running (sinking tiles, dipping pads, sinking boulders).
// Times are frames of the runner (60 a second); a state is always taken at the frame of the next
// press the bird may make.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "player/PlayerController.h"
#include "solver/SolverBoard.h"

namespace nb::solver {

inline constexpr uint8_t NoEgg = 0xff;
// The game's own mark of unlimited seeds: that many or more are never spent and never added to.
inline constexpr uint8_t UnlimitedSeeds = PlayerController::UnlimitedSeeds;
static_assert(PlayerController::UnlimitedSeeds < 256, "the solver keeps seeds in a byte");
inline constexpr int MaxGrassTimers = 20;
inline constexpr int MaxPadTimers = 10;

// A visited grass tile that has not been gone long: it sinks `sinkAfterLanding` frames after landed.
struct GrassTimer {
    uint8_t grass = 0;  // index into SolverBoard::grassCells
    uint8_t seed = 0;   // the tile still holds its seed
    int16_t landed = 0;
};

// A pad that dipped under the bird: under water, back up, then ready to dip again.
struct PadTimer {
    uint8_t pad = 0;
    int16_t landed = 0;
};

struct SolverState {
    int16_t now = 0;  // the frame of the next press
    Cell pos = NoCell;
    uint8_t seeds = 0;
    uint8_t held = NoEgg;          // the slot carried
    uint8_t delivered = 0;         // a bit per slot
    uint8_t collectedInOrder = 0;  // deliveries while the order held
    uint8_t savedInOrder = 1;
    uint8_t itemsFound = 0;  // a bit per item slot
    uint8_t grassTimerCount = 0;
    uint8_t padTimerCount = 0;
    uint8_t visitedCount = 0;
    std::array<Cell, MaxEggs> eggCell{};          // a waiting egg's cell; NoCell when carried or delivered
    uint16_t logsFallen = 0;                      // a bit per log
    uint32_t logFall = 0;                         // two bits per fallen log: the direction it fell
    std::array<Cell, MaxBoulders> boulderCell{};  // NoCell once sunk and settled
    std::array<uint8_t, MaxBoulders> boulderSunk{};
    std::array<int16_t, MaxBoulders> boulderWaterAt{};     // pushed into water: "Block" until then
    std::array<uint64_t, 2> visited{};                     // a bit per grass index
    std::array<GrassTimer, MaxGrassTimers> grassTimers{};  // sorted by grass index
    std::array<PadTimer, MaxPadTimers> padTimers{};        // sorted by pad index

    bool Visited(int grass) const { return (visited[static_cast<size_t>(grass / 64)] >> (grass % 64)) & 1u; }
    void SetVisited(int grass) { visited[static_cast<size_t>(grass / 64)] |= uint64_t{1} << (grass % 64); }
    bool LogFallen(int log) const { return (logsFallen >> log) & 1u; }
    int LogDirection(int log) const { return static_cast<int>((logFall >> (2 * log)) & 3u); }
    int DeliveredCount() const { return std::popcount(delivered); }

    // The running timer of a grass tile or a pad, if it has one.
    const GrassTimer* FindGrassTimer(int grass) const;
    GrassTimer* FindGrassTimer(int grass);
    const PadTimer* FindPadTimer(int pad) const;
    PadTimer* FindPadTimer(int pad);

    // A hash of everything that shapes the rest of the try but the seeds (in hand and on the tiles),
    // with the timers counted back from `now`: two states that differ only by when they happen and
    // by their seeds have the same key.
    uint64_t Key() const;
};

}  // namespace nb::solver
