// The pool's rounds: the caller publishes a round under the lock, takes jobs itself, and waits until
// every job of it is finished; jobs are handed out one at a time, so a slow band does not hold up
// the others' threads.
#include "platform/sdl/CpuRenderPool.h"

#include <algorithm>

namespace nb::sdl {

CpuRenderPool::CpuRenderPool(int threads) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int wanted = std::clamp(threads < 1 ? cores : threads, 1, MostThreads);
    workers.reserve(static_cast<size_t>(wanted - 1));
    for (int i = 1; i < wanted; ++i) workers.emplace_back([this] { Work(); });
}

CpuRenderPool::~CpuRenderPool() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        quitting = true;
    }
    wake.notify_all();
    for (std::thread& t : workers) t.join();
}

void CpuRenderPool::RunJobs(int jobs, void* jobContext, Call jobCall) {
    if (jobs <= 0) return;
    if (workers.empty() || jobs == 1) {
        for (int i = 0; i < jobs; ++i) jobCall(jobContext, i);
        return;
    }
    uint64_t mine = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        mine = ++round;
        context = jobContext;
        call = jobCall;
        count = jobs;
        next = 0;
        done = 0;
    }
    wake.notify_all();
    TakeJobs(mine);
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [&] { return done == count; });
}

void CpuRenderPool::TakeJobs(uint64_t which) {
    std::unique_lock<std::mutex> lock(mutex);
    while (round == which && next < count) {
        const int i = next++;
        void* const jobContext = context;
        const Call jobCall = call;
        lock.unlock();
        jobCall(jobContext, i);
        lock.lock();
        if (++done == count) finished.notify_one();
    }
}

void CpuRenderPool::Work() {
    uint64_t seen = 0;
    while (true) {
        uint64_t which = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [&] { return quitting || round != seen; });
            if (quitting) return;
            which = seen = round;
        }
        TakeJobs(which);
    }
}

}  // namespace nb::sdl
