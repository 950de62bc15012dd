// The per-frame memory behind transient buffers.
#include "platform/render/TransientArena.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using platform::render::TransientArena;

// Checks an arena that hands out 16-byte aligned blocks, takes them all back on Reset and returns
// null once a frame's capacity is spent. Each test builds its own arena, so nothing carries over
// between them. Within a test the order matters, because what an allocation returns depends on
// those made since the last Reset.
TEST(TransientArena, HandsOutAlignedNonOverlappingBlocks)
{
    TransientArena arena;
    std::set<uintptr_t> starts;
    uint8_t* previous = nullptr;
    size_t previousSize = 0;
    const size_t sizes[] = {1, 24, 4, 100000, 3, TransientArena::kBlockSize + 5, 7};
    for (size_t size : sizes) {
        uint8_t* p = arena.Allocate(size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        std::memset(p, 0x5A, size);  // the whole allocation is usable (checked by the address sanitizer)
        // The gap is checked only when addresses rise, since a new block may lie below the
        // previous one.
        if (previous && p > previous) {
            EXPECT_GE(p, previous + previousSize);
        }
        previous = p;
        previousSize = size;
        EXPECT_TRUE(starts.insert(reinterpret_cast<uintptr_t>(p)).second);
    }
}

TEST(TransientArena, ReusesItsMemoryAfterReset)
{
    TransientArena arena;
    uint8_t* first = arena.Allocate(1000);
    arena.Allocate(TransientArena::kBlockSize);
    arena.Reset();
    EXPECT_EQ(arena.UsedBytes(), 0u);
    EXPECT_EQ(arena.Allocate(1000), first);
}

TEST(TransientArena, RefusesMoreThanItsCapacityPerFrame)
{
    TransientArena arena(4096);
    EXPECT_NE(arena.Allocate(4000), nullptr);
    // At most 96 of the 4096 bytes are left here, so 200 cannot fit.
    EXPECT_EQ(arena.Allocate(200), nullptr);
    EXPECT_EQ(arena.Allocate(SIZE_MAX), nullptr);
    arena.Reset();
    EXPECT_NE(arena.Allocate(4096), nullptr);
}

}  // namespace
