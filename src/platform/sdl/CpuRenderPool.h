// The CPU renderer's workers: a few threads kept for the life of the renderer, which share out the
// bands of one step (rasterizing, softening, stretching) with the calling thread and are done when
// Run returns. With one thread there are no workers and Run is a plain loop on the caller.
#pragma once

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

private:
    using Call = void (*)(void*, int);
    void RunJobs(int count, void* context, Call call);
    // Takes jobs of round `which` until none of it is left.
    void TakeJobs(uint64_t which);
    void Work();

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
};

}  // namespace nb::sdl
