// The coroutine frame pool. The game runs on one thread, so the pool needs no locks.
#include "platform/core/FramePool.h"

#include <new>

namespace nb {

FramePool& FramePool::Instance() {
    // One pool for the process: coroutine frames are allocated through the promise's operator new,
    // which has no other way to reach an owner.
    static FramePool pool;
    return pool;
}

int FramePool::ClassOf(std::size_t size) {
    std::size_t blockSize = 64;
    for (int c = 0; c < static_cast<int>(ClassCount); ++c, blockSize *= 2) {
        if (size <= blockSize) return c;
    }
    return -1;
}

void* FramePool::Allocate(std::size_t size) {
    const int c = ClassOf(size);
    if (c < 0) {
        ++systemAllocations;
        return ::operator new(size);
    }
    if (FreeBlock* block = freeLists[static_cast<std::size_t>(c)]) {
        freeLists[static_cast<std::size_t>(c)] = block->next;
        return block;
    }
    ++systemAllocations;
    return ::operator new (std::size_t{64} << c);
}

void FramePool::Free(void* block, std::size_t size) {
    const int c = ClassOf(size);
    if (c < 0) {
        ::operator delete(block);
        return;
    }
    auto* freeBlock = static_cast<FreeBlock*>(block);
    freeBlock->next = freeLists[static_cast<std::size_t>(c)];
    freeLists[static_cast<std::size_t>(c)] = freeBlock;
}

FramePool::~FramePool() {
    for (FreeBlock*& head : freeLists) {
        while (head) {
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

}  // namespace nb
