// The lock-order rule: a thread takes a checked lock without a report only when its level is above every level
// it holds. Violations are logged and reported to the host, and the lock is taken all the same.
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockChecker.h"
#include "corservices/core/locks/ScopedCS.h"

#include <corservices/core/memory/AllocationKind.h>
#include <corservices/core/tasks/AsyncResult.h>

#include "corservices/core/log/EventLog.h"
#include "corservices/core/tasks/AsyncResultInternal.h"

#include "tests/client-sdk/locks/HeldElsewhere.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

using cstest::LibraryInstance;
using cstest::takeLogTexts;
using cstest::TestHost;

class LockOrderTest : public ::testing::Test {
protected:
    LockOrderTest()
    {
        m_instance.eventLog().setLogLevel(LogLevel::Debug);
        m_instance.showPlainLines();
    }

    LibraryInstance m_instance;
};

TEST_F(LockOrderTest, TakingASecondLockFollowsTheOrderRule)
{
    const struct {
        std::uint32_t outer;
        std::uint32_t inner;
        bool reported;
        const char* message;
        // The state holds one bit per level: the second release of a level held twice finds it gone.
        bool releaseReported;
    } cases[] = {
        {0x10, 0x40000000, false, "", false},
        {0x40000000, 0x10, true, "Mask: 0x10, State: 0x40000000", false},
        {0x10, 0x10, true, "Mask: 0x10, State: 0x10", true},
        // The queue lock before the execution lock.
        {0x10, 0x8, true, "Mask: 0x8, State: 0x10", false},
        {0x8, 0x10, false, "", false},
        {0x2, 0x1, true, "Mask: 0x1, State: 0x2", false},
        // Level 0 is never checked and never changes the state.
        {0, 0x10, false, "", false},
        {0x10, 0, false, "", false},
        {0, 0, false, "", false},
    };
    for (const auto& c : cases) {
        CriticalSection outer("outer", c.outer);
        CriticalSection inner("inner", c.inner);
        outer.enter();
        inner.enter();
        EXPECT_EQ(LockChecker::getCurrentLockState(), c.outer | c.inner);
        // Taken all the same.
        EXPECT_TRUE(inner.validateOwnership(true));
        const auto asserts = TestHost::instance().takeHostAsserts();
        const auto texts = takeLogTexts();
        if (c.reported) {
            ASSERT_EQ(asserts.size(), 1u) << c.outer << " then " << c.inner;
            EXPECT_EQ(asserts[0].expression, "mask > currentLockState");
            EXPECT_EQ(asserts[0].message,
                      std::string("Possibility of dead lock: Mask shall not be lower than current lock state. ") +
                          c.message);
            EXPECT_EQ(asserts[0].category, LibraryCategory);
            ASSERT_GE(texts.size(), 1u);
            EXPECT_EQ(texts[0].rfind(std::string("[CorServices - Debug| Core]: Possibility of dead lock: ") +
                                         c.message + ", Checker instance: 0x",
                                     0),
                      0u)
                << texts[0];
        } else {
            EXPECT_TRUE(asserts.empty()) << c.outer << " then " << c.inner;
        }
        inner.leave();
        outer.leave();
        EXPECT_EQ(LockChecker::getCurrentLockState(), 0u);
        EXPECT_EQ(TestHost::instance().takeHostAsserts().size(), c.releaseReported ? 1u : 0u);
        takeLogTexts();
    }
}

TEST_F(LockOrderTest, ANestedEntryChangesTheStateOnlyAtTheOutermostEntryAndRelease)
{
    CriticalSection lock("Queue Lock", 0x10);
    CriticalSection inner("inner", 0x20);
    lock.enter();
    EXPECT_EQ(LockChecker::getCurrentLockState(), 0x10u);
    inner.enter();
    // Entering a held lock again is not checked, even below an inner lock.
    lock.enter();
    lock.enter();
    EXPECT_EQ(LockChecker::getCurrentLockState(), 0x30u);
    lock.leave();
    lock.leave();
    EXPECT_EQ(LockChecker::getCurrentLockState(), 0x30u);
    // Released out of order: each release clears only its own level.
    lock.leave();
    EXPECT_EQ(LockChecker::getCurrentLockState(), 0x20u);
    inner.leave();
    EXPECT_EQ(LockChecker::getCurrentLockState(), 0u);
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
}

