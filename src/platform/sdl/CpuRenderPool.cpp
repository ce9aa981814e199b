// The pool's rounds: the caller publishes a round under the lock, takes jobs itself, and waits until
// every job of it is finished; jobs are handed out one at a time, so a slow band does not hold up
// the others' threads. Watching is a loop on an atomic with the processor's pause between looks,
// bounded in time; only a worker that has stopped watching needs the lock's notification.
#include "platform/sdl/CpuRenderPool.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/UsableCores.h"

namespace nb::sdl {

namespace {

using WatchClock = std::chrono::steady_clock;

inline void Pause() {
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// Loops until `done` says so or `span` has passed; true if it said so.
template <class Done>
bool WatchFor(std::chrono::microseconds span, Done done) {
    const WatchClock::time_point until = WatchClock::now() + span;
    for (unsigned i = 0;; ++i) {
        if (done()) return true;
        Pause();
        // The clock is read now and then: a look costs far less than the clock.
        if ((i & 31u) == 31u && WatchClock::now() >= until) return done();
    }
}

constexpr uint64_t Quitting = ~uint64_t{0};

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
        published.store(Quitting, std::memory_order_release);
    }
    wake.notify_all();
    for (std::thread& t : workers) t.join();
}

void CpuRenderPool::Wake() {
    if (workers.empty()) return;
    bool notify = false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ++wakes;
        notify = sleeping > 0;
    }
    if (notify) wake.notify_all();
}

void CpuRenderPool::RunJobs(int jobs, void* jobContext, Call jobCall) {
    if (jobs <= 0) return;
    if (workers.empty() || jobs == 1) {
        for (int i = 0; i < jobs; ++i) jobCall(jobContext, i);
        return;
    }
    uint64_t mine = 0;
    bool notify = false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        mine = ++round;
        context = jobContext;
        call = jobCall;
        count = jobs;
        next = 0;
        done = 0;
        notify = sleeping > 0;
        roundOver.store(false, std::memory_order_relaxed);
        published.store(mine, std::memory_order_release);
    }
    if (notify) wake.notify_all();
    TakeJobs(mine);
    // The last jobs are most often a moment from their end: watch for it before sleeping on it.
    if (WatchFor(WatchAfterRound, [&] { return roundOver.load(std::memory_order_acquire); })) return;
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
        if (++done == count) {
            roundOver.store(true, std::memory_order_release);
            finished.notify_one();
        }
    }
}

bool CpuRenderPool::Watch(uint64_t seen, std::chrono::microseconds span) const {
    return WatchFor(span, [&] { return published.load(std::memory_order_acquire) != seen; });
}

void CpuRenderPool::Work() {
    uint64_t seen = 0, seenWakes = 0;
    std::chrono::microseconds watch{0};
    while (true) {
        if (watch.count() == 0 || !Watch(seen, watch)) {
            std::unique_lock<std::mutex> lock(mutex);
            ++sleeping;
            wake.wait(lock, [&] { return quitting || round != seen || wakes != seenWakes; });
            --sleeping;
            if (quitting) return;
            const bool woken = round == seen;
            seenWakes = wakes;
            if (woken) {
                watch = WatchAfterWake;
                continue;
            }
        }
        uint64_t which = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (quitting) return;
            which = seen = round;
            seenWakes = wakes;
        }
        TakeJobs(which);
        watch = WatchAfterRound;
    }
}

}  // namespace nb::sdl
