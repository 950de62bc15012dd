// The particle tests' operator new: every allocation of the binary goes through malloc and is
// reported to AllocationCount, so a test can check that a burst or a frame allocates nothing.
#include "tests/support/game/particles/AllocationCount.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t size)
{
    testsupport::AllocationCount::Record();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    testsupport::AllocationCount::Record();
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