TEST_F(LockOrderTest, ReleasingALevelMissingFromTheStateIsReported)
{
    CriticalSection lock("lock", 0x20);
    lock.enter();
    LockChecker::setCurrentLockState(0x1);
    lock.leave();
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].expression, "(mask & currentLockState) != 0");
    EXPECT_EQ(asserts[0].message, "Invalid state: The mask we are about to leave is not part of the current state.");
    const auto texts = takeLogTexts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0],
              "[CorServices - Debug| Core]: Invalid state: The mask we are about to leave is not part of the current "
              "state. \n");
    EXPECT_EQ(texts[1], "[CorServices - Debug| Core]: Current mask: 0x20 \n");
    EXPECT_EQ(texts[2], "[CorServices - Debug| Core]: Current lock state: 0x1 \n");
    EXPECT_EQ(texts[3], "[CorServices - Debug| Core]: Current recursion level: 0 \n");
    EXPECT_EQ(texts[4].rfind("[CorServices - Debug| Core]: Locker checker instance: 0x", 0), 0u) << texts[4];
    EXPECT_EQ(LockChecker::getCurrentLockState(), 0x1u);
    LockChecker::setCurrentLockState(0);
}

TEST_F(LockOrderTest, WithDebugLinesFilteredOutOnlyTheCheckReportsTheViolation)
{
    m_instance.eventLog().setLogLevel(LogLevel::Warning);
    CriticalSection outer("outer", 0x40);
    CriticalSection inner("inner", 0x20);
    ScopedCS holdOuter(outer);
    ScopedCS holdInner(inner);
    EXPECT_EQ(TestHost::instance().takeHostAsserts().size(), 1u);
    EXPECT_TRUE(takeLogTexts().empty());
}

TEST_F(LockOrderTest, EachThreadHasItsOwnState)
{
    CriticalSection outerOfOtherThread("other", 0x40000000);
    CriticalSection lowLock("low", 0x10);
    {
        const cstest::HeldElsewhere other(outerOfOtherThread);
        ScopedCS hold(lowLock);
        EXPECT_EQ(LockChecker::getCurrentLockState(), 0x10u);
    }
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
}

TEST_F(LockOrderTest, TheRecursionLimitIsReportedOnceExceeded)
{
    CriticalSection lock("Execution Lock", 0x8);
    lock.setMaximumLockRecursion(2);
    lock.enter();
    lock.enter();
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
    lock.enter();
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Maximum number of lock recursion reached: 2");
    EXPECT_EQ(asserts[0].expression, "m_maximumLockRecursion == 0 || m_recursionLevel <= m_maximumLockRecursion");
    EXPECT_EQ(lock.getRecursionLevel(), 3u);
    lock.leave();
    lock.leave();
    lock.leave();
    EXPECT_EQ(lock.getRecursionLevel(), 0u);
}

TEST(LockCheckerWithoutGlobals, TheStateReadsZeroAndWritesAreDroppedWithAReport)
{
    ASSERT_FALSE(LockChecker::hasGlobals());
    LockChecker::setCurrentLockState(0x10);
    EXPECT_EQ(LockChecker::getCurrentLockState(), 0u);
    const auto checks = TestHost::instance().takeSystemChecks();
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].expression, "LockChecker_BF::s_lockState != 0");
    EXPECT_EQ(checks[1].expression, "LockChecker_BF::s_lockState != 0");
}

