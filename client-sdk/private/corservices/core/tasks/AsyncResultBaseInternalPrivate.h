// The shared state of one asynchronous call: its state, call id, error details, the job that runs it, its child
// calls and the retry counts of its tree. Every handle on the call (and every parent and child link) holds it.
//
// Locking: each state has its own lock, and no code holds two of them at once (they share one lock level):
// a link between a parent and a child is changed under the child's lock for the child's side and under the
// parent's lock for the parent's list, one after the other, and read under the child's lock. Children are walked
// on a copy of the list, and entries, jobs and former parent links are released after the lock is left, since
// releasing them can destroy other states.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResultBase.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class Job;
class StringStream;

namespace AsyncResultBase_BF {

// The call id of a call that is not running.
inline constexpr std::uint32_t INVALID_CALLID = 0;

}  // namespace AsyncResultBase_BF

class CORSERVICES_INTERNAL AsyncResultBase::InternalPrivate : public RefCountedObject {
public:
    enum State : std::int32_t {
        Available = 0,
        Processing = 1,
        CallSuccess = 2,
        CallFailure = 3,
        CallCancelled = 4,
    };

    using Children = Vector<SmartPtr<InternalPrivate>>;

    explicit InternalPrivate(const char* description);
    ~InternalPrivate() override;

    State getState() const { return m_state.load(); }
    bool isComplete() const;
    // The printed name of the state; "Delayed" for a Processing call whose own delay flag is set.
    const char* getStateName() const;
    CriticalSection& getCriticalSection() const { return m_mutex; }

    void startTask(const SmartPtr<Job>& job);
    void initiateCall();
    // The handle's completion: ignored, with a log line, once the call was cancelled.
    void setToCompleteUnlessCancelled(const ErrorDetails& errorDetails);
    // The transition to the final state chosen by the code. Called holding the lock; the released job is handed
    // to the caller, who drops it after leaving the lock.
    void setToComplete(const ErrorDetails& errorDetails, SmartPtr<Job>& releasedJob);
    void releaseJob(SmartPtr<Job>& releasedJob);
    void cancel();
    bool wait(std::uint64_t milliseconds) const;
    // Someone waits on this call: its job, if it has not run yet, leaves its start delay now (Scheduler::
    // endStartDelay).
    void endStartDelayOfJob() const;

    void addChild(InternalPrivate& child);
    void removeChild(InternalPrivate& child);
    // Clears this state's parent link and takes this state out of the former parent's list.
    void detachFromParent();
    void cancelChildren();
    Children copyChildren() const;
    std::uint64_t getChildCount() const;
    bool isDelayed() const;

    void setRetryCount(std::uint32_t value);
    std::uint32_t getRetryCount() const;

    void print(StringStream& stream) const;

    const char* const m_description;
    std::atomic<State> m_state;
    std::uint32_t m_callId;
    SmartPtr<Job> m_job;
    ErrorDetails m_errorDetails;
    mutable CriticalSection m_mutex;
    Children m_children;
    SmartPtr<InternalPrivate> m_parent;
    std::atomic<bool> m_isDelayed;
    Map<const InternalPrivate*, std::uint32_t> m_retryCounts;
    std::atomic<bool> m_cancelled;
    // Whether m_parent is set; written with it under the lock, read without it.
    std::atomic<bool> m_hasParent;

private:
    // After this call has finished, called holding no call's lock: the job of the parent call, when its waiting
    // step polls this call, goes on at once.
    void wakeUpAwaitingJob();
    SmartPtr<Job> getJob() const;
    // Removes every entry of `child` from this state's list; the removed entries go to `removed`.
    void takeOutChild(const InternalPrivate& child, Children& removed);
    // Sets the parent link under this state's lock held by the caller, who drops the former link returned only
    // after leaving it: that can destroy the former parent.
    SmartPtr<InternalPrivate> replaceParent(const SmartPtr<InternalPrivate>& parent);
    SmartPtr<InternalPrivate> getParent() const;
    // The state at the top of this state's tree.
    SmartPtr<InternalPrivate> findRoot() const;
};

}  // namespace corservices
