// The library's lifetime as a host drives it: a second configure adds a reference (and is reported), and only the
// last uninitialize gives the JSON pools and the host's tables back; the one before leaves the library working.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/TestHost.h"

#include <corservices/core/json/Json.h>

#include <gtest/gtest.h>

#include <string>

namespace corservices {
namespace {

TEST(LifetimeTest, OnlyTheLastUninitializeReleasesWhatTheHostInstalled)
{
    cstest::ServicesTestServer services;
    cstest::ConfiguredServices configured(services);
    ASSERT_EQ(configured.result(), ConfigureResult::Success);
    EXPECT_EQ(configureSdk(cstest::testGameConfig(), services.systemConfig()), ConfigureResult::Success);
    const auto reported = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].message, "CorServices doesn't support incremental initialize/uninitialize pattern.");

    EXPECT_EQ(uninitializeSdk(), UninitializeResult::Success);
    EXPECT_TRUE(isCorServicesSdkInitialized());
    // The library still reads JSON: the pools are there.
    EXPECT_EQ(Json("{\"kept\":7}")["kept"].getValueInteger(), 7);
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());

    EXPECT_TRUE(configured.uninitialize());
    EXPECT_FALSE(isCorServicesSdkInitialized());
}

}  // namespace
}  // namespace corservices
