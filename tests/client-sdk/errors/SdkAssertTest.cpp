// The road of a failed check: while the library is configured through the host's assert slot, which decides
// whether the library's system check follows; otherwise straight to the system check, whose registered callback
// hears the expression and position. With no callback the process ends.
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/errors/SystemChecker.h"
#include <corservices/core/helpers/InstancesManager.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

namespace {

using cstest::TestHost;

const char* countedMessage(int& evaluations)
{
    ++evaluations;
    return "message";
}

TEST(SdkAssert, APassingCheckReportsNothingAndBuildsNoMessage)
{
    int evaluations = 0;
    CORSERVICES_CHECK(1 + 1 == 2, countedMessage(evaluations), "1 + 1 == 2");
    EXPECT_EQ(evaluations, 0);
    EXPECT_TRUE(TestHost::instance().takeSystemChecks().empty());
}

TEST(SdkAssert, AFailedCheckBeforeConfigurationSkipsTheHostAndReachesTheCallback)
{
    int evaluations = 0;
    TestHost::instance().setAssertVerdict(true);
    const int line = __LINE__ + 1;
    CORSERVICES_CHECK(false, countedMessage(evaluations), "the expression text");

    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
    const auto checks = TestHost::instance().takeSystemChecks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].expression, "the expression text");
    EXPECT_EQ(checks[0].file, CORSERVICES_FILE);
    EXPECT_EQ(checks[0].line, static_cast<unsigned int>(line));
}

TEST(SdkAssert, AFailedCheckWhileConfiguredGoesToTheHostWhichDecidesOnTheSystemCheck)
{
    corservices::InstancesManager::createInstance(cstest::testGameConfig(), corservices::SystemConfig());
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        TestHost::instance().setAssertVerdict(goOn);
        const int line = __LINE__ + 1;
        CORSERVICES_CHECK(false, "the message", "the expression");

        const auto reports = TestHost::instance().takeHostAsserts();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].category, corservices::LibraryCategory);
        EXPECT_EQ(reports[0].expression, "the expression");
        EXPECT_EQ(reports[0].message, "the message");
        EXPECT_EQ(reports[0].file, CORSERVICES_FILE);
        EXPECT_EQ(reports[0].line, static_cast<std::uint32_t>(line));
        EXPECT_EQ(reports[0].mode, 2u);
        EXPECT_EQ(reports[0].reserved, 0u);
        EXPECT_EQ(TestHost::instance().takeSystemChecks().size(), goOn ? 1u : 0u);
    }
    corservices::InstancesManager::releaseInstance();
}

void otherCallback(const char*, const char*, unsigned int) {}

TEST(SdkAssert, RegisteringReplacesTheCallback)
{
    const corservices::SystemCheckCallback recording = corservices::SystemChecker::getRegisteredSystemCheckCallBack();
    corservices::SystemChecker::RegisterSystemCheckCallBack(&otherCallback);
    EXPECT_EQ(corservices::SystemChecker::getRegisteredSystemCheckCallBack(), &otherCallback);
    corservices::SystemChecker::UnregisterSystemCheckCallBack();
    EXPECT_EQ(corservices::SystemChecker::getRegisteredSystemCheckCallBack(), nullptr);
    corservices::SystemChecker::RegisterSystemCheckCallBack(recording);
}

TEST(SdkAssertDeathTest, AFailedCheckWithNoCallbackEndsTheProcess)
{
    EXPECT_DEATH(
        {
            corservices::SystemChecker::UnregisterSystemCheckCallBack();
            CORSERVICES_CHECK(false, "message", "fatal expression");
        },
        "failed check \"fatal expression\"");
}

}  // namespace
