// The CPU renderer's pool of threads: every job of a round runs once and the round is over when Run
// returns, for more jobs than threads and fewer, round after round, with or without a wake ahead.
#include "platform/sdl/CpuRenderPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace nb::sdl {
namespace {

TEST(CpuRenderPool, RunsEveryJobOnceAndReturnsWhenAllAreDone) {
    for (const int threads : {1, 2, 5}) {
        CpuRenderPool pool(threads);
        EXPECT_EQ(pool.Threads(), threads);
        for (const int jobs : {0, 1, 3, 17}) {
            std::vector<std::atomic<int>> runs(static_cast<size_t>(jobs) + 1);
            for (int round = 0; round < 200; ++round) {
                auto job = [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); };
                pool.Run(jobs, job);
                // Every job of this round has finished before Run returned.
                for (int i = 0; i < jobs; ++i)
                    ASSERT_EQ(runs[static_cast<size_t>(i)].load(), round + 1)
                        << threads << " threads, " << jobs << " jobs, job " << i;
                ASSERT_EQ(runs[static_cast<size_t>(jobs)].load(), 0);
            }
        }
    }
}

TEST(CpuRenderPool, AWakeBeforeRoundsOrWithoutAnyChangesNothingAndThePoolCloses) {
    // Workers woken ahead of rounds, woken with none to follow, or closed while they still watch.
    for (const int threads : {1, 3}) {
        CpuRenderPool pool(threads);
        std::vector<std::atomic<int>> runs(5);
        for (int round = 0; round < 50; ++round) {
            pool.Wake();
            if (round % 3 == 0) continue;  // a frame that had nothing to share out
            auto job = [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); };
            pool.Run(5, job);
            pool.Run(5, job);
        }
        for (const std::atomic<int>& r : runs) EXPECT_EQ(r.load(), 66) << threads << " threads";
        pool.Wake();
    }
}

TEST(CpuRenderPool, TakesOnePerCoreWhenNotTold) {
    const CpuRenderPool pool;
    EXPECT_GE(pool.Threads(), 1);
    EXPECT_LE(pool.Threads(), CpuRenderPool::MostThreads);
}

}  // namespace
}  // namespace nb::sdl
