// Shared pieces of the task tests: a started library whose scheduler runs jobs only when the test dispatches,
// a job whose steps the tests script (made, or made and started, in one call), and readers of a result's printout.
#pragma once

#include <corservices/core/helpers/InstancesManager.h>
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobSequence.h"
#include "corservices/core/tasks/Scheduler.h"

#include <corservices/core/errors/Errors.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/LibraryInstance.h"

#include <functional>
#include <string>
#include <vector>

namespace cstest {

// The library instance, started as a host starts it: its scheduler dispatches on its own thread.
class StartedLibrary {
public:
    explicit StartedLibrary(LibraryInstance::SchedulerThread thread = LibraryInstance::SchedulerThread::Running)
        : m_instance(thread)
    {
    }

    corservices::Scheduler& scheduler() { return corservices::InstancesManager::getInstanceNoCheck()->getScheduler(); }
    LibraryInstance& instance() { return m_instance; }

private:
    LibraryInstance m_instance;
};

// The started library with its scheduler's thread replaced by an idle one: jobs run only inside dispatch calls of
// the test (or of a waiting thread).
class IdleSchedulerLibrary : public StartedLibrary {
public:
    IdleSchedulerLibrary() : StartedLibrary(LibraryInstance::SchedulerThread::Idle) {}

    // One dispatch pass that runs jobs until none is due.
    void dispatch() { scheduler().dispatch(corservices::Scheduler::kNoLimit, false); }
};

// The idle-scheduler library on a steady clock that moves only when the test advances it, in milliseconds. Log
// lines come without the time-of-day prefix, so that tests compare them whole.
class ManualTimeLibrary : public IdleSchedulerLibrary {
public:
    // The scheduler's thread may have dispatched on the real clock before it was set idle (on a loaded machine it
    // gets to run first); one pass on this clock restarts the time between dispatches, and the long-delay warning
    // that the change of clock may give is dropped.
    ManualTimeLibrary()
    {
        instance().showPlainLines();
        dispatch();
        takeLogTexts();
    }

    void advance(std::uint64_t milliseconds) { m_clock.advance(milliseconds * 1000000u); }
    void advanceAndDispatch(std::uint64_t milliseconds)
    {
        advance(milliseconds);
        dispatch();
    }

private:
    // Far from 0, which the scheduler reads as "no deadline".
    ManualSteadySource m_clock{1000000000000u};
};

// A job over an int result whose steps run the functions the test sets; every step records its name.
class ScriptedJob : public corservices::JobSequence<int> {
public:
    using Script = std::function<void(ScriptedJob&)>;

    ScriptedJob(corservices::AsyncResultInternal<int>& caller, const Job::Step& first = Job::Step(),
                std::uint64_t waitDelay = 10)
        : JobSequence<int>(caller, first, waitDelay)
    {
    }

    void stepA() { run("A", onA); }
    void stepB() { run("B", onB); }
    Job::Step stepExtended()
    {
        trace.push_back("Extended");
        return Job::Step(&ScriptedJob::stepB, "ScriptedJob::stepB");
    }

    void waitOn(corservices::AsyncResultBase& pending)
    {
        waitAsync(pending, &ScriptedJob::stepB, "ScriptedJob::stepB");
    }
    void succeed(int value) { reportSuccess(corservices::ErrorDetails(0, "", nullptr, 0), value); }
    void endAsCanceled() { endCanceled(); }

    Script onStart;
    Script onA;
    Script onB;
    std::vector<std::string> trace;
    bool cancelable = true;
    int cancelStepCalls = 0;
    int cancelImplCalls = 0;

protected:
    void startRequest() override { run("startRequest", onStart); }
    void cancelStep() override { ++cancelStepCalls; }
    void cancelImpl() override
    {
        ++cancelImplCalls;
        Job::cancelImpl();
    }
    bool isCancelable() const override { return cancelable; }

private:
    void run(const char* name, const Script& script)
    {
        trace.push_back(name);
        if (script)
            script(*this);
    }
};

inline corservices::SmartPtr<ScriptedJob> makeJob(corservices::AsyncResultInternal<int>& caller,
                                                  const corservices::Job::Step& first = corservices::Job::Step(),
                                                  std::uint64_t waitDelay = 10)
{
    return corservices::SmartPtr<ScriptedJob>(
        corservices::newObject<ScriptedJob>(CORSERVICES_HERE, caller, first, waitDelay));
}

inline corservices::SmartPtr<corservices::Job> asJob(const corservices::SmartPtr<ScriptedJob>& job)
{
    return corservices::SmartPtr<corservices::Job>(job.getPtr());
}

// A job whose first run, through the default first step, calls `onStart`.
inline corservices::SmartPtr<ScriptedJob> makeJob(corservices::AsyncResultInternal<int>& caller,
                                                  const ScriptedJob::Script& onStart)
{
    const corservices::SmartPtr<ScriptedJob> job = makeJob(caller);
    job->onStart = onStart;
    return job;
}

// The same job, started on `caller`: queued on the instance's scheduler.
inline corservices::SmartPtr<ScriptedJob> startJob(corservices::AsyncResultInternal<int>& caller,
                                                   const ScriptedJob::Script& onStart)
{
    const corservices::SmartPtr<ScriptedJob> job = makeJob(caller, onStart);
    caller.startTask(asJob(job));
    return job;
}

// The cancel reasons and the code each one completes a call with.
struct CancelReason {
    int reason;
    corservices::Errors::ErrorCode code;
};
inline constexpr CancelReason kCancelReasons[] = {{1, corservices::Errors::CANCELED},
                                                  {2, corservices::Errors::CANCELED_BY_RESUME}};

// Runs one execution slice of a job by hand, as the scheduler would.
inline void runSlice(corservices::Job& job)
{
    if (job.getState() == corservices::Job::Waiting)
        job.setToReady();
    job.setToRunning();
    job.performExecution();
}

inline std::string printout(const corservices::AsyncResultBase& result)
{
    corservices::StringStream stream;
    stream << result;
    return stream.getContent().getUtf8();
}

// The value of one "Name: value" line of a result's printout; empty when the line is missing.
inline std::string printedField(const corservices::AsyncResultBase& result, const std::string& name)
{
    const std::string text = printout(result);
    const std::string key = "\n" + name + ": ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return "";
    const std::size_t begin = at + key.size();
    return text.substr(begin, text.find('\n', begin) - begin);
}

}  // namespace cstest
