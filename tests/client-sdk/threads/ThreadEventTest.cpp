// The auto-reset event: a set is consumed by exactly one wait, whether the waiter comes before or after it.
#include "corservices/core/threads/ThreadEvent.h"

#include "tests/support/client-sdk/LibraryInstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace corservices {
namespace {

using cstest::LibraryInstance;

// A minute: what a quiet machine does at once, a busy one may take seconds to.
constexpr auto kEventBound = std::chrono::seconds(60);

class ThreadEventTest : public ::testing::Test {
protected:
    LibraryInstance m_instance;
    ThreadEvent m_event{"TestEvent"};
};

TEST_F(ThreadEventTest, ASetIsConsumedByOneWait)
{
    EXPECT_EQ(m_event.getName(), String("TestEvent"));
    EXPECT_FALSE(m_event.wait(0));
    m_event.set();
    // Setting twice before anyone waits still wakes only one wait.
    m_event.set();
    EXPECT_TRUE(m_event.wait(0));
    EXPECT_FALSE(m_event.wait(0));
    m_event.set();
    m_event.reset();
    EXPECT_FALSE(m_event.wait(0));
}

TEST_F(ThreadEventTest, ATimedWaitEndsFalseWhenNobodySets)
{
    EXPECT_FALSE(m_event.wait(20));
}

TEST_F(ThreadEventTest, AWaitWithoutLimitEndsWhenAnotherThreadSets)
{
    for (const std::uint64_t noLimit : {ThreadEvent::kWaitInfinite, ~std::uint64_t(0)}) {
        auto waiter = std::async(std::launch::async, [this, noLimit] { return m_event.wait(noLimit); });
        m_event.set();
        ASSERT_EQ(waiter.wait_for(kEventBound), std::future_status::ready);
        EXPECT_TRUE(waiter.get());
    }
}

TEST_F(ThreadEventTest, OneSetWakesOneOfTwoWaiters)
{
    std::atomic<int> woken{0};
    const auto waitOnce = [this, &woken] {
        if (m_event.wait(300))
            ++woken;
    };
    std::thread first(waitOnce);
    std::thread second(waitOnce);
    m_event.set();
    first.join();
    second.join();
    EXPECT_EQ(woken.load(), 1);
}

}  // namespace
}  // namespace corservices
