// The container allocator: what the host receives for element blocks, the limits it reports, and how standard
// containers behave over it.
#include <corservices/core/memory/ContainerAllocator.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using corservices::AllocationKind;
using corservices::ContainerAllocator;
using cstest::TestHost;

// Drives the container allocator directly and through std::vector and std::map, then checks the
// requests and releases that TestHost recorded. A block asked for by one instance may be given
// back by another of a different element type, and the move and destroy tests rest on that lack of
// per-instance state. The exact counts hold only when the host's record is empty at the start of a
// test. A refused request ends the process, so that case runs as a death test.
struct Twelve {
    char bytes[12];
};
struct FortyEight {
    char bytes[48];
};

TEST(ContainerAllocator, MaxSizeIsTheLargestSizeDividedByTheElementSize)
{
    EXPECT_EQ(ContainerAllocator<char>().max_size(), 18446744073709551615ull);
    EXPECT_EQ(ContainerAllocator<std::uint32_t>().max_size(), 4611686018427387903ull);
    EXPECT_EQ(ContainerAllocator<double>().max_size(), 2305843009213693951ull);
    // The division drops the remainder: 18446744073709551615 / 12 leaves 3 over, so the limit is
    // the largest whole number of elements whose byte size still fits.
    EXPECT_EQ(ContainerAllocator<Twelve>().max_size(), 1537228672809129301ull);
    EXPECT_EQ(ContainerAllocator<FortyEight>().max_size(), 384307168202282325ull);
}

TEST(ContainerAllocator, BlocksCarryTheAllocatorsOwnPositionAndAlignmentFour)
{
    ContainerAllocator<double> allocator;
    double* values = allocator.allocate(3);
    allocator.deallocate(values, 3);

    const auto allocations = TestHost::instance().allocations();
    ASSERT_EQ(allocations.size(), 1u);
    // Three doubles of 8 bytes: the host is told bytes, not elements.
    EXPECT_EQ(allocations[0].size, 24u);
    EXPECT_EQ(allocations[0].alignment, 4u);
    EXPECT_EQ(allocations[0].kind, AllocationKind::ContainerAllocation);
    EXPECT_EQ(allocations[0].category, corservices::LibraryCategory);
    EXPECT_EQ(allocations[0].file, "core/memory/ContainerAllocator");
    // The death test at the end expects the same 51 in its message, so a change of the reported
    // position has to be made in both.
    EXPECT_EQ(allocations[0].line, 51u);
    const auto releases = TestHost::instance().releases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].kind, AllocationKind::ContainerRelease);
    EXPECT_EQ(releases[0].file, "core/memory/ContainerAllocator");
    EXPECT_EQ(releases[0].line, 58u);
}

TEST(ContainerAllocator, NullAndZeroSizedBlocksGoToTheHostAsTheyAre)
{
    ContainerAllocator<int> allocator;
    allocator.deallocate(nullptr, 4);
    const auto releases = TestHost::instance().releases();
    ASSERT_EQ(releases.size(), 1u);
    // A null pointer is not filtered out as a plain delete would do; the host sees a release of
    // null.
    EXPECT_EQ(releases[0].block, nullptr);
    EXPECT_EQ(releases[0].kind, AllocationKind::ContainerRelease);
    EXPECT_EQ(releases[0].line, 58u);

    int* none = allocator.allocate(0);
    ASSERT_EQ(TestHost::instance().allocations().size(), 1u);
    EXPECT_EQ(TestHost::instance().allocations()[0].size, 0u);
    // Whatever the host returned for zero bytes goes back to it, so the request is paired with a
    // release.
    allocator.deallocate(none, 0);
}

TEST(ContainerAllocator, InstancesOfAnyTypesAreInterchangeable)
{
    ContainerAllocator<char> chars;
    ContainerAllocator<Twelve> records(chars);
    EXPECT_TRUE(chars == records);
    Twelve* block = records.allocate(2);
    // The count is in chars here: 2 records of 12 bytes are 24.
    ContainerAllocator<char>().deallocate(reinterpret_cast<char*>(block), 24);
}

TEST(ContainerAllocator, MovingAContainerHandsOverItsStorageWithoutTheHost)
{
    std::vector<int, ContainerAllocator<int>> source(100, 7);
    std::vector<int, ContainerAllocator<int>> target;
    // Taken after the source has its 100 elements, so only what the move and the swap ask for
    // would show as a difference.
    const std::size_t allocationsBefore = TestHost::instance().allocations().size();
    // The vector can take over the storage because the allocators compare equal; unequal ones that
    // do not propagate would force an element-by-element move into a new block.
    target = std::move(source);
    // The swap brings the 100 elements back to the source, which makes the size check below
    // meaningful.
    source.swap(target);
    EXPECT_EQ(TestHost::instance().allocations().size(), allocationsBefore);
    EXPECT_EQ(source.size(), 100u);
}

struct Base {
    virtual ~Base() = default;
};
struct Leaf : Base {
    ~Leaf() override { ++destroyed; }
    static inline int destroyed = 0;
};

TEST(ContainerAllocator, DestroyRunsTheMostDerivedDestructorAndFreesNothing)
{
    // The counter is static and outlives a test run, so it is reset before use.
    Leaf::destroyed = 0;
    alignas(Leaf) unsigned char storage[sizeof(Leaf)];
    ContainerAllocator<Leaf> allocator;
    allocator.construct(reinterpret_cast<Leaf*>(storage));
    Base* base = reinterpret_cast<Leaf*>(storage);
    // Only the static type Base is known here; Leaf's destructor runs because Base's is virtual.
    ContainerAllocator<Base>().destroy(base);
    EXPECT_EQ(Leaf::destroyed, 1);
    EXPECT_TRUE(TestHost::instance().releases().empty());
}

TEST(ContainerAllocator, NodeContainersTakeEveryNodeFromTheHost)
{
    {
        std::map<int, int, std::less<int>, ContainerAllocator<std::pair<const int, int>>> table;
        for (int i = 0; i < 5; ++i)
            table[i] = i;
        // Five distinct keys give five nodes and no further live block.
        EXPECT_EQ(TestHost::instance().liveBlocks(AllocationKind::ContainerAllocation), 5u);
    }
    // The inner scope has destroyed the map, so each node must have been released by now.
    EXPECT_EQ(TestHost::instance().liveBlocks(AllocationKind::ContainerAllocation), 0u);
}

void growAVectorTheHostRefuses()
{
    // Zero further requests are granted, so the very first one fails.
    TestHost::instance().refuseAllocationsAfter(0);
    std::vector<int, ContainerAllocator<int>> numbers;
    numbers.push_back(1);
}

TEST(ContainerAllocatorDeathTest, MemoryTheHostRefusesAContainerStopsTheProcess)
{
    // The statement runs in a child process, so the refusal does not carry over to later tests.
    // The 4 bytes are room for one int, the first growth of an empty vector.
    EXPECT_DEATH(growAVectorTheHostRefuses(), "the host refused 4 bytes requested at core/memory/ContainerAllocator:51");
}

}  // namespace
