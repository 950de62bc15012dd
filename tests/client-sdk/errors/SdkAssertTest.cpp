// The road of a failed check while the library is not configured: straight to the library's system check, whose
// registered callback hears the expression and position; with no callback the process ends.
#include "corservices/core/errors/SdkAssert.h"

#include <corservices/core/errors/SystemChecker.h>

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
