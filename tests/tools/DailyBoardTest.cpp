// The daily board: the date's board is the same at every run (pinned here by its share code, so a
// change to the constructor, the noise or the solver that would give players another board fails),
// each is proved perfect and the game itself finishes it perfectly by the proof's presses, and a
// day's time goes to that day's board of the local services.
#include "solver/DailyBoard.h"

#include <gtest/gtest.h>

#include "../levels/LevelReplay.h"
#include "SolverScript.h"
#include "ToolTestFolder.h"
#include "board/LevelText.h"
#include "board/ShareCode.h"
#include "platform/desktop/LocalServices.h"
#include "platform/headless/MemoryFiles.h"

namespace nb {
namespace {

// The moments sit on edges where date arithmetic slips: one second before the epoch must fall back
// to the last day of 1969 instead of rounding towards zero, and a day's first and last second (+0
// and +86399) must give the same date. 2028 and 2000 are leap years, the latter a century that
// keeps its 29 February.
TEST(DailyBoardTest, DatesComeFromTheMomentInUtc) {
    const struct {
        int64_t seconds;
        UtcDate date;
    } cases[] = {
        {0, {1970, 1, 1}},
        {-1, {1969, 12, 31}},
        {1798156800, {2026, 12, 25}},
        {1798156800 + 86399, {2026, 12, 25}},
        {1835395200, {2028, 2, 29}},
        {951868800, {2000, 3, 1}},
        {4102444800, {2100, 1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(UtcDateOf(c.seconds), c.date) << c.seconds;
    // Month and day are padded to two digits; the text becomes part of the level's name.
    EXPECT_EQ(DateText({2027, 6, 5}), "2027-06-05");
}

// What one date must give. `seedsTried` counts the seed that worked too, so 1 means the very first
// candidate was taken.
struct Day {
    UtcDate date;
    int seedsTried;
    const char* verdict;
    const char* code;
};
// Pinned results, compared in full. A later test picks its board by position in this array, so a
// day inserted before the fourth changes which board the game replays.
const Day Days[] = {
    {{2026, 12, 25},
     5,
     "perfect in 14 moves, par 3.40 s",
     "NB1bQc8nnEKCvyP2K98nj9spU9BE7ziDLFqwNAhiPkE8kFvPFDc1h484unufrujGjSxfeULBgYUaM8T85YSzL"},
    {{2027, 1, 1},
     1,
     "perfect in 15 moves, par 3.65 s",
     "NB18o8WQWjSRTGwqL6NtNsnVkxNDK4CbLhQtSncHN5fAxVXt5kJmv2kJEJM1HKo4uPGJwm7e67sDYKh4bpV8"},
    {{2027, 6, 15},
     1,
     "perfect in 11 moves, par 2.65 s",
     "NB1CZJXtLP3GnBhiB6tJ8g4vrTpoSY37PQuMwRrsBsTVvVReQAqKcjYHQo36CyHbDsbnZZwiGK5MHef8T2EqjJ12"},
    {{2028, 2, 29},
     1,
     "perfect in 29 moves, par 7.15 s",
     "NB1SQHVBUtQhq6U6eZV6tvpt4BPwCnqPC88bAsDQWvjw372oJHkJRufTcJhwcgrBvPQUmYcUwpy1vGrbZxtfYQE2xZY1jZi6"},
    {{2030, 10, 10},
     2,
     "perfect in 21 moves, par 5.15 s",
     "NB1J8khPZRA37xE5z7WFpHDSwuLh13ZWaYEmXFNKSRDX6jpNG7uG2pdJMYeo7cRLpRLvktTat8LSwHkJzPLwcQ5tzAxL"},
};

TEST(DailyBoardTest, EachDayHasItsOwnBoardTheSameAtEveryRunAndProvedPerfect) {
    for (const Day& day : Days) {
        SCOPED_TRACE(DateText(day.date));
        const DailyBoard board = MakeDailyBoard(day.date);
        EXPECT_EQ(board.date, day.date);
        EXPECT_EQ(board.seedsTried, day.seedsTried);
        // The count starts at 1 but attempts start at 0: five seeds tried means the board came
        // from attempt 4.
        EXPECT_EQ(board.seed, DailySeed(day.date, day.seedsTried - 1));
        EXPECT_EQ(board.verdict.kind, ProofVerdict::Kind::Perfect);
        EXPECT_EQ(board.verdict.text, day.verdict);
        EXPECT_EQ(board.level.levelName, "Daily " + DateText(day.date));
        EXPECT_EQ(EncodeShareCode(board.level).Value(), day.code);
        // Built a second time in the same process, which would show any state carried over from
        // the first call.
        EXPECT_EQ(MakeDailyBoard(day.date).level, board.level) << "made again, the same board";
        // The seeds before it gave none: each was refused or had no perfect proof.
        for (int attempt = 0; attempt + 1 < day.seedsTried; ++attempt) {
            // For five seeds tried this visits attempts 0 to 3, and for one seed none. An empty
            // candidate was refused outright, so there is nothing to prove.
            const std::optional<LevelData> before = DailyCandidate(DailySeed(day.date, attempt), day.date);
            if (!before) continue;
            // The proof runs under the daily state limit, because a larger one might find a
            // perfect solution that the daily search gave up on.
            EXPECT_NE(ProveLevel(*before, {.maxStates = DailyProofStates, .askForAWin = false}).kind,
                      ProofVerdict::Kind::Perfect);
        }
    }
}

TEST(DailyBoardTest, TheGameFinishesTheDaysBoardPerfectlyByTheProof) {
    // The fourth day, 2028-02-29, has the longest solution of the pinned ones, 29 moves.
    const DailyBoard board = MakeDailyBoard(Days[3].date);
    const ToolTestFolder folder;
    const std::string path = folder.Write("daily.txt", WriteLevelText(board.level));
    const test::LevelReplay replay =
        test::ReplayAlone(path, solver::WriteRunnerScript(board.verdict.presses, {}), folder.Path(""));
    EXPECT_EQ(test::PerfectFinishProblems(replay, 0), std::vector<std::string>{});
}

TEST(DailyBoardTest, ADaysTimeGoesToThatDaysBoard) {
    MemoryFiles files;
    // The clock is fixed at zero, so nothing here depends on when the test runs.
    LocalServices services(files, [] { return int64_t{0}; });
    services.Initialise();
    ReportDailyTime(services, {2026, 12, 25}, 7.1239f);
    ReportDailyTime(services, {2026, 12, 25}, 5.5f);
    ReportDailyTime(services, {2026, 12, 26}, 9.0f);
    // Seconds are stored as whole milliseconds with the rest cut off: 7.1239 s becomes 7123, not
    // 7124. The store keeps the order of reporting, and the next day's 9.0 s must not appear.
    EXPECT_EQ(services.Store().scores.at("leaderboard_daily_2026-12-25"), (std::vector<int64_t>{7123, 5500}));
    services.ShowLeaderboard(DailyLeaderboardId({2026, 12, 25}));
    ASSERT_TRUE(services.Screen().has_value());
    EXPECT_EQ(services.Screen()->title, "Daily board 2026-12-25");
    // Unlike the store, the screen ranks the times, fastest first.
    EXPECT_EQ(services.Screen()->rows,
              (std::vector<std::string>{"1. Local player  5.500 s", "2. Local player  7.123 s"}));
}

}  // namespace
}  // namespace nb
