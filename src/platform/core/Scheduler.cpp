// The scheduler of sequences and delayed calls. Waiting entries are kept in the order in which they
// began to wait; entries added while a step runs wait for a later frame.
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace nb {

namespace {
// Frame times add up in floating point; a wait that is due to within this margin counts as due, so
// that 30 frames of 1/60 s make a half-second wait.
constexpr double DueMargin = 1e-6;
}  // namespace

Scheduler::Scheduler() {
    slots.reserve(256);
    freeSlots.reserve(256);
    waiting.reserve(512);
    endOfFrame.reserve(256);
    endOfFrameRunning.reserve(256);
}

Scheduler::~Scheduler() {
    for (Slot& s : slots) {
        if (s.inUse && s.handle) s.handle.destroy();
    }
}

SequenceHandle Scheduler::Start(Component* owner, Sequence sequence) {
    const Sequence::Handle h = sequence.Release();
    if (!h) return {};
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.handle = h;
    slot.owner = owner;
    if (owner != nullptr) ++owner->runningSequences;
    slot.inUse = true;
    slot.resuming = false;
    slot.stopRequested = false;
    h.promise().scheduler = this;
    h.promise().slot = index;
    ++runningCount;
    const SequenceHandle handle(this, index, slot.generation);
    Resume(index);
    return handle;
}

void Scheduler::Resume(uint32_t index) {
    const Sequence::Handle h = slots[index].handle;
    slots[index].resuming = true;
    h.resume();
    // The slot vector may have grown while the sequence ran: look the slot up again.
    Slot& slot = slots[index];
    slot.resuming = false;
    if (h.done() || slot.stopRequested) Release(index);
}

void Scheduler::Release(uint32_t index) {
    Slot& slot = slots[index];
    const Sequence::Handle h = slot.handle;
    if (slot.owner != nullptr) --slot.owner->runningSequences;
    slot.handle = nullptr;
    slot.owner = nullptr;
    slot.inUse = false;
    slot.stopRequested = false;
    ++slot.generation;
    freeSlots.push_back(index);
    --runningCount;
    if (h) h.destroy();
}

bool Scheduler::Running(const SequenceHandle& handle) const {
    if (handle.scheduler != this || handle.slot >= slots.size()) return false;
    const Slot& slot = slots[handle.slot];
    return slot.inUse && slot.generation == handle.generation && !slot.stopRequested;
}

void Scheduler::Stop(SequenceHandle& handle) {
    if (!Running(handle)) return;
    Slot& slot = slots[handle.slot];
    // A sequence that is running right now (it stopped itself, or something it called stopped it)
    // is ended as soon as it suspends.
    if (slot.resuming) {
        slot.stopRequested = true;
        return;
    }
    Release(handle.slot);
}

void Scheduler::StopAllOwnedBy(const Component* owner) {
    // Slots are stopped in slot order. The count of the owner's live sequences ends the walk early:
    // once every one left is a slot already passed (running now, to be ended when it suspends), no
    // later slot can be the owner's. A sequence started meanwhile raises the count and so makes the
    // walk go on to the end, as it would without the count.
    if (owner != nullptr && owner->runningSequences == 0) return;
    uint32_t passed = 0;
    for (uint32_t i = 0; i < slots.size(); ++i) {
        if (owner != nullptr && owner->runningSequences <= passed) break;
        Slot& slot = slots[i];
        if (!slot.inUse || slot.owner != owner) continue;
        if (slot.stopRequested) {
            ++passed;
        } else if (slot.resuming) {
            slot.stopRequested = true;
            ++passed;
        } else {
            Release(i);
        }
    }
}

void Scheduler::Suspend(uint32_t index, WaitKind kind, double seconds) {
    Waiter w;
    w.slot = index;
    w.generation = slots[index].generation;
    w.kind = kind;
    w.frame = frameNumber;
    if (kind == WaitKind::GameSeconds) w.due = now + seconds;
    if (kind == WaitKind::RealSeconds) w.due = realNow + seconds;
    if (kind == WaitKind::EndOfFrame) {
        endOfFrame.push_back(w);
    } else {
        waiting.push_back(w);
    }
}

Scheduler::OperationName Scheduler::MakeName(std::string_view name) {
    OperationName n;
    n.length = static_cast<uint8_t>(std::min(name.size(), n.text.size()));
    std::copy_n(name.data(), n.length, n.text.data());
    return n;
}

void Scheduler::Invoke(Component* target, std::string_view operation, float delay) {
    Waiter w;
    w.isCall = true;
    w.kind = WaitKind::GameSeconds;
    w.frame = frameNumber;
    w.due = now + static_cast<double>(delay);
    w.target = target;
    w.operation = MakeName(operation);
    waiting.push_back(w);
    if (target != nullptr) ++target->waitingCalls;
}

void Scheduler::DropCall(Waiter& w) {
    w.live = false;
    if (w.target != nullptr) --w.target->waitingCalls;
}

void Scheduler::CancelInvoke(const Component* target, std::string_view operation) {
    if (target != nullptr && target->waitingCalls == 0) return;
    for (Waiter& w : waiting) {
        if (w.live && w.isCall && w.target == target && (operation.empty() || w.operation.View() == operation)) {
            DropCall(w);
            if (target != nullptr && target->waitingCalls == 0) break;
        }
    }
}

bool Scheduler::IsInvoking(const Component* target, std::string_view operation) const {
    if (target != nullptr && target->waitingCalls == 0) return false;
    return std::any_of(waiting.begin(), waiting.end(), [&](const Waiter& w) {
        return w.live && w.isCall && w.target == target && (operation.empty() || w.operation.View() == operation);
    });
}

void Scheduler::Forget(const Component* component) {
    StopAllOwnedBy(component);
    CancelInvoke(component, {});
}

void Scheduler::ResumeDue() {
    const size_t count = waiting.size();
    for (size_t i = 0; i < count; ++i) {
        const Waiter w = waiting[i];  // a copy: resuming may add entries and move the vector
        if (!w.live || w.frame >= frameNumber) continue;
        bool due = false;
        switch (w.kind) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::GameSeconds:
                due = now + DueMargin >= w.due;
                break;
            case WaitKind::RealSeconds:
                due = realNow + DueMargin >= w.due;
                break;
            case WaitKind::EndOfFrame:
                break;
        }
        if (!due) continue;
        if (w.isCall) {
            DropCall(waiting[i]);
            w.target->Call(w.operation.View(), CallArg::None());
        } else {
            waiting[i].live = false;
            if (slots[w.slot].inUse && slots[w.slot].generation == w.generation) Resume(w.slot);
        }
    }
    // Drop what has run and what belongs to sequences that ended meanwhile, keeping the order.
    std::erase_if(waiting, [this](const Waiter& w) {
        return !w.live || (!w.isCall && (!slots[w.slot].inUse || slots[w.slot].generation != w.generation));
    });
}

void Scheduler::ResumeEndOfFrame() {
    endOfFrameRunning.clear();
    std::swap(endOfFrame, endOfFrameRunning);
    for (const Waiter& w : endOfFrameRunning) {
        if (slots[w.slot].inUse && slots[w.slot].generation == w.generation) Resume(w.slot);
    }
    endOfFrameRunning.clear();
}

}  // namespace nb
