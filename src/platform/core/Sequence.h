// Timed sequences as C++20 coroutines, written the way their steps read:
//   Sequence GameManager::DeathAndReset() { ...; co_await Wait(1.5f); ...; ResetLevel(); }
// A sequence is started by a component (Component::StartSequence), runs its first step inside that
// call and then resumes between frames, as its waits say. Frames come from a recycling pool.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace nb {

class Scheduler;

enum class WaitKind : uint8_t { NextFrame, GameSeconds, RealSeconds, EndOfFrame };

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t slot = 0;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = o.handle;
            o.handle = nullptr;
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    Handle handle;
};

// The wait a sequence suspends on. Awaiting one hands the sequence to its scheduler.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits, named by meaning and unit.
inline WaitAwaiter Wait(float gameSeconds) {
    return {WaitKind::GameSeconds, gameSeconds};
}
inline WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}

// A wait made once and awaited many times, as the shared delays are: `co_await gm.oneSecondDelay;`.
struct WaitForSeconds {
    float seconds;
    WaitAwaiter operator co_await() const { return Wait(seconds); }
};
struct WaitForEndOfFrame {
    WaitAwaiter operator co_await() const { return EndOfFrame(); }
};

// Identifies a running sequence so that a later call can stop it. Stopping an ended, already stopped
// or never started sequence does nothing.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(Scheduler* s, uint32_t slotIndex, uint32_t gen) : scheduler(s), slot(slotIndex), generation(gen) {}

    bool Running() const;
    void Stop();
    bool Empty() const { return scheduler == nullptr; }
    explicit operator bool() const { return !Empty(); }
    bool operator==(const SequenceHandle&) const = default;

private:
    friend class Scheduler;
    Scheduler* scheduler = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace nb
