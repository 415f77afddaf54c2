#pragma once
// Counts heap allocations for tests of per-frame paths. Replaces the global operator new, so include it in
// exactly one source file of a test binary; other files of that binary define
// VEKA_ALLOCATION_COUNTER_ELSEWHERE before including it.
#include <atomic>
#include <cstdlib>
#include <new>

namespace veka::test {

/// Counts the allocations made while it is alive.
class AllocationCounter {
public:
    AllocationCounter() {
        Count() = 0;
        Counting() = true;
    }
    ~AllocationCounter() { Counting() = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    int allocations() const { return Count(); }

    static std::atomic<int>& Count() {
        static std::atomic<int> count{0};
        return count;
    }
    static std::atomic<bool>& Counting() {
        static std::atomic<bool> counting{false};
        return counting;
    }
};

}  // namespace veka::test

#ifndef VEKA_ALLOCATION_COUNTER_ELSEWHERE
// malloc-backed, hence the pragma.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Every plain form is replaced, so that each allocation and its release meet the same allocator.
inline void* CountedAllocate(std::size_t n) noexcept {
    if (veka::test::AllocationCounter::Counting()) ++veka::test::AllocationCounter::Count();
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n) {
    if (void* p = CountedAllocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = CountedAllocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return CountedAllocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return CountedAllocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif
