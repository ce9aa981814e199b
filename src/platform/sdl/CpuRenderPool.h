// The CPU renderer's workers: a few threads kept for the life of the renderer, which share out the
// bands of one step (rasterizing, softening, stretching) with the calling thread and are done when
// Run returns. With one thread there are no workers and Run is a plain loop on the caller.
//
// A frame is a burst of rounds a fraction of a millisecond apart, and waking a sleeping thread can
// take longer than a round on a busy machine. So a worker keeps watching for the next round for a
// short while after each one before it sleeps, and Wake lets the workers watch ahead of the first.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace nb::sdl {

class CpuRenderPool {
public:
    // More threads than this share too little of a frame each to pay for their waking.
    static constexpr int MostThreads = 8;
    // How long a worker watches for the next round after one ends, and after a Wake.
    static constexpr std::chrono::microseconds WatchAfterRound{100};
    static constexpr std::chrono::microseconds WatchAfterWake{1000};

    // `threads` counts the caller: 1 is no workers; < 1 is one per core, up to MostThreads.
    explicit CpuRenderPool(int threads = -1);
    CpuRenderPool(const CpuRenderPool&) = delete;
    CpuRenderPool& operator=(const CpuRenderPool&) = delete;
    ~CpuRenderPool();

    int Threads() const { return static_cast<int>(workers.size()) + 1; }

    // Calls job(i) once for each i in 0..jobs-1, spread over the threads; returns when all are done.
    // Jobs run at the same time and must touch nothing another job writes.
    template <class Job>
    void Run(int jobs, Job& job) {
        RunJobs(jobs, &job, [](void* self, int i) { (*static_cast<Job*>(self))(i); });
    }

    // Rounds are coming soon (a frame has begun): sleeping workers wake now and watch for them, so
    // that the first round does not wait for their waking.
    void Wake();

private:
    using Call = void (*)(void*, int);
    void RunJobs(int count, void* context, Call call);
    // Takes jobs of round `which` until none of it is left.
    void TakeJobs(uint64_t which);
    void Work();
    // Watches `published` for a round after `seen` (or the end) for up to `span`; true if one came.
    bool Watch(uint64_t seen, std::chrono::microseconds span) const;

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake, finished;
    uint64_t round = 0;  // bumped for each Run; a worker runs each round once
    void* context = nullptr;
    Call call = nullptr;
    int count = 0;
    int next = 0;  // the next job to hand out
    int done = 0;  // jobs finished in this round
    bool quitting = false;
    uint64_t wakes = 0;  // bumped by Wake
    int sleeping = 0;    // workers waiting on `wake`, who need a notification
    // What the watchers read without the lock: the last round published (or ~0 when quitting), and
    // whether the caller's round is over.
    std::atomic<uint64_t> published{0};
    std::atomic<bool> roundOver{true};
};

}  // namespace nb::sdl
