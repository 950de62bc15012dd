// Bounded parallel calls: refusal with code 11 while every slot is busy, reuse of the first free slot, cancel of
// the calls still processing when the manager goes, and slots taken from several threads at once.
#include "corservices/core/log/EventLog.h"
#include "corservices/core/tasks/JobManager.h"
#include "tests/client-sdk/tasks/TaskTestSupport.h"

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace corservices {
namespace {

using cstest::asJob;
using cstest::makeJob;
using cstest::ManualTimeLibrary;
using cstest::ScriptedJob;
using cstest::takeLogTexts;

// Fills a manager's slots with calls that stay processing, then checks what launch does with
// further calls and what becomes of the slots. A launched call is either processing when launch
// returns or already completed with the refusal code. Time moves only when a test advances
// m_library, so slots stay busy for as long as the test wants. Jobs run while the library
// dispatches, which is why the tests dispatch again after cancelling.
class JobManagerTest : public ::testing::Test {
protected:
    // A job that waits a minute per run, so its call stays processing until it is completed or cancelled.
    static SmartPtr<ScriptedJob> longJob(AsyncResultInternal<int>& caller)
    {
        // Each run only sets the next wait and never completes the call, so the slot is freed by a
        // cancel and not by time passing.
        return makeJob(caller, [](ScriptedJob& self) { self.setToWaiting(60000); });
    }

    ManualTimeLibrary m_library;
};

TEST_F(JobManagerTest, ACallIsRefusedWhileEverySlotIsBusyAndTheFirstFreeSlotIsReused)
{
    JobManager manager(2, "TestManager");
    AsyncResultInternal<int> first("Test::first");
    AsyncResultInternal<int> second("Test::second");
    manager.launch(first, asJob(longJob(first)));
    manager.launch(second, asJob(longJob(second)));
    // No dispatch has happened yet: launch itself puts the call into processing, so the slot
    // counts as busy before the job's first run.
    EXPECT_TRUE(first.isProcessing());
    EXPECT_TRUE(second.isProcessing());

    AsyncResultInternal<int> refused("Test::refused");
    // Kept so that the job's trace can be read after the refusal.
    const SmartPtr<ScriptedJob> refusedJob = longJob(refused);
    manager.launch(refused, asJob(refusedJob));
    EXPECT_TRUE(refused.hasFailed());
    // A refusal is an ordinary failure, so callers can tell it from a cancel.
    EXPECT_FALSE(refused.isCanceled());
    EXPECT_EQ(refused.getError().m_code, 11u);
    EXPECT_EQ(refused.getError().m_message, String("Couldn't queue a new job."));
    EXPECT_NE(refused.getError().m_file, nullptr);
    const auto texts = takeLogTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "[CorServices - Error| Job]: corservices::JobManager::queue TestManager is starting a new "
                        "async call and its not allowed. The maximum number of jobs processing in parallel has been "
                        "reached. Max capacity: 2 \n");
    // Enough time for an accepted job to make its first run, as `finished` does in a later test;
    // the empty trace shows that the refused one was never scheduled.
    m_library.advanceAndDispatch(10);
    EXPECT_TRUE(refusedJob->trace.empty());

    // Both slots free: the first one takes the next call, and the slot lets go of its old call.
    first.cancel();
    second.cancel();
    // Lets the waits run out so that the cancelled jobs end and drop their handles. The two
    // references left are the test's own and the slot's.
    m_library.advanceAndDispatch(60000);
    EXPECT_EQ(cstest::printedField(first, "RefCount"), "2");
    AsyncResultInternal<int> third("Test::third");
    manager.launch(third, asJob(longJob(third)));
    EXPECT_TRUE(third.isProcessing());
    // The count fell from 2 to 1 because the first slot now holds the third call; the second slot
    // was not touched and still holds its old one.
    EXPECT_EQ(cstest::printedField(first, "RefCount"), "1");
    EXPECT_EQ(cstest::printedField(second, "RefCount"), "2");
    m_library.dispatch();
}

TEST_F(JobManagerTest, AManagerWithoutSlotsRefusesEveryCall)
{
    // With no slots the very first call meets the limit.
    JobManager manager(0, "Closed");
    AsyncResultInternal<int> result("Test::closed");
    manager.launch(result, asJob(longJob(result)));
    EXPECT_EQ(result.getError().m_code, JobManager::TOO_MANY_PARALLEL_CALLS);
    takeLogTexts();
}

TEST_F(JobManagerTest, DestroyingTheManagerCancelsOnlyTheCallsStillProcessing)
{
    m_library.instance().eventLog().setLogLevel(LogLevel::Debug);
    AsyncResultInternal<int> running("Test::running");
    AsyncResultInternal<int> finished("Test::finished");
    {
        JobManager manager(2, "Owner");
        manager.launch(running, asJob(longJob(running)));
        manager.launch(finished, asJob(makeJob(finished, [](ScriptedJob& self) { self.succeed(4); })));
        // Runs both jobs once: one succeeds, the other begins its minute of waiting.
        m_library.advanceAndDispatch(10);
        EXPECT_TRUE(finished.hasSucceeded());
        // Discards the lines logged so far, leaving those of the destructor to be counted.
        takeLogTexts();
    }
    EXPECT_TRUE(running.isCanceled());
    EXPECT_EQ(running.getError().m_code, Errors::CANCELED);
    EXPECT_TRUE(finished.hasSucceeded());
    int cancelLines = 0;
    for (const std::string& text : takeLogTexts()) {
        if (text.find("corservices::JobManager::~JobManager Owner canceling a job in progress: ") != std::string::npos)
            ++cancelLines;
    }
    // Both calls went through slots, but only the one still processing is cancelled and logged.
    EXPECT_EQ(cancelLines, 1);
    m_library.dispatch();
    takeLogTexts();
}

TEST_F(JobManagerTest, ThreadsLaunchingAtOnceGetExactlyAsManySlotsAsTheManagerHas)
{
    constexpr int kThreads = 8;
    constexpr int kCallsPerThread = 4;
    constexpr std::uint16_t kSlots = 5;
    JobManager manager(kSlots, "Crowded");
    std::vector<std::unique_ptr<AsyncResultInternal<int>>> results;
    // All results exist before any thread starts, so the vector is only read while the threads
    // run.
    for (int i = 0; i < kThreads * kCallsPerThread; ++i)
        results.push_back(std::make_unique<AsyncResultInternal<int>>("Test::crowded"));
    // Holds the threads back until all are created, so that their launches overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kCallsPerThread; ++i) {
                // Each thread has its own range, for example results 8 to 11 for thread 2, so the
                // manager is what they contend for.
                AsyncResultInternal<int>& result = *results[t * kCallsPerThread + i];
                manager.launch(result, asJob(longJob(result)));
            }
        });
    }
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    int processing = 0;
    for (const auto& result : results) {
        if (result->isProcessing())
            ++processing;
        else
            EXPECT_EQ(result->getError().m_code, JobManager::TOO_MANY_PARALLEL_CALLS);
    }
    // Nothing is dispatched or cancelled during the launches, so no slot is freed: of 32 calls
    // exactly 5 are processing and 27 refused. More would mean a slot given twice, fewer a refusal
    // while one was free.
    EXPECT_EQ(processing, kSlots);
    for (const auto& result : results)
        result->cancel();
    m_library.dispatch();
    takeLogTexts();
}

}  // namespace
}  // namespace corservices
