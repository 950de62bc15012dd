// The recursive named lock: owner and count bookkeeping, exclusion between threads, ownership checks, the mutex
// under it and the per-thread values of ThreadVariable.
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/MutexPrimitive.h"
#include "corservices/core/locks/ScopedCS.h"

#include "corservices/core/locks/ThreadVariable.h"
#include "corservices/core/log/EventLog.h"

#include "tests/client-sdk/locks/HeldElsewhere.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace corservices {
namespace {

using cstest::HeldElsewhere;
using cstest::LibraryInstance;
using cstest::takeLogTexts;
using cstest::TestHost;

class CriticalSectionTest : public ::testing::Test {
protected:
    LibraryInstance m_instance;
};

TEST_F(CriticalSectionTest, OwnerAndCountFollowTheEntries)
{
    CriticalSection lock(nullptr, 0x20);
    EXPECT_STREQ(lock.getName(), "UndefinedCS");
    EXPECT_EQ(lock.getOwnerThreadId(), 0xFFFFFFFFu);
    EXPECT_EQ(lock.getRecursionCount(), 0);

    lock.enter();
    lock.enter();
    const std::uint32_t self = static_cast<std::uint32_t>(gettid());
    EXPECT_EQ(lock.getOwnerThreadId(), self);
    EXPECT_EQ(lock.getRecursionCount(), 2);
    lock.leave();
    EXPECT_EQ(lock.getOwnerThreadId(), self);
    EXPECT_EQ(lock.getRecursionCount(), 1);
    lock.leave();
    EXPECT_EQ(lock.getOwnerThreadId(), 0xFFFFFFFFu);
    EXPECT_EQ(lock.getRecursionCount(), 0);

    CriticalSection named("FacadesManager", 0x2);
    EXPECT_STREQ(named.getName(), "FacadesManager");
}

TEST_F(CriticalSectionTest, OnlyOneThreadAtATimeHoldsTheLock)
{
    CriticalSection lock("counter", 0x40000000);
    int counter = 0;
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                ScopedCS hold(lock);
                // A read and a later write: lost updates show when two threads are inside at once.
                const int seen = counter;
                std::this_thread::yield();
                counter = seen + 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, kThreads * kRounds);
}

TEST_F(CriticalSectionTest, AnEarlyReleaseLeavesTheLockOnce)
{
    CriticalSection lock("lock", 0x20);
    {
        ScopedCS hold(lock);
        hold.release();
        EXPECT_EQ(lock.getRecursionCount(), 0);
        hold.release();
    }
    EXPECT_EQ(lock.getRecursionCount(), 0);
    HeldElsewhere other(lock);
}

TEST_F(CriticalSectionTest, OwnershipAsSeenByTheCallingThread)
{
    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    m_instance.showPlainLines();
    CriticalSection lock("lock", 0x20);
    char self[16];
    std::snprintf(self, sizeof(self), "%x", static_cast<unsigned>(gettid()));

    EXPECT_TRUE(lock.validateOwnership(false));
    EXPECT_FALSE(lock.validateOwnership(true));
    auto lines = TestHost::instance().takeLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[CorServices - Debug| Task]: Validating Thread Ownership: Id(" + std::string(self) +
                                 "), Owner (ffffffff) \n");

    {
        ScopedCS hold(lock);
        EXPECT_FALSE(lock.validateOwnership(false));
        EXPECT_TRUE(lock.validateOwnership(true));
    }
    {
        HeldElsewhere other(lock);
        EXPECT_TRUE(lock.validateOwnership(false));
        EXPECT_FALSE(lock.validateOwnership(true));
    }
    TestHost::instance().takeLogLines();
}

TEST(MutexPrimitive, TryEnterIsRecursiveForItsOwnerAndRefusedToOthers)
{
    MutexPrimitive mutex;
    ASSERT_TRUE(mutex.tryEnter());
    EXPECT_TRUE(mutex.tryEnter());
    bool takenElsewhere = true;
    std::thread([&] { takenElsewhere = mutex.tryEnter(); }).join();
    EXPECT_FALSE(takenElsewhere);
    mutex.leave();
    mutex.leave();
    std::thread([&] {
        takenElsewhere = mutex.tryEnter();
        if (takenElsewhere)
            mutex.leave();
    }).join();
    EXPECT_TRUE(takenElsewhere);
}

TEST_F(CriticalSectionTest, ThreadVariableKeepsOneValuePerThread)
{
    ThreadVariable<int> variable(7);
    variable.get() = 1;
    int seenByOther = 0;
    std::thread([&] {
        seenByOther = variable.get();
        variable.get() = 2;
    }).join();
    EXPECT_EQ(seenByOther, 7);
    EXPECT_EQ(variable.get(), 1);
}

}  // namespace
}  // namespace corservices
