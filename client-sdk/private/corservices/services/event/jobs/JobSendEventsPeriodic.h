// The periodic sending of the event queue: after every send period a send of the queue starts (or the running one
// is taken) and is waited for, whatever its outcome, for as long as the job runs and the "Event" switch is on.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <cstdint>

namespace corservices {

class JobSendEventsPeriodic : public JobCorservicesCall<void*> {
public:
    JobSendEventsPeriodic(AsyncResultInternal<void*>& result, FacadeInternal& facade, std::uint32_t sendPeriodMs);

private:
    void setNextPeriod();
    void startRequest() override;

    std::uint32_t m_sendPeriodMs;
    AsyncResult<void*> m_send;
};

}  // namespace corservices
