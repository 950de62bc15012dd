// The handle on one asynchronous call of the library, without its value: every public operation returns one (as
// an AsyncResult<T>) at once, and the host polls it, waits on it, cancels it and reads its error. All copies of a
// handle share one reference-counted call state; the job that runs the call keeps a copy and completes it.
// A call can have child calls (calls its job waits on): cancelling reaches them through the job, and the caller
// at the root reports the largest retry count and the delay of the calls below it.
//
// One handle object is used by one thread at a time; copies of it may live on any thread.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

class Job;
class JobManager;
class StringStream;
template <class T>
class AsyncResultInternal;
template <class T>
class JobSequence;

class CORSERVICES_API AsyncResultBase {
public:
    // The shared call state; the library's own (not exported).
    class InternalPrivate;

    // The waiting time of wait() that never runs out.
    static constexpr std::uint64_t s_WAIT_INFINITE = ~std::uint64_t(0);

    // A new call, Available. `description` is borrowed: a constant text that outlives every handle of the call.
    AsyncResultBase(const char* description = nullptr);
    AsyncResultBase(const AsyncResultBase& other);
    // Shares the other call; parent and child links of either call are left alone.
    AsyncResultBase& operator=(const AsyncResultBase& other);
    // Detaches the call from its parent call, if it has one, then drops this handle's share.
    virtual ~AsyncResultBase();

    // Equal when both handles share one call.
    bool operator==(const AsyncResultBase& other) const;
    bool operator!=(const AsyncResultBase& other) const { return !(*this == other); }

    // Completes an Available or Processing call as cancelled (0xFFFE) and asks its job to stop, the job first:
    // when the call reads as cancelled, what the job leaves behind is settled. A change whose request had gone
    // out may still be made by the service (see Errors::CANCELED): the views the library cached of what it
    // touches are gone by then, and the next look asks the service. A completed call is left as it is.
    void cancel();
    // Blocks until the call has left Processing or `milliseconds` have passed (s_WAIT_INFINITE: no limit); true
    // when the call is complete, whether it succeeded or not. Must not be called with a time-out from a job step.
    bool wait(std::uint64_t milliseconds) const;

    const char* getDescription() const;
    const ErrorDetails& getError() const;
    // While the root call of this call's tree is Processing, the largest retry count of the calls below it.
    std::uint32_t getRetryCount() const;

    bool hasSucceeded() const;
    // Failed or cancelled.
    bool hasFailed() const;
    bool isAvailable() const;
    bool isProcessing() const;
    bool isCanceled() const;
    // Whether this call, or any call below it, waits to be retried.
    bool isDelayed() const;

protected:
    // The job side of a call, for the library's jobs and its job-side handle (AsyncResultInternal); not exported.

    // Gives the call its id, binds `job` to it and queues the job on the library instance's scheduler.
    CORSERVICES_INTERNAL void startTask(const SmartPtr<Job>& job);
    CORSERVICES_INTERNAL void initiateCall();
    // Completes the call with `errorDetails`: success for code 0, cancelled for a cancel code, failed otherwise.
    // A cancelled call stays as it is.
    CORSERVICES_INTERNAL void setToComplete(const ErrorDetails& errorDetails);

    CORSERVICES_INTERNAL void addChildAsync(const AsyncResultBase& child);
    CORSERVICES_INTERNAL void removeChildAsync(const AsyncResultBase& child);
    CORSERVICES_INTERNAL void cancelChildren();
    CORSERVICES_INTERNAL std::uint64_t getChildAsyncCount() const;

    CORSERVICES_INTERNAL void setIsDelayed(bool isDelayed);
    // Raises this call's entry in its root's retry table; a lower value is reported and still stored.
    CORSERVICES_INTERNAL void setRetryCount(std::uint32_t value);
    // More than two holders share the call state.
    CORSERVICES_INTERNAL bool isSharedByJobs() const;

private:
    friend class Job;
    friend class JobManager;
    template <class T>
    friend class JobSequence;
    template <class T>
    friend class AsyncResultInternal;
    friend CORSERVICES_API StringStream& operator<<(StringStream& stream, const AsyncResultBase& result);

    // The id the running call was given when it started; 0 while it is not running.
    CORSERVICES_INTERNAL std::uint32_t getCallId() const;
    // `job`'s waiting step polls this call from now on: the call's completion ends the poll at once, and the call's
    // own job, if it has not run yet, leaves its start delay.
    CORSERVICES_INTERNAL void beAwaitedBy(Job& job) const;
    CORSERVICES_INTERNAL InternalPrivate& getImpl();
    CORSERVICES_INTERNAL const InternalPrivate& getImpl() const;

    SmartPtr<InternalPrivate> m_impl;
};

// Seven lines: "Async Result: ", the description, the state, the error details, the count of holders of the
// call state, the call id and, while a job runs the call, the job's name.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const AsyncResultBase& result);

}  // namespace corservices
