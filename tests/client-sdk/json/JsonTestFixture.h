// The node pools for the length of one JSON test, and the check that the test gave every node back: a test that
// leaks a node (a tree nobody deletes) fails even when the host sees every block return at shutdown.
#pragma once

#include "corservices/core/json/JsonNodesPoolManager.h"

#include "tests/support/client-sdk/TestHost.h"

#include <corservices/core/host/Lifetime.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cstest {

class JsonTest : public ::testing::Test {
protected:
    void SetUp() override { corservices::setupCJSON(); }

    void TearDown() override
    {
        using corservices::JsonNodesPoolManager;
        EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(),
                  JsonNodesPoolManager::getNumberOfPools() * JsonNodesPoolManager::getDefaultPoolSize())
            << "a JSON node is still in use";
        JsonNodesPoolManager::uninitialize();
    }

    // The expressions of the failed checks since the last call (the library is not configured in these tests).
    static std::vector<std::string> takeFailedChecks()
    {
        std::vector<std::string> expressions;
        for (const SystemCheck& check : TestHost::instance().takeSystemChecks())
            expressions.push_back(check.expression);
        return expressions;
    }
};

}  // namespace cstest
