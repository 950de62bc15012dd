// The node pools: growth by whole pools, return of nodes to the pool they came from, the search that resumes at the
// pool's cursor, empty pools beyond a reserve given back, refusal before initialisation and when the host has no
// memory, and many threads at once.
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/memory/AllocationKind.h>

#include "corservices/core/json/JsonNodes.h"
#include "corservices/core/json/JsonNodesPoolManager.h"
#include "corservices/core/json/JsonParser.h"
#include "corservices/core/json/cJSON.h"

#include "tests/client-sdk/json/JsonTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

using cstest::TestHost;

class JsonNodesPoolTest : public cstest::JsonTest {
protected:
    std::vector<cJSON*> take(int count)
    {
        std::vector<cJSON*> nodes;
        for (int i = 0; i < count; ++i)
            nodes.push_back(JsonNodes::take());
        return nodes;
    }

    static void giveBack(const std::vector<cJSON*>& nodes)
    {
        for (cJSON* node : nodes)
            JsonNodes::giveBack(node);
    }

    static bool isBlank(const cJSON* node, std::uint32_t poolId)
    {
        static const char kNoKey[sizeof(node->key)] = {};
        return !node->next && !node->prev && !node->child && !node->valuestring && node->valuedouble == 0 &&
               node->type == 0 && node->valueint == 0 && node->poolId == poolId &&
               std::memcmp(node->key, kNoKey, sizeof(kNoKey)) == 0;
    }
};

TEST_F(JsonNodesPoolTest, The201stLiveNodeMakesASecondPool)
{
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 1u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 200u);

    std::vector<cJSON*> nodes = take(200);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 1u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 0u);

    nodes.push_back(JsonNodes::take());
    ASSERT_NE(nodes.back(), nullptr);
    EXPECT_EQ(nodes.back()->poolId, 1u);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 199u);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfFreeNodesPerPool(), (Vector<std::uint32_t>{0, 199}));

    // Freeing one and taking one keeps the count: no third pool, no drift.
    JsonNodes::giveBack(nodes.back());
    nodes.back() = JsonNodes::take();
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 199u);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    giveBack(nodes);
}

TEST_F(JsonNodesPoolTest, AFreedNodeGoesBackToItsOwnPoolAndIsFoundFromThePoolCursor)
{
    std::vector<cJSON*> nodes = take(400);
    ASSERT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    ASSERT_EQ(nodes[5]->poolId, 0u);

    // The last request was served by pool 1; the node still goes back to pool 0.
    cJSON* freed = nodes[5];
    JsonNodes::giveBack(freed);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfFreeNodesPerPool(), (Vector<std::uint32_t>{1, 0}));

    // Pool 0's cursor sits on its last node; the search wraps to 0 and finds the freed slot.
    nodes[5] = JsonNodes::take();
    EXPECT_EQ(nodes[5], freed);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    giveBack(nodes);
}

TEST_F(JsonNodesPoolTest, BatchesGrowThePoolsOnlyForTheirFirstNode)
{
    std::vector<cJSON*> nodes = take(199);
    cJSON* batch[8] = {};
    // One node is free: the batch takes it and does not make a pool for the rest.
    EXPECT_EQ(JsonNodes::take(batch, 5), 1u);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 1u);
    nodes.push_back(batch[0]);

    // None is free: the first node makes a pool, the others come from it.
    EXPECT_EQ(JsonNodes::take(batch, 3), 3u);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 197u);
    JsonNodes::giveBack(batch, 3);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 200u);
    giveBack(nodes);
}

TEST_F(JsonNodesPoolTest, ANodeIsHandedOutBlankAfterWhatItHeldBefore)
{
    cJSON* node = cJSON_CreateString("some text");
    ASSERT_NE(node, nullptr);
    cJSON_SetKey(node, "a key of twenty bytes");
    const std::uint32_t poolId = node->poolId;
    cJSON_Delete(node);

    // The pool's cursor stays on the slot just handed out, so the freed slot is the first one found again.
    cJSON* again = JsonNodes::take();
    EXPECT_EQ(again, node);
    EXPECT_TRUE(isBlank(again, poolId));
    JsonNodes::giveBack(again);
}

TEST_F(JsonNodesPoolTest, NodesGivenBackTwiceOrFromNoPoolAreIgnored)
{
    cJSON* node = JsonNodes::take();
    JsonNodes::giveBack(node);
    JsonNodes::giveBack(node);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 200u);

    cJSON outsider;
    std::memset(static_cast<void*>(&outsider), 0, sizeof(outsider));
    JsonNodes::giveBack(&outsider);
    outsider.poolId = 7;
    JsonNodes::giveBack(&outsider);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 200u);

    // With overstated counts the next pool would never be made; 200 nodes still come from one pool and the
    // 201st from a new one.
    std::vector<cJSON*> nodes = take(201);
    EXPECT_NE(nodes.back(), nullptr);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    giveBack(nodes);
}

