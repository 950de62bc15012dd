// The scheduler's own thread "CSScheduler": dispatches in 10 ms periods, sleeping on the wake-up event for what is
// left of each period.
#pragma once

#include "corservices/core/threads/WorkerThreads.h"

namespace corservices {

class Scheduler;

class SchedulerThread : public WorkerThreads {
public:
    explicit SchedulerThread(Scheduler& scheduler);
    ~SchedulerThread() override;

private:
    void work() override;

    Scheduler& m_scheduler;
};

}  // namespace corservices
