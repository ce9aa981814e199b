// The daily board: one level a day, the same on every device, made from the day's date (UTC) by the
// random level constructor and proved perfect-solvable by the solver. A seed whose board cannot be
// proved gives way to the next seed, in a fixed order, so every device lands on the same board.
// Each day's board has a leaderboard of its own.
#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "board/LevelRecords.h"
#include "solver/Prover.h"

namespace nb {

class GameServices;

struct UtcDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    auto operator<=>(const UtcDate&) const = default;
};

// The date (UTC) of a moment in seconds since 1970; the caller reads the clock, the game never does.
UtcDate UtcDateOf(int64_t unixSeconds);
// "2026-12-25".
std::string DateText(const UtcDate& date);

struct DailyBoard {
    UtcDate date;
    int seedsTried = 0;    // 1 when the day's first seed gave the board
    uint64_t seed = 0;     // the seed of the board
    LevelData level;       // named "Daily 2026-12-25"
    ProofVerdict verdict;  // Perfect, with the par and the solution; Cancelled when stopped
};

// The bound of each seed's proof, in states searched: a board the solver cannot settle within it is
// not a day's board.
inline constexpr uint64_t DailyProofStates = 60'000;

// The seed tried `attempt`-th (from 0) for a date.
uint64_t DailySeed(const UtcDate& date, int attempt);

// The level a seed gives, before it is proved: the random level's largest stretch of grass kept
// (the rest of it made water), some of it rock, and the start, the nest and one to three eggs put
// on it. A seed whose grass is too small or too large for a day's board gives nothing.
std::optional<LevelData> DailyCandidate(uint64_t seed, const UtcDate& date);

// The day's board. Seeds are tried in order until one is proved perfect; the proof of each is
// bounded by states searched, never by time, so the answer is the same on a slow device.
// `cancel` stops it (the verdict is then Cancelled).
DailyBoard MakeDailyBoard(const UtcDate& date, const std::atomic<bool>* cancel = nullptr);

// The identifier of the day's leaderboard: "leaderboard_daily_2026-12-25".
std::string DailyLeaderboardId(const UtcDate& date);
// A finish of the day's board on the clock, to the day's leaderboard, fire and forget.
void ReportDailyTime(GameServices& services, const UtcDate& date, float seconds);

}  // namespace nb
