// The scheduler's waiting jobs in order of their deadlines (steady-clock milliseconds); jobs with equal deadlines
// leave in the order they came. Not locked: the scheduler holds its Queue Lock around every call.
#pragma once

#include <corservices/core/containers/Queue.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

class Job;

class SchedulerTimedQueue {
public:
    // Queues the job until now plus its wait delay, or until now when a wake-up was requested for it or its wait
    // on a call was marked.
    void push(Job& job);
    // Makes the job due now; false when it is not queued here.
    bool makeDue(const Job& job);
    // Makes the job due now when it is queued here in its first wait and that wait is at most `longestDelay`, and
    // with it every job queued before it in such a wait, in the order they came.
    bool endStartDelay(const Job& job, std::uint64_t longestDelay);
    // The front job, or null.
    SmartPtr<Job> pop();
    // The first job in order that is Complete, due or marked in its wait on a call, or null.
    SmartPtr<Job> popExpired();
    // The front deadline; 0 when empty.
    std::uint64_t getNextDeadline() const;
    std::uint64_t getSize() const { return m_entries.size(); }
    // Makes every job that is not Complete due now and appends it to `cancelled`, for its cancel.
    void makeDueForCancel(Vector<SmartPtr<Job>>& cancelled);

private:
    struct Entry {
        std::uint64_t deadline;
        SmartPtr<Job> job;
    };

    Queue<Entry>::iterator find(const Job& job);
    void moveToFront(Queue<Entry>::iterator entry);

    Queue<Entry> m_entries;
};

}  // namespace corservices