TEST(LockCheckerGlobals, CreatedOnceAndResetByTheirDestruction)
{
    LockChecker::createGlobals();
    LockChecker::setCurrentLockState(0x20);
    LockChecker::createGlobals();
    EXPECT_EQ(LockChecker::getCurrentLockState(), 0x20u);
    LockChecker::destroyGlobals();
    EXPECT_FALSE(LockChecker::hasGlobals());
    LockChecker::createGlobals();
    EXPECT_EQ(LockChecker::getCurrentLockState(), 0u);
    LockChecker::destroyGlobals();
}

// Hosts may keep results (and so their locks) after the library is released, and use them then.
TEST(LockCheckerAfterRelease, LocksOfObjectsKeptAfterTheReleaseAreNotChecked)
{
    CriticalSection kept("AsyncResultBase::Internal::m_mutex", 0x40);
    CriticalSection lower("Queue Lock", 0x10);
    {
        LibraryInstance instance;
        ScopedCS hold(kept);
    }
    ASSERT_FALSE(LockChecker::hasGlobals());
    {
        // Out of order as well: with no state to check against, nothing is reported.
        ScopedCS holdKept(kept);
        ScopedCS holdLower(lower);
        EXPECT_TRUE(lower.validateOwnership(true));
    }
    EXPECT_EQ(kept.getRecursionLevel(), 0u);
    EXPECT_TRUE(TestHost::instance().takeSystemChecks().empty());
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
}

TEST(LockCheckerAfterRelease, AResultKeptAfterTheReleaseIsReadAndCancelledWithoutAReport)
{
    AsyncResult<int> kept;
    AsyncResult<int> pending;
    {
        LibraryInstance instance;
        AsyncResultInternal<int> finished("Test::finished");
        finished.setResult(3);
        finished.setToComplete(ErrorDetails(Errors::SUCCESS, "OK", nullptr, 0));
        kept = finished;
        pending = AsyncResultInternal<int>("Test::pending");
    }
    ASSERT_FALSE(LockChecker::hasGlobals());
    EXPECT_TRUE(kept.hasSucceeded());
    EXPECT_EQ(kept.getResult(), 3);
    pending.cancel();
    EXPECT_TRUE(pending.isCanceled());
    EXPECT_TRUE(TestHost::instance().takeSystemChecks().empty());
}

TEST(LockCheckerAfterRelease, ALockHeldWhileTheStateComesOrGoesIsReleasedWithoutAReport)
{
    const struct {
        const char* name;
        bool globalsAtEntry;
        // What happens to the per-thread state while the lock is held.
        int destroyed;
        int created;
    } cases[] = {
        {"state destroyed", true, 1, 0},
        {"state created", false, 0, 1},
        {"state replaced by a new one", true, 1, 1},
    };
    for (const auto& c : cases) {
        if (c.globalsAtEntry)
            LockChecker::createGlobals();
        CriticalSection lock("lock", 0x20);
        lock.enter();
        if (c.destroyed)
            LockChecker::destroyGlobals();
        if (c.created)
            LockChecker::createGlobals();
        lock.leave();
        if (LockChecker::hasGlobals()) {
            // The new state never held the lock: it is not charged with its release either.
            EXPECT_EQ(LockChecker::getCurrentLockState(), 0u) << c.name;
            lock.enter();
            EXPECT_EQ(LockChecker::getCurrentLockState(), 0x20u) << c.name;
            lock.leave();
            EXPECT_EQ(LockChecker::getCurrentLockState(), 0u) << c.name;
            LockChecker::destroyGlobals();
        }
        EXPECT_TRUE(TestHost::instance().takeSystemChecks().empty()) << c.name;
        EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty()) << c.name;
    }
}

TEST(LockCheckerAfterRelease, ThreadsTakingLocksWhileTheStateIsTornDownNeverReadAFreedState)
{
    CriticalSection lock("contextSection", 0x40000000);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            while (!stop.load()) {
                ScopedCS hold(lock);
            }
        });
    }
    for (int round = 0; round < 300; ++round) {
        LockChecker::createGlobals();
        std::this_thread::yield();
        LockChecker::destroyGlobals();
    }
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(TestHost::instance().takeSystemChecks().empty());
}

}  // namespace
}  // namespace corservices