TEST_F(JsonNodesPoolTest, NoNodeBeforeInitialisationOrAfterShutdown)
{
    JsonNodesPoolManager::uninitialize();
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 0u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 0u);

    EXPECT_EQ(JsonNodes::take(), nullptr);
    EXPECT_EQ(cJSON_Parse("[1]"), nullptr);
    cJSON outsider{};
    JsonNodes::giveBack(&outsider);
    EXPECT_EQ(takeFailedChecks(), (std::vector<std::string>{"s_cs!=0", "s_cs!=0", "s_cs != 0"}));

    setupCJSON();
    setupCJSON();
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 1u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 200u);
}

TEST_F(JsonNodesPoolTest, APoolTheHostCannotGiveLeavesTheCountersAsTheyWere)
{
    std::vector<cJSON*> nodes = take(200);
    TestHost::instance().refuseAllocationsAfter(0);
    EXPECT_EQ(JsonNodes::take(), nullptr);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 1u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 0u);

    TestHost::instance().acceptAllAllocations();
    nodes.push_back(JsonNodes::take());
    EXPECT_NE(nodes.back(), nullptr);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    giveBack(nodes);
}

// A large document's pools go back to the host once it is gone, but for a reserve that serves the next ones.
TEST_F(JsonNodesPoolTest, EmptyPoolsBeyondTheReserveGoBackAndTheReserveServesTheNextDocuments)
{
    // Each pool holds one array block of the host's: the blocks besides them stay as they are.
    const std::size_t otherBlocks =
        TestHost::instance().liveBlocks(AllocationKind::ArrayAllocation) - JsonNodesPoolManager::getNumberOfPools();
    constexpr std::uint32_t kReservePools = JsonNodesPoolManager::kReservedFreeNodes / 200;

    // 20,000 numbers and their array: 101 pools while the document lives.
    std::string text = "[0";
    for (int i = 1; i < 20000; ++i)
        text.append(",").append(std::to_string(i));
    text += "]";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        cJSON* document = cJSON_Parse(text.c_str());
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 101u);
        cJSON_Delete(document);
        const std::uint32_t pools = JsonNodesPoolManager::getNumberOfPools();
        EXPECT_GE(pools, kReservePools);
        EXPECT_LE(pools, kReservePools + 1);
        EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), pools * 200);
        EXPECT_EQ(JsonNodesPoolManager::getNumberOfFreeNodesPerPool(), Vector<std::uint32_t>(pools, 200));
        EXPECT_EQ(TestHost::instance().liveBlocks(AllocationKind::ArrayAllocation), otherBlocks + pools)
            << "the other pools went back to the host";
    }

    // The reserve's pools serve the next nodes, and nodes go back to the pool their id names.
    const std::uint32_t pools = JsonNodesPoolManager::getNumberOfPools();
    std::vector<cJSON*> nodes = take(2000);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), pools);
    giveBack(nodes);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), pools * 200);
}

// A pool given back leaves its id empty: the pools still in use keep theirs, and the next pool takes a freed id
// before the list grows.
TEST_F(JsonNodesPoolTest, AFreedPoolsIdGoesToTheNextPoolWhileThePoolsInUseKeepTheirs)
{
    constexpr std::uint32_t kPools = 40;
    constexpr std::uint32_t kReservePools = JsonNodesPoolManager::kReservedFreeNodes / 200;
    const std::vector<cJSON*> nodes = take(kPools * 200);
    ASSERT_EQ(JsonNodesPoolManager::getNumberOfPools(), kPools);
    // The pools 10 to 29 empty in turn: the first ones make the reserve, the others go.
    std::vector<cJSON*> kept;
    std::vector<cJSON*> middle;
    for (cJSON* node : nodes)
        (node->poolId >= 10 && node->poolId < 30 ? middle : kept).push_back(node);
    giveBack(middle);
    const std::uint32_t released = 20 - kReservePools;
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), kPools - released);

    std::vector<cJSON*> again = take(kReservePools * 200);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), kPools - released) << "the reserve served them";
    cJSON* fresh = JsonNodes::take();
    ASSERT_NE(fresh, nullptr);
    EXPECT_GE(fresh->poolId, 10u + kReservePools);
    EXPECT_LT(fresh->poolId, 30u) << "a freed id is taken before the list grows";
    again.push_back(fresh);

    giveBack(kept);
    giveBack(again);
    const std::uint32_t pools = JsonNodesPoolManager::getNumberOfPools();
    EXPECT_LE(pools, kReservePools + 1);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), pools * 200) << "every node came back to its pool";
}

TEST_F(JsonNodesPoolTest, ThreadsBuildAndDeleteTreesAtTheSameTime)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    std::vector<int> parsed(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &parsed] {
            for (int round = 0; round < kRounds; ++round) {
                cJSON* tree = cJSON_Parse(R"({"a":[1,2,3,{"b":"x"}],"c":null,"d":"a text longer than a key"})");
                if (tree)
                    ++parsed[t];
                cJSON_Delete(tree);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(parsed, std::vector<int>(kThreads, kRounds));
}

}  // namespace
}  // namespace corservices
