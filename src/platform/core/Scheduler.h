// The one owner of every running sequence and delayed call. It resumes them between frames in the
// order in which they began to wait, and kills a component's sequences when its object goes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Sequence.h"

namespace nb {

class Component;

class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // The clock the waits are measured on; the scene moves it at the start of each frame.
    void SetClock(double gameTime, double realTime, uint64_t frame) {
        now = gameTime;
        realNow = realTime;
        frameNumber = frame;
    }

    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle& handle);
    bool Running(const SequenceHandle& handle) const;
    void StopAllOwnedBy(const Component* owner);

    void Invoke(Component* target, std::string_view operation, float delay);
    void CancelInvoke(const Component* target, std::string_view operation);  // empty name: all
    bool IsInvoking(const Component* target, std::string_view operation) const;
    // A component that is going away: its sequences stop and its calls are dropped.
    void Forget(const Component* component);

    // Frame steps: the waits of one frame and of game and real seconds, with the due delayed calls;
    // then, after drawing, the waits for the end of the frame.
    void ResumeDue();
    void ResumeEndOfFrame();

    // Called by a sequence as it suspends.
    void Suspend(uint32_t slot, WaitKind kind, double seconds);

    int RunningCount() const { return runningCount; }
    size_t SlotCapacity() const { return slots.capacity(); }

private:
    struct Slot {
        Sequence::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        bool inUse = false;
        bool resuming = false;
        bool stopRequested = false;
    };
    struct OperationName {
        std::array<char, 40> text{};
        uint8_t length = 0;
        std::string_view View() const { return {text.data(), length}; }
    };
    struct Waiter {
        uint32_t slot = 0;
        uint32_t generation = 0;
        WaitKind kind = WaitKind::NextFrame;
        bool isCall = false;
        bool live = true;
        uint64_t frame = 0;  // the frame in which the wait began
        double due = 0;
        Component* target = nullptr;
        OperationName operation;
    };

    void Resume(uint32_t slot);
    void Release(uint32_t slot);
    // A delayed call that will not fire (it is firing now, or it was cancelled).
    static void DropCall(Waiter& w);
    static OperationName MakeName(std::string_view name);

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<Waiter> waiting;
    std::vector<Waiter> endOfFrame;
    std::vector<Waiter> endOfFrameRunning;
    double now = 0;
    double realNow = 0;
    uint64_t frameNumber = 0;
    int runningCount = 0;
};

}  // namespace nb
