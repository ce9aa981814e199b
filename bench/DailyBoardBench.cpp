// The daily board's making, for 100 days from 2026-12-25, on this one thread (run it under taskset
// for one core): the median and longest time a day's board takes, and the seeds tried. Goal: under
// 2 s every day, under 0.5 s at the median.
//   DailyBoardBench [DAYS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "solver/DailyBoard.h"

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const int days = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    constexpr int64_t FirstDay = 1798156800;  // 2026-12-25, 00:00 UTC
    std::vector<double> times;
    int mostSeeds = 0;
    int seeds = 0;
    int proved = 0;
    nb::UtcDate slowestDay;
    double slowest = 0;
    for (int d = 0; d < days; ++d) {
        const nb::UtcDate date = nb::UtcDateOf(FirstDay + int64_t{86400} * d);
        const Clock::time_point start = Clock::now();
        const nb::DailyBoard board = nb::MakeDailyBoard(date);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        times.push_back(seconds);
        if (seconds > slowest) {
            slowest = seconds;
            slowestDay = date;
        }
        seeds += board.seedsTried;
        mostSeeds = std::max(mostSeeds, board.seedsTried);
        proved += board.verdict.kind == nb::ProofVerdict::Kind::Perfect ? 1 : 0;
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf(
        "%d days, %d proved perfect: median %.0f ms, slowest %.0f ms (%s); seeds tried %.1f a day, at most %d\n", days,
        proved, median * 1000, slowest * 1000, nb::DateText(slowestDay).c_str(), static_cast<double>(seeds) / days,
        mostSeeds);
    return proved == days ? 0 : 1;
}
