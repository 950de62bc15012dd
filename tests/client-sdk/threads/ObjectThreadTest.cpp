// Library threads: the launch and its start line, the name the system keeps, joining with a time-out, and the
// affinity and priority of the threading configuration.
#include "corservices/core/log/EventLog.h"
#include "corservices/core/threads/ObjectThread.h"
#include "corservices/core/threads/RunningThreadCount.h"

#include <corservices/core/log/LogLevel.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <linux/capability.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corservices {
namespace {

using cstest::LibraryInstance;
using cstest::takeLogTexts;
using cstest::TestHost;

// A minute: what a quiet machine does at once, a busy one may take seconds to.
constexpr auto kObjectThreadBound = std::chrono::seconds(60);
// All 64 bits set, which the waits below pass as a time-out that never runs out.
constexpr std::uint64_t kNoLimit = ~std::uint64_t(0);

// Bit n of the result stands for processor n, so a thread allowed on processors 0 and 2 gives 5.
// Processors from 32 up do not fit the mask and are left out. The set is cleared first, so a
// refused query gives 0.
std::uint32_t affinityMaskOfThisThread()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof(set), &set);
    std::uint32_t mask = 0;
    for (int cpu = 0; cpu < 32; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            mask |= 1u << cpu;
    }
    return mask;
}

// Linux keeps a nice value per thread, so asking with the thread's own id reads this thread and
// not the whole process.
int niceOfThisThread()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// Takes the privilege to raise priorities from the calling thread alone (the raw call leaves the other threads of
// the process as they are); threads it starts inherit the loss. False when the system refused.
bool dropPriorityPrivilegeOfThisThread()
{
    // Version 3 splits each capability set into two 32-bit words, hence the array. Process id 0
    // means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // The current sets are read first because the write below replaces them whole; all other
    // capabilities go back as they were.
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const std::uint32_t bit = 1u << CAP_SYS_NICE;
    // Clearing the permitted bit too keeps the thread from switching the capability on again. The
    // system also refuses an effective capability that is not permitted, so the two must go
    // together.
    data[0].effective &= ~bit;
    data[0].permitted &= ~bit;
    data[0].inheritable &= ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}

std::string hexText(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%x", value);
    return text;
}

// What the thread saw of itself; it blocks until released when asked to.
struct Probe {
    // Runs on the launched thread. The plain fields are written before `ran` is set, so whoever
    // waited on its future may read them without a lock. A promise can be set only once, so every
    // launch needs a Probe of its own.
    void run(int argument)
    {
        seenArgument = argument;
        threadId = static_cast<std::uint32_t>(gettid());
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        threadName = name;
        affinity = affinityMaskOfThisThread();
        nice = niceOfThisThread();
        ++runs;
        ran.set_value();
        // `release` must hold a valid future before the launch when `block` is set, since waiting
        // on an empty one is undefined.
        if (block)
            release.wait();
    }

    bool block = false;
    std::shared_future<void> release;
    std::promise<void> ran;
    std::atomic<int> runs{0};
    int seenArgument = -1;
    std::uint32_t threadId = 0;
    std::string threadName;
    std::uint32_t affinity = 0;
    int nice = 0;
};

class ObjectThreadTest : public ::testing::Test {
protected:
    ObjectThreadTest()
    {
        m_instance.showPlainLines();
        // The start line of a thread is logged at Debug level, so the tests that compare it need
        // this level before they launch.
        m_instance.eventLog().setLogLevel(LogLevel::Debug);
    }

    // Launches a thread on `probe` and waits until it has run.
    void runOnce(ObjectThread<Probe>& thread, Probe& probe, int argument = 0)
    {
        // The bounded wait comes before the unlimited join, so a thread that never runs fails here
        // after a minute instead of hanging. The probe must not block, because nothing releases it
        // before the join.
        ASSERT_TRUE(thread.launch(&probe, &Probe::run, argument));
        ASSERT_EQ(probe.ran.get_future().wait_for(kObjectThreadBound), std::future_status::ready);
        ASSERT_TRUE(thread.wait(kNoLimit));
    }

    LibraryInstance m_instance;
};

TEST_F(ObjectThreadTest, ALaunchedThreadRunsTheMemberNamedAndLogsItsStart)
{
    Probe probe;
    // The name has 18 characters on purpose, three more than the system keeps, while the log line
    // below must still carry it whole.
    ObjectThread<Probe> thread("CSScheduler (idle)", ThreadingConfig());
    EXPECT_FALSE(thread.isValid());
    EXPECT_EQ(thread.getThreadId(), 0u);
    runOnce(thread, probe, 7);

    EXPECT_EQ(probe.seenArgument, 7);
    EXPECT_NE(probe.threadId, static_cast<std::uint32_t>(gettid()));
    // runOnce has already joined the thread: its id outlives the join, but isValid() turns false
    // again.
    EXPECT_EQ(thread.getThreadId(), probe.threadId);
    // The system keeps 15 characters of a name.
    EXPECT_EQ(probe.threadName, "CSScheduler (id");
    EXPECT_FALSE(thread.isValid());
    const std::vector<std::string> expected = {
        "[CorServices - Debug| Task]: Thread CSScheduler (idle) created with ID 0x" + hexText(probe.threadId) + " \n"};
    EXPECT_EQ(takeLogTexts(), expected);
}

