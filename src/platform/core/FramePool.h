// A recycling pool for coroutine frames: freed frames go on a free list by size class and are handed
// out again, so steady play allocates nothing once the pool is warm.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace nb {

class FramePool {
public:
    static FramePool& Instance();

    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size);

    // Blocks taken from the system so far (for the benchmarks' allocation counts).
    uint64_t SystemAllocations() const { return systemAllocations; }

    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool();

private:
    FramePool() = default;
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t ClassCount = 7;  // 64 B to 4 KiB
    static int ClassOf(std::size_t size);

    std::array<FreeBlock*, ClassCount> freeLists{};
    uint64_t systemAllocations = 0;
};

}  // namespace nb
