// Bounds how many calls of one kind run at once. Its owner (a service client, or a job that starts sub-jobs)
// starts every job of that kind through launch(): the manager keeps a copy of the caller's result in one of its
// slots, refuses the call with code 11 while every slot holds a call still processing, and cancels the calls
// still processing when it is destroyed. The slots are locked, so owners may launch from several threads.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResultBase.h>

#include <cstdint>
#include <utility>

namespace corservices {

class Job;

class JobManager : public RootObject {
public:
    // The code of a call refused because every slot is busy.
    static constexpr Errors::ErrorCode TOO_MANY_PARALLEL_CALLS = 11;

    // `name` is borrowed: static text, used in the manager's log lines.
    JobManager(std::uint16_t maxParallelJobs, const char* name);
    ~JobManager();
    JobManager(const JobManager&) = delete;
    JobManager& operator=(const JobManager&) = delete;

    // Puts the result into the first slot whose call is not processing, or a new slot while there are fewer than
    // the maximum; 0 when taken, TOO_MANY_PARALLEL_CALLS otherwise.
    Errors::ErrorCode queue(AsyncResultBase& result);
    // Queues the result and starts the job on it; a refused result is completed at once with the code and the
    // job is never started.
    void launch(AsyncResultBase& result, SmartPtr<Job> job);
    // Builds a job J on `result` and `arguments` and launches it; without memory for the job, `result` is completed
    // at once with `noMemoryText`.
    template <class J, class Result, class... Arguments>
    void launchNew(Result& result, const char* noMemoryText, Arguments&&... arguments)
    {
        J* job = newObject<J>(CORSERVICES_HERE, result, std::forward<Arguments>(arguments)...);
        if (!job) {
            result.setToComplete(ErrorDetails(Errors::NOT_SET, noMemoryText, CORSERVICES_HERE));
            return;
        }
        launch(result, SmartPtr<Job>(job));
    }
    // Cancels every call still processing and empties the slots; the destructor does it too.
    void cancelProcessing();
    // Whether one of its calls is still processing.
    bool hasProcessingCall() const;

private:
    Errors::ErrorCode queueLocked(AsyncResultBase& result);

    Vector<AsyncResultBase> m_asyncs;
    std::uint16_t m_maxParallelJobs;
    const char* m_name;
    // Unchecked: held while a call is started, which takes result and scheduler locks of every level.
    mutable CriticalSection m_lock;
};

}  // namespace corservices
