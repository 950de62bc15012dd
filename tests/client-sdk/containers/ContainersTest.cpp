// The container wrappers: their storage comes from the host, and the few members of their own behave as the
// library's records rely on.
#include <corservices/core/containers/List.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Queue.h>
#include <corservices/core/containers/Set.h>
#include <corservices/core/containers/Vector.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using corservices::AllocationKind;
using cstest::TestHost;

// Counts the container blocks the host has handed out and not yet got back. The tests compare it
// with absolute numbers, so nothing else may hold container storage meanwhile.
std::size_t liveContainerBlocks()
{
    return TestHost::instance().liveBlocks(AllocationKind::ContainerAllocation);
}

// The inner block destroys the containers before the second count, which must be back at 0. The
// sum of 10 fits a standard library that puts no end node on the heap; one that allocates such
// nodes for lists, maps or sets would give more.
TEST(Containers, EveryWrapperKeepsItsStorageInTheHost)
{
    {
        corservices::Vector<int> vector{1, 2, 3};
        corservices::List<int> list{1, 2};
        corservices::Map<int, int> map{{1, 1}, {2, 2}};
        corservices::Set<int> set{3, 1, 2};
        corservices::Queue<int> queue;
        queue.push_back(1);
        // One vector block, two list nodes, two map nodes, three set nodes, and the deque's map and one chunk.
        EXPECT_EQ(liveContainerBlocks(), 1u + 2u + 2u + 3u + 2u);
    }
    EXPECT_EQ(liveContainerBlocks(), 0u);
}

TEST(Containers, HasElementsTellsAFilledVectorFromAnEmptyOne)
{
    corservices::Vector<unsigned int> ids;
    EXPECT_FALSE(ids.hasElements());
    ids.push_back(7);
    EXPECT_TRUE(ids.hasElements());
}

TEST(Containers, ByteVectorFromACountAndAValue)
{
    // Two arguments of the same integer type could also be taken for a pair of iterators. They
    // have to mean a count and a value, so a count of 0 gives an empty vector.
    EXPECT_TRUE(corservices::Vector<unsigned char>(0, 0).empty());
    // The parentheses matter: with braces this would be a list of two bytes, 16 and 0.
    const corservices::Vector<unsigned char> zeros(16, 0);
    EXPECT_EQ(std::vector<unsigned char>(zeros.begin(), zeros.end()), std::vector<unsigned char>(16, 0));
}

TEST(Containers, AMovedFromVectorIsEmptyAndCanBeReused)
{
    corservices::Vector<int> source{1, 2, 3};
    corservices::Vector<int> target(std::move(source));
    EXPECT_EQ(target.size(), 3u);
    // The source is read after the move on purpose. It must be empty, not merely valid, so that an
    // element added next is its only one.
    EXPECT_TRUE(source.empty());
    source.push_back(4);
    EXPECT_EQ(source.size(), 1u);
}

TEST(Containers, AListHandsAllItsElementsToTheEndOfAnotherInOrder)
{
    corservices::List<int> waiting{3, 4};
    corservices::List<int> target{1, 2};
    // Splicing relinks the existing nodes in front of the given position and copies no element, so
    // the source list ends up empty and its order is kept.
    target.splice(target.end(), waiting);
    EXPECT_TRUE(waiting.empty());
    EXPECT_EQ(std::vector<int>(target.begin(), target.end()), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Containers, AQueueIsTakenFromTheFrontInArrivalOrder)
{
    // Elements go in with push_back() and out at the front. pop_front() returns nothing, so the
    // element has to be read with front() before it is removed.
    corservices::Queue<int> queue;
    for (int i = 1; i <= 3; ++i)
        queue.push_back(i);
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.front(), 1);
    queue.pop_front();
    EXPECT_EQ(queue.front(), 2);
}

}  // namespace
