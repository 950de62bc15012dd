// One dispatch period per work call.
#include "corservices/core/tasks/SchedulerThread.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/Scheduler.h"

namespace corservices {

namespace {

// Each work call runs one scheduler dispatch with a 10 ms period, through a reference that must
// stay valid until the thread has stopped.
constexpr std::uint64_t kPeriodMilliseconds = 10;

}  // namespace

SchedulerThread::SchedulerThread(Scheduler& scheduler) : WorkerThreads("CSScheduler"), m_scheduler(scheduler) {}

SchedulerThread::~SchedulerThread()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Task, "Stopping the worker thread");
    // Stopped before m_scheduler and the work override go away.
    stop();
}

void SchedulerThread::work()
{
    m_scheduler.dispatch(kPeriodMilliseconds, true);
}

}  // namespace corservices
