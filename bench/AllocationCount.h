// Counts every allocation of a benchmark program by replacing the global operator new. Include it
// in exactly one source file of the program.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

namespace nb::bench {
inline uint64_t allocationCount = 0;

// Out of line, so that the compiler does not pair an inlined malloc with the free below.
[[gnu::noinline]] inline void* Take(std::size_t size) {
    ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] inline void Give(void* p) {
    std::free(p);
}
}  // namespace nb::bench

void* operator new(std::size_t size) {
    if (void* p = nb::bench::Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return nb::bench::Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return nb::bench::Take(size);
}
void operator delete(void* p) noexcept {
    nb::bench::Give(p);
}
void operator delete[](void* p) noexcept {
    nb::bench::Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    nb::bench::Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    nb::bench::Give(p);
}
