// The one scheduler of a library instance: it runs every job. A job enters once, through queue(); from then on
// the scheduler moves it between its ready queue (first in, first out) and its timed queue (jobs waiting for a
// deadline), and gives it one execution slice each time it leaves the ready queue, until the job is Complete.
// Its own thread "CSScheduler" dispatches in 10 ms periods and sleeps on a wake-up event in between; a thread
// that waits on a result runs the due jobs itself while that thread is not running (singleThreadDispatch).
//
// Locks: the Execution Lock (level given to the constructor, 8 in the library) is held while job steps run, so
// steps of different jobs never overlap; the Queue Lock (16) guards the queues and the current job.
#pragma once

#include "corservices/core/chrono/HighResolutionChrono.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/tasks/CancelWatch.h"
#include "corservices/core/tasks/SchedulerTimedQueue.h"
#include "corservices/core/threads/ThreadEvent.h"
#include "corservices/core/threads/WatchSlot.h"

#include <corservices/core/containers/Queue.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class Job;
class WorkerThreads;

class Scheduler : public RootObject {
public:
    // Milliseconds of dispatch() without limit.
    static constexpr std::uint64_t kNoLimit = ~std::uint64_t(0);

    // Starts the scheduler's thread at once.
    explicit Scheduler(std::uint8_t executionLockLevel);
    // Shuts down (cancels every job and waits until the queues are empty), then stops the thread.
    virtual ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void queue(Job& job);
    // Ends the wait of a waiting job now (any thread): something it waits for has happened. A job that is not
    // waiting yet gets a wait that ends at once.
    void wakeUpJob(Job& job);
    // Any thread, under any lock: a job's wait on a call was marked (Job::wakeUpAwaiting), so the dispatching
    // thread looks at its timed queue again, where a marked wait is due.
    void notifyAwaitWokenUp() { m_wakeUpEvent.set(); }
    // Someone waits on the call of a job that has not run yet (a host blocked in wait, a job's waiting step): a
    // first wait of at most kLongestStartDelayMilliseconds, the delay a job starts with, ends now. A longer first
    // wait is the job's schedule and stands.
    void endStartDelay(Job& job);
    static constexpr std::uint64_t kLongestStartDelayMilliseconds = 10;
    // One pass: runs the due jobs until `milliseconds` have passed (kNoLimit: until no job is due), and with
    // `waitForEvents` sleeps on the wake-up event for the rest of that time, running jobs as they come.
    void dispatch(std::uint64_t milliseconds, bool waitForEvents);
    // A dispatch pass without waiting, on the calling thread, when the scheduler's thread is not running and the
    // calling thread is not running a job step already.
    void singleThreadDispatch(std::uint64_t milliseconds);
    bool workerThreadIsRunning() const;
    // The Execution Lock.
    CriticalSection& systemLock() { return m_executionLock; }
    // Asks every queued job to cancel; they complete with the cancel error when they next run.
    void cancelAll(int reason);
    bool areQueuesEmpty();
    void shutdown();
    // Replaces the thread by an idle one that is never started, so that the jobs run only in
    // singleThreadDispatch.
    void setWorkerThreadIdle();
    // While suspended, dispatch runs no job.
    void suspend() { m_processingEnabled.store(false); }
    void resume() { m_processingEnabled.store(true); }
    // The watch a cancelling thread calls between telling a call's job and the call's end (null for none); a
    // removal waits for the cancels inside it.
    void setCancelWatch(CancelWatch* watch) { m_cancelWatch.set(watch); }
    void watchCancel(const char* description)
    {
        m_cancelWatch.call([description](CancelWatch& watch) { watch.betweenJobAndCallEnd(description); });
    }

private:
    void queueJob(Job& job, const char* text);
    void dispatchJobs(std::uint64_t deadline);
    void popReadyJob();
    void processCurrentJob();
    void processJob(Job& job);
    bool queueDueTimedJob();
    void waitForWakeUp(std::uint64_t milliseconds);
    static std::uint64_t timeToDeadline(std::uint64_t deadline);
    static bool isDeadlineReached(std::uint64_t deadline);

    SmartPtr<Job> m_currentJob;
    bool m_hasCurrentJob;
    WorkerThreads* m_workerThread;
    ThreadEvent m_wakeUpEvent;
    CriticalSection m_executionLock;
    CriticalSection m_queueLock;
    Queue<SmartPtr<Job>> m_readyQueue;
    SchedulerTimedQueue m_timedQueue;
    // Both guarded by the Queue Lock: several waiting threads may dispatch at once.
    HighResolutionChrono m_dispatchChrono;
    bool m_dispatchedOnce;
    std::atomic<bool> m_processingEnabled;
    std::atomic<bool> m_shuttingDown;
    WatchSlot<CancelWatch> m_cancelWatch;
};

}  // namespace corservices
