// The scheduler's job state line and cancel.
#include "corservices/core/tasks/SchedulerJobState.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/Job.h"

namespace corservices {

// Logs a job's state, and walks a list to log and cancel each job in order, all with the same
// reason.
void logJobState(const Job& job, const char* text)
{
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Scheduler, "Processing State '" << text << "' for Job: " << job);
}

void cancelQueuedJobs(const Vector<SmartPtr<Job>>& jobs, int reason)
{
    for (const SmartPtr<Job>& job : jobs) {
        // Logged before the cancel, so the line prints the job as cancel finds it.
        logJobState(*job, "CANCELLING (ALL)");
        job->cancel(reason);
    }
}

}  // namespace corservices
