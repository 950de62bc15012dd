// The bounded wait: time-outs and their consequences, the remaining time, progress lines and a clock that goes
// back, all on a steady clock the test moves by hand.
#include "corservices/core/helpers/SpinTest.h"
#include "corservices/core/log/EventLog.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::takeLogTexts;
using cstest::TestHost;

constexpr std::uint64_t kMillisecond = 1000000;

class SpinTestTest : public ::testing::Test {
protected:
    SpinTestTest() : m_clock(1000 * kMillisecond)
    {
        m_instance.eventLog().setLogLevel(LogLevel::Debug);
        m_instance.showPlainLines();
    }

    // The instance starts and ends on the real clock: its threads' waits would never end on a stopped one.
    cstest::LibraryInstance m_instance;
    cstest::ManualSteadySource m_clock;
};

TEST_F(SpinTestTest, GivingUpAfterTheTimeout)
{
    SpinTest zeroTimeout(0, 0, SpinTest::GiveUp);
    m_clock.advance(kMillisecond);
    EXPECT_FALSE(zeroTimeout.spin("ready", "file.src", 12));
    // A time-out of 0 gives up without a line.
    EXPECT_TRUE(takeLogTexts().empty());

    SpinTest wait(0, 5, SpinTest::GiveUp);
    m_clock.advance(5 * kMillisecond);
    EXPECT_TRUE(wait.spin("ready", "file.src", 12));
    m_clock.advance(kMillisecond);
    EXPECT_FALSE(wait.spin("ready", "file.src", 12));
    EXPECT_EQ(takeLogTexts(), std::vector<std::string>{"[CorServices - Debug| Async]: Timeout occurred waiting to "
                                                    "satisfy ready, at <file.src, 12> \n"});
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
}

TEST_F(SpinTestTest, ReportingConsequenceKeepsWaitingAndReportsEveryPass)
{
    SpinTest wait(0, 5, SpinTest::ReportAndContinue);
    m_clock.advance(6 * kMillisecond);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(wait.spin("ready", "file.src", 12));
        EXPECT_EQ(takeLogTexts(), std::vector<std::string>{"[CorServices - Error| Async]: Timeout occurred waiting to "
                                                        "satisfy ready, at <file.src, 12> \n"});
        const auto asserts = TestHost::instance().takeHostAsserts();
        ASSERT_EQ(asserts.size(), 1u);
        EXPECT_EQ(asserts[0].message, "Spinlock condition not satisfied.");
        EXPECT_EQ(asserts[0].expression, "false");
    }
}

TEST_F(SpinTestTest, AnUnknownConsequenceIsReportedAndKeepsWaiting)
{
    SpinTest wait(0, 0, 5);
    m_clock.advance(kMillisecond);
    EXPECT_TRUE(wait.spin("ready", "file.src", 1));
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Undefined behavior for timeout consequence");
}

TEST_F(SpinTestTest, WithoutATimeoutTheWaitNeverEnds)
{
    SpinTest wait(0, SpinTest::NoTimeout, SpinTest::GiveUp);
    m_clock.advance(1000000 * kMillisecond);
    EXPECT_TRUE(wait.spin("ready", "file.src", 1));
    EXPECT_EQ(wait.getRemainingTime(), SpinTest::NoTimeout);
}

TEST_F(SpinTestTest, RemainingTimeCountsDownToZero)
{
    SpinTest wait(0, 100, SpinTest::GiveUp);
    EXPECT_EQ(wait.getRemainingTime(), 100u);
    m_clock.advance(30 * kMillisecond);
    EXPECT_EQ(wait.getRemainingTime(), 70u);
    m_clock.advance(100 * kMillisecond);
    EXPECT_EQ(wait.getRemainingTime(), 0u);
}

TEST_F(SpinTestTest, AProgressLineAtEachWholeSecondWaited)
{
    SpinTest wait(0, 5000, SpinTest::GiveUp);
    m_clock.advance(999 * kMillisecond);
    EXPECT_TRUE(wait.spin("ready", "file.src", 3));
    m_clock.advance(kMillisecond);
    EXPECT_TRUE(wait.spin("ready", "file.src", 3));
    EXPECT_TRUE(takeLogTexts().empty());
    EXPECT_TRUE(wait.spin("ready", "file.src", 3));
    EXPECT_EQ(takeLogTexts(), std::vector<std::string>{"[CorServices - Debug| Async]: SpinLocking 1000/5000 at "
                                                    "<file.src,3> \n"});
}

TEST_F(SpinTestTest, AClockThatGoesBackRestartsTheCount)
{
    SpinTest wait(0, 10, SpinTest::GiveUp);
    m_clock.advance(~std::uint64_t(0) - 500 * kMillisecond + 1);
    EXPECT_TRUE(wait.spin("ready", "file.src", 1));
    EXPECT_EQ(takeLogTexts(), std::vector<std::string>{"[CorServices - Warning| Async]: Time shifting detected. Spin "
                                                    "duration set to 0. (spin begin time: 1000, current time: "
                                                    "500) \n"});
}

}  // namespace
}  // namespace corservices