TEST_F(ObjectThreadTest, ARunningThreadIsNotLaunchedTwiceAndIsJoinedWithATimeOut)
{
    std::promise<void> release;
    Probe probe;
    // Holding the thread inside run() makes sure that it is still running for the refused launch
    // and the waits that time out.
    probe.block = true;
    probe.release = release.get_future().share();
    ObjectThread<Probe> thread("WSResolve", ThreadingConfig());
    // Counted as a difference, since the library instance may have threads of its own running.
    const std::int32_t runningBefore = runningThreadCount();
    ASSERT_TRUE(thread.launch(&probe, &Probe::run, 0));
    ASSERT_EQ(probe.ran.get_future().wait_for(kObjectThreadBound), std::future_status::ready);

    EXPECT_EQ(runningThreadCount(), runningBefore + 1);
    EXPECT_FALSE(thread.launch(&probe, &Probe::run, 0));
    // Neither wait can succeed while the probe is held. A wait that timed out leaves the thread
    // joinable, as the unlimited one after the release shows.
    EXPECT_FALSE(thread.wait(0));
    EXPECT_FALSE(thread.wait(30));
    release.set_value();
    EXPECT_TRUE(thread.wait(kNoLimit));
    // Still one run, so the refused launch did not start the member a second time.
    EXPECT_EQ(probe.runs.load(), 1);
    EXPECT_EQ(runningThreadCount(), runningBefore);
    // Joined already: there is nothing left to wait for.
    EXPECT_TRUE(thread.wait(0));

    // A finished thread object may run again.
    Probe second;
    runOnce(thread, second);
    EXPECT_EQ(second.runs.load(), 1);
    takeLogTexts();
}

TEST_F(ObjectThreadTest, AFinishedThreadThatWasNeverJoinedIsJoinedByTheNextLaunch)
{
    Probe first;
    ObjectThread<Probe> thread("HttpExecutorThread", ThreadingConfig());
    ASSERT_TRUE(thread.launch(&first, &Probe::run, 1));
    ASSERT_EQ(first.ran.get_future().wait_for(kObjectThreadBound), std::future_status::ready);
    // Launched again without a wait: either refused while the first still runs, or started after joining it.
    Probe second;
    const auto deadline = std::chrono::steady_clock::now() + kObjectThreadBound;
    // The first thread may still be on its way out of run() after setting `ran`, so a refusal is
    // retried. An accepted launch ends the loop before the clock is read, so the second probe is
    // started only once.
    while (!thread.launch(&second, &Probe::run, 2) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(second.ran.get_future().wait_for(kObjectThreadBound), std::future_status::ready);
    EXPECT_TRUE(thread.wait(kNoLimit));
    EXPECT_EQ(second.seenArgument, 2);
    takeLogTexts();
}

TEST_F(ObjectThreadTest, TheConfiguredAffinityIsAppliedAndLogged)
{
    const std::uint32_t allowed = affinityMaskOfThisThread();
    ASSERT_NE(allowed, 0u);
    // Keeps the lowest set bit: an allowed mask of 12 (binary 1100) gives 4. Picking from the
    // allowed processors matters, as the system may refuse one outside them.
    const std::uint32_t oneProcessor = allowed & (~allowed + 1);
    Probe probe;
    ObjectThread<Probe> thread("CSHttpEngine", ThreadingConfig(oneProcessor));
    runOnce(thread, probe);

    EXPECT_EQ(probe.affinity, oneProcessor);
    const std::vector<std::string> texts = takeLogTexts();
    ASSERT_EQ(texts.size(), 2u);
    // The new thread starts with the affinity of the thread that launched it, so the previous mask
    // in the line is `allowed`.
    EXPECT_EQ(texts[0], "[CorServices - Debug| Task]: Thread " + hexText(probe.threadId) + " is using affinity mask " +
                            hexText(oneProcessor) + ", previous was " + hexText(allowed) + " \n");
}

TEST_F(ObjectThreadTest, ARefusedAffinityIsLoggedAndReportedAndTheThreadStillRuns)
{
    Probe probe;
    // A mask of 0 names no processor, so the setting cannot succeed, yet runOnce still expects the
    // launch to be accepted.
    ObjectThread<Probe> thread("CSHttpEngine", ThreadingConfig(0));
    runOnce(thread, probe);

    EXPECT_EQ(probe.runs.load(), 1);
    const std::vector<std::string> texts = takeLogTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "[CorServices - Error| Task]: Setting thread affinity failed for thread " +
                            hexText(probe.threadId) + " using mask 0, error: 16 \n");
    // The refusal reaches the host as an assert besides the log line, with the failed call as its
    // expression.
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Unexpected result");
    EXPECT_EQ(asserts[0].expression, "setThreadAffinity(m_platform.m_config.m_affinity)");
}

