// The node pools: growth by whole pools, return of nodes to the pool they came from, the search that resumes at the
// pool's cursor, refusal before initialisation and when the host has no memory, and many threads at once.
#include <corservices/core/json/JsonNodesPoolManager.h>

#include "corservices/core/json/JsonParser.h"
#include "corservices/core/json/cJSON.h"

#include "tests/client-sdk/json/JsonTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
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
            nodes.push_back(JsonNodesPoolManager::createCJsonNode());
        return nodes;
    }

    static void giveBack(const std::vector<cJSON*>& nodes)
    {
        for (cJSON* node : nodes)
            JsonNodesPoolManager::freeCJsonNode(node);
    }

    static bool isBlank(const cJSON* node, std::uint32_t poolId)
    {
        static const char kNoKey[sizeof(node->shortKey)] = {};
        return !node->next && !node->prev && !node->child && !node->valuestring && !node->longKey &&
               node->valuedouble == 0 && node->type == 0 && node->valueint == 0 && node->poolId == poolId &&
               node->isFree == 0 && std::memcmp(node->shortKey, kNoKey, sizeof(kNoKey)) == 0;
    }
};

TEST_F(JsonNodesPoolTest, The201stLiveNodeMakesASecondPool)
{
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 1u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 200u);

    std::vector<cJSON*> nodes = take(200);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 1u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 0u);

    nodes.push_back(JsonNodesPoolManager::createCJsonNode());
    ASSERT_NE(nodes.back(), nullptr);
    EXPECT_EQ(nodes.back()->poolId, 1u);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 199u);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfFreeNodesPerPool(), (Vector<std::uint32_t>{0, 199}));

    // Freeing one and taking one keeps the count: no third pool, no drift.
    JsonNodesPoolManager::freeCJsonNode(nodes.back());
    nodes.back() = JsonNodesPoolManager::createCJsonNode();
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
    JsonNodesPoolManager::freeCJsonNode(freed);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfFreeNodesPerPool(), (Vector<std::uint32_t>{1, 0}));

    // Pool 0's cursor sits on its last node; the search wraps to 0 and finds the freed slot.
    nodes[5] = JsonNodesPoolManager::createCJsonNode();
    EXPECT_EQ(nodes[5], freed);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    giveBack(nodes);
}

TEST_F(JsonNodesPoolTest, BatchesGrowThePoolsOnlyForTheirFirstNode)
{
    std::vector<cJSON*> nodes = take(199);
    cJSON* batch[8] = {};
    // One node is free: the batch takes it and does not make a pool for the rest.
    EXPECT_EQ(JsonNodesPoolManager::createCJsonNodes(batch, 5), 1u);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 1u);
    nodes.push_back(batch[0]);

    // None is free: the first node makes a pool, the others come from it.
    EXPECT_EQ(JsonNodesPoolManager::createCJsonNodes(batch, 3), 3u);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 197u);
    JsonNodesPoolManager::freeCJsonNodes(batch, 3);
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
    cJSON* again = JsonNodesPoolManager::createCJsonNode();
    EXPECT_EQ(again, node);
    EXPECT_TRUE(isBlank(again, poolId));
    JsonNodesPoolManager::freeCJsonNode(again);
}

TEST_F(JsonNodesPoolTest, NodesGivenBackTwiceOrFromNoPoolAreIgnored)
{
    cJSON* node = JsonNodesPoolManager::createCJsonNode();
    JsonNodesPoolManager::freeCJsonNode(node);
    JsonNodesPoolManager::freeCJsonNode(node);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 200u);

    cJSON outsider;
    std::memset(static_cast<void*>(&outsider), 0, sizeof(outsider));
    JsonNodesPoolManager::freeCJsonNode(&outsider);
    outsider.poolId = 7;
    JsonNodesPoolManager::freeCJsonNode(&outsider);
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

    EXPECT_EQ(JsonNodesPoolManager::createCJsonNode(), nullptr);
    EXPECT_EQ(cJSON_Parse("[1]"), nullptr);
    cJSON outsider{};
    JsonNodesPoolManager::freeCJsonNode(&outsider);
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
    EXPECT_EQ(JsonNodesPoolManager::createCJsonNode(), nullptr);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 1u);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 0u);

    TestHost::instance().acceptAllAllocations();
    nodes.push_back(JsonNodesPoolManager::createCJsonNode());
    EXPECT_NE(nodes.back(), nullptr);
    EXPECT_EQ(JsonNodesPoolManager::getNumberOfPools(), 2u);
    giveBack(nodes);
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
