// The library's lifetime as a host drives it: configure refuses a game identity it cannot use and then creates
// nothing; a second configure adds a reference (and is reported), and only the last uninitialize gives the JSON
// pools and the host's tables back; the one before leaves the library working.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/core/log/EventLog.h"
#include "corservices/core/log/InstancesHelper.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

// The environment is a plain integer so that a case can hold values configure has to refuse, such
// as 15 and 200.
struct ConfigureCase {
    const char* applicationId;
    const char* buildId;
    int environment;
    ConfigureResult::Enum expected;
};

// Starts from the usual test configuration and replaces only the three values of the case, so
// nothing else in it can cause a refusal.
GameConfig gameConfigOf(const ConfigureCase& c)
{
    GameConfig config = cstest::testGameConfig();
    config.m_applicationId = ApplicationId(String(c.applicationId));
    config.m_applicationBuildId = String(c.buildId);
    config.m_environment = static_cast<Environment::Enum>(c.environment);
    return config;
}

TEST(LifetimeTest, ConfigureRefusesAnUnusableGameIdentityInTheOrderOfItsCodesAndCreatesNothing)
{
    const char* valid = cstest::kTestApplicationId;
    // The order of the checks shows in the rows with several bad values. "1234" with "a b" and 15
    // is refused for the application id; with a valid id, "1.0 beta" and 15 is refused for the
    // build id; only with an empty build id does 15 itself get reported.
    const ConfigureCase refused[] = {
        {"00000000-0000-0000-0000-000000000000", "", 0, ConfigureResult::InvalidApplicationId},
        {"1234", "", 0, ConfigureResult::InvalidApplicationId},
        // The first failing check decides.
        {"1234", "a b", 15, ConfigureResult::InvalidApplicationId},
        {valid, "1.0 beta", 15, ConfigureResult::InvalidApplicationBuildId},
        {valid, "build:7", 0, ConfigureResult::InvalidApplicationBuildId},
        {valid, "a<b", 0, ConfigureResult::InvalidApplicationBuildId},
        {valid, "a>b", 0, ConfigureResult::InvalidApplicationBuildId},
        {valid, "a*b", 0, ConfigureResult::InvalidApplicationBuildId},
        {valid, "100%", 0, ConfigureResult::InvalidApplicationBuildId},
        {valid, "a&b", 0, ConfigureResult::InvalidApplicationBuildId},
        {valid, "a\\b", 0, ConfigureResult::InvalidApplicationBuildId},
        {valid, "why?", 0, ConfigureResult::InvalidApplicationBuildId},
        {valid, "", 15, ConfigureResult::InvalidEnvironment},
        {valid, "", 200, ConfigureResult::InvalidEnvironment},
    };
    for (const ConfigureCase& c : refused) {
        SCOPED_TRACE(std::string(c.applicationId) + " / " + c.buildId + " / " + std::to_string(c.environment));
        EXPECT_EQ(configureSdk(gameConfigOf(c), SystemConfig()), c.expected);
        // Checked after every case, because an instance left behind by one refusal would affect
        // the configure calls that follow.
        EXPECT_FALSE(isCorServicesSdkInitialized());
    }
    // A refusal is told by the return value alone and raises no system check at the host.
    EXPECT_TRUE(cstest::TestHost::instance().takeSystemChecks().empty());
}