TEST_F(ObjectThreadTest, AThreadThatWasNeverLaunchedTakesNoAffinity)
{
    ObjectThread<Probe> thread("CSWebSocket", ThreadingConfig());
    EXPECT_FALSE(thread.setThreadAffinity(1));
    // With no thread to join, the wait must return true at once; it has no time-out to end it
    // otherwise.
    EXPECT_TRUE(thread.wait(kNoLimit));
    const std::vector<std::string> expected = {
        "[CorServices - Error| Task]: Invalid thread handle to set affinity. \n"};
    EXPECT_EQ(takeLogTexts(), expected);
}

TEST_F(ObjectThreadTest, EachPriorityGivesItsNiceValue)
{
    const struct {
        std::uint32_t priority;
        int niceOffset;
        bool needsPrivilege;
        bool reported;
    } cases[] = {
        {CS_PRIORITY_LOW, 5, false, false},
        {CS_PRIORITY_NORMAL, 0, false, false},
        {CS_PRIORITY_HIGH, -5, true, false},
        // Out of range: reported, then the normal priority.
        {3, 0, false, true},
    };
    // The offsets count from the nice value the test itself runs at, which need not be 0.
    const int base = niceOfThisThread();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priority);
        // Lowering a nice value takes a privilege that an ordinary user lacks, so the high
        // priority is tried only as root.
        if (c.needsPrivilege && geteuid() != 0)
            continue;
        Probe probe;
        ObjectThread<Probe> thread("CSScheduler", ThreadingConfig(ThreadingConfig::DEFAULT_AFFINITY, c.priority));
        runOnce(thread, probe);
        // Nice values end at -20 and 19: from a base of 17, the low priority gives 19 and not 22.
        EXPECT_EQ(probe.nice, std::clamp(base + c.niceOffset, -20, 19));
        const std::vector<std::string> texts = takeLogTexts();
        // Lines and checks are taken in every round, so that those of one case are not counted in
        // the next.
        const auto checks = TestHost::instance().takeSystemChecks();
        if (!c.reported) {
            EXPECT_TRUE(checks.empty());
            continue;
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "[CorServices - Error| Task]: Current priority = 3 CS_PRIORITY_HIGH = 2 \n");
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].expression,
                  "m_config.m_priority <= (CS_PRIORITY_HIGH > CS_PRIORITY_LOW ? CS_PRIORITY_HIGH : CS_PRIORITY_LOW)");
    }
}

TEST_F(ObjectThreadTest, AHighPriorityWithoutThePrivilegeRunsAtNormalPriorityWithOneLine)
{
    Probe probe;
    int base = 0;
    // The thread is started from a thread without the privilege, as in a process that never had it.
    std::thread unprivileged([&] {
        // The privilege must go before the launch, because a thread gets its capabilities when it
        // is created. Doing this in a helper thread leaves the test's own thread privileged for
        // later tests.
        ASSERT_TRUE(dropPriorityPrivilegeOfThisThread());
        base = niceOfThisThread();
        ObjectThread<Probe> thread("CSScheduler", ThreadingConfig(ThreadingConfig::DEFAULT_AFFINITY, CS_PRIORITY_HIGH));
        runOnce(thread, probe);
    });
    // `base` and the probe are written by other threads and may be read only after this join.
    unprivileged.join();

    EXPECT_EQ(probe.runs.load(), 1);
    EXPECT_EQ(probe.nice, base);
    EXPECT_TRUE(TestHost::instance().takeSystemChecks().empty()) << "no failed check: the host may have no callback";
    // The start line and the thread's own line come from two threads, in either order.
    std::vector<std::string> texts = takeLogTexts();
    // Sorting makes the order fixed: the texts first differ at the level, and "Debug" sorts before
    // "Warning".
    std::sort(texts.begin(), texts.end());
    const std::vector<std::string> expected = {
        "[CorServices - Debug| Task]: Thread CSScheduler created with ID 0x" + hexText(probe.threadId) + " \n",
        "[CorServices - Warning| Task]: Thread " + hexText(probe.threadId) +
            " runs at normal priority: the process may not raise a thread's priority. \n"};
    EXPECT_EQ(texts, expected);
}

TEST(ThreadingConfigTest, DefaultsLeaveAffinityAloneAtNormalPriority)
{
    const ThreadingConfig config;
    // Written as plain numbers, so that a changed default shows up here even if the constant
    // behind it changes too.
    EXPECT_EQ(config.m_affinity, 0xFFFFFFFFu);
    EXPECT_EQ(config.m_priority, 1u);
    EXPECT_EQ(config.m_stackSize, 65536u);
}

}  // namespace
}  // namespace corservices
