// The state listener fails the test that leaves a watched state changed, and a fixture's kept state puts back what
// it can; a stand-in state of this file is watched beside the binary's own.
#include "tests/support/KeptProcessState.h"
#include "tests/support/ProcessStateListener.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

int g_standIn = 0;

[[maybe_unused]] const bool kStandInWatched = testsupport::WatchProcessState({
    {"stand-in", [] { return std::to_string(g_standIn); }, "g_standIn = 0",
     testsupport::KeptBy([] { return g_standIn; }, [](int kept) { g_standIn = kept; })},
});

// Runs `body` between the listener's start and end of the current test.
template <typename Body>
void ListenedTest(Body body)
{
    testsupport::ProcessStateListener listener;
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    listener.OnTestStart(test);
    body();
    listener.OnTestEnd(test);
}

TEST(ProcessStateListenerTest, ATestThatLeavesAWatchedStateChangedFailsWithWhatPutsItBack)
{
    EXPECT_NONFATAL_FAILURE(ListenedTest([] { g_standIn = 7; }),
                            "stand-in: 0 before, 7 after; put back with g_standIn = 0");
    g_standIn = 0;
}

TEST(ProcessStateListenerTest, ATestThatPutsTheStateBackPasses)
{
    ListenedTest([] {
        g_standIn = 7;
        g_standIn = 0;
    });
}

TEST(ProcessStateListenerTest, AKeptStatePutsBackWhatTheTestChanged)
{
    ListenedTest([] {
        const testsupport::KeptProcessState kept;
        g_standIn = 7;
    });
    EXPECT_EQ(g_standIn, 0);
}

}  // namespace
