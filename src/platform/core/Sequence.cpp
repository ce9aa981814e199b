// Coroutine frames from the pool, and the waits handing sequences to their scheduler.
#include "platform/core/Sequence.h"

#include "platform/core/FramePool.h"
#include "platform/core/Scheduler.h"

namespace nb {

void* Sequence::promise_type::operator new(std::size_t size) {
    return FramePool::Instance().Allocate(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) {
    FramePool::Instance().Free(frame, size);
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->Suspend(h.promise().slot, kind, seconds);
}

bool SequenceHandle::Running() const {
    return scheduler != nullptr && scheduler->Running(*this);
}

void SequenceHandle::Stop() {
    if (scheduler != nullptr) scheduler->Stop(*this);
}

}  // namespace nb