TEST(LifetimeTest, ConfigureAcceptsAnEmptyBuildIdOrdinaryBuildCharactersAndThePreflightEnvironment)
{
    cstest::ServicesTestServer services;
    const ConfigureCase accepted[] = {
        {cstest::kTestApplicationId, "", 0, ConfigureResult::Success},
        {cstest::kTestApplicationId, "Release-2.14.0_rc1", 0, ConfigureResult::Success},
        {cstest::kTestApplicationId, "", Environment::Preflight, ConfigureResult::Success},
    };
    std::vector<std::string> versionLines;
    for (const ConfigureCase& c : accepted) {
        SCOPED_TRACE(std::string(c.buildId) + " / " + std::to_string(c.environment));
        // Each pass configures and releases the library for itself. If it stayed configured, the
        // next pass would only add a reference to the existing instance.
        cstest::ConfiguredServices configured(services, gameConfigOf(c));
        EXPECT_EQ(configured.result(), c.expected);
        EXPECT_TRUE(isCorServicesSdkInitialized());
        EXPECT_STREQ(InstancesManager::getInstance()->getApplicationBuildId().getUtf8(), c.buildId);
        // The lines are taken in each pass and collected outside the loop, so that the version
        // line is counted over all three configure calls.
        for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines()) {
            if (line.text.find("CorServices SDK version") != std::string::npos)
                versionLines.push_back(line.text);
        }
        EXPECT_TRUE(configured.uninitialize());
        EXPECT_FALSE(isCorServicesSdkInitialized());
    }
    // Once per process: by an earlier test of this process, or by the first configure here.
    ASSERT_LE(versionLines.size(), 1u);
    // With no line there is nothing to compare, as an earlier test already caused it. If there is
    // one, it comes from the first case, whose empty build id is printed as "Empty".
    if (!versionLines.empty()) {
        EXPECT_NE(versionLines[0].find(std::string("CorServices SDK version: 2017.Final.21, Application Id: ") +
                                       cstest::kTestApplicationId + ", Target Environment: " +
                                       Environment::getString(Environment::Automatic).getUtf8() +
                                       ", ApplicationBuildId: Empty"),
                  std::string::npos)
            << versionLines[0];
    }
}

TEST(LifetimeTest, AHostBuiltWithAnotherIteratorDebugLevelIsReported)
{
    // Level 0 agrees with the library and passes silently, while level 2 differs and leaves
    // exactly one failed check. In Microsoft's standard library this level changes the layout of
    // containers, so a host and a library that differ can't exchange them.
    verifyDefineMismatch(0);
    EXPECT_TRUE(cstest::TestHost::instance().takeSystemChecks().empty());
    verifyDefineMismatch(2);
    const auto checks = cstest::TestHost::instance().takeSystemChecks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].expression, "sdkIteratorLevel == debugIteratorLevel");
}

// Needs a process in which no library is configured at this point, so the tests that run before it
// have to release every reference they take.
TEST(LifetimeTest, WithoutAnInstanceTheHelpersLogNothingAndTheApplicationIdIsEmptyAfterAReport)
{
    // Even the level Always is off without an instance, and the direct `outputLog` call that
    // follows must drop its text without failing.
    EXPECT_FALSE(InstancesHelper::isLogEnabled(LogLevel::Always, LogCategory::Core));
    InstancesHelper::outputLog(LogLevel::Always, LogCategory::Core, String("lost"), CORSERVICES_HERE);
    EXPECT_TRUE(cstest::TestHost::instance().takeLogLines().empty());

    // Asking for the id is treated differently from logging: the caller gets an invalid id and the
    // host gets a failed check on the instance pointer.
    EXPECT_FALSE(InstancesHelper::getApplicationId().isValid());
    const auto checks = cstest::TestHost::instance().takeSystemChecks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].expression, "s_instance != 0");
}

TEST(LifetimeTest, OnlyTheLastUninitializeReleasesWhatTheHostInstalled)
{
    cstest::ServicesTestServer services;
    cstest::ConfiguredServices configured(services);
    ASSERT_EQ(configured.result(), ConfigureResult::Success);
    // The second reference; the first is held by `configured`. The call succeeds even though the
    // host receives an assert about it, so the return value alone doesn't show the repeated
    // configure.
    EXPECT_EQ(configureSdk(cstest::testGameConfig(), services.systemConfig()), ConfigureResult::Success);
    const auto reported = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].message, "CorServices doesn't support incremental initialize/uninitialize pattern.");

    // A test build's log goes with the first release, even one that leaves the instance.
    g_testEventLog = newObject<EventLog>(CORSERVICES_HERE);
    ASSERT_NE(g_testEventLog, nullptr);
    // Goes from two references to one. The log is gone afterwards, but the instance stays.
    EXPECT_EQ(uninitializeSdk(), UninitializeResult::Success);
    EXPECT_EQ(g_testEventLog, nullptr);
    EXPECT_TRUE(isCorServicesSdkInitialized());
    // The library still reads JSON: the pools are there.
    EXPECT_EQ(Json("{\"kept\":7}")["kept"].getValueInteger(), 7);
    // The assert is raised by the second configure only; giving a reference back early adds no
    // further report.
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());

    // Gives back the first reference, which brings the count to zero and ends the instance.
    EXPECT_TRUE(configured.uninitialize());
    EXPECT_FALSE(isCorServicesSdkInitialized());
}

}  // namespace
}  // namespace corservices
