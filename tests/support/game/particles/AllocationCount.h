// Counts the allocations made while a scope lives, in a test binary whose operator new reports to
// it (the particle tests' CountedAllocations.cpp): a check that a hot path allocates nothing.
#pragma once

#include <atomic>
#include <cstdint>

namespace testsupport {

class AllocationCount {
public:
    AllocationCount() : m_before(s_allocations.load(std::memory_order_relaxed))
    {
        s_counting.fetch_add(1, std::memory_order_relaxed);
    }
    ~AllocationCount() { s_counting.fetch_sub(1, std::memory_order_relaxed); }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Allocations since the scope began.
    int64_t Get() const { return s_allocations.load(std::memory_order_relaxed) - m_before; }

    // Called by the counting operator new.
    static void Record()
    {
        if (s_counting.load(std::memory_order_relaxed) > 0)
            s_allocations.fetch_add(1, std::memory_order_relaxed);
    }

private:
    static inline std::atomic<int32_t> s_counting{0};
    static inline std::atomic<int64_t> s_allocations{0};
    int64_t m_before;
};

}  // namespace testsupport
