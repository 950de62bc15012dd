// An idle worker: each work call only sleeps.
#include "corservices/core/tasks/SchedulerIdleThread.h"

#include "corservices/core/helpers/Helper.h"
#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

// Each work call sleeps 100 ms and touches no scheduler state.
constexpr std::uint64_t kIdleMilliseconds = 100;

}  // namespace

SchedulerIdleThread::SchedulerIdleThread() : WorkerThreads("CSScheduler (idle)") {}

SchedulerIdleThread::~SchedulerIdleThread()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Task, "Stopping the worker thread");
    // Called here, while this class's work override still exists; once this body ends, a virtual
    // call no longer reaches it.
    stop();
}

void SchedulerIdleThread::work()
{
    Helper::sleep(kIdleMilliseconds);
}

}  // namespace corservices
