// The pool's rounds: the caller publishes a round under the lock, takes jobs itself, and waits until
// every job of it is finished; jobs are handed out one at a time, so a slow band does not hold up
// the others' threads.
#include "platform/sdl/CpuRenderPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace nb::sdl {

namespace {

// The cores this process may run on: on Linux the affinity mask (taskset, a container's share),
// which the machine's count of cores does not see.
int UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

CpuRenderPool::CpuRenderPool(int threads) {
    const int cores = UsableCores();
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
