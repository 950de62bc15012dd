// What the scheduler does to single jobs of its queues, whichever queue holds them: the "Processing State" line
// of its log and the cancel of cancel-all.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/SmartPtr.h>

namespace corservices {

class Job;

// "Processing State '<text>' for Job: " and the job's printout, at Info in category Scheduler.
void logJobState(const Job& job, const char* text);

// Logs "CANCELLING (ALL)" for each job and asks it to cancel. The caller collects the jobs first, so hooks that
// queue or drop jobs meanwhile change nothing of the walk.
void cancelQueuedJobs(const Vector<SmartPtr<Job>>& jobs, int reason);

}  // namespace corservices
