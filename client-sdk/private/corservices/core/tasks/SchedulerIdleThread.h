// The stand-in for the scheduler's thread once the scheduler is set idle: never started by the library, so that
// the jobs run only where threads wait on results (Scheduler::singleThreadDispatch).
#pragma once

#include "corservices/core/threads/WorkerThreads.h"

namespace corservices {

class SchedulerIdleThread : public WorkerThreads {
public:
    SchedulerIdleThread();
    ~SchedulerIdleThread() override;

private:
    void work() override;
};

}  // namespace corservices
