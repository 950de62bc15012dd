// The periodic sending of the event queue.
#include "corservices/services/event/jobs/JobSendEventsPeriodic.h"

#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/types/StringStream.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobSendEventsPeriodic::JobSendEventsPeriodic(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                             std::uint32_t sendPeriodMs)
    : JobCorservicesCall<void*>(
          result, facade, Job::Step(&JobSendEventsPeriodic::setNextPeriod, "JobSendEventsPeriodic::setNextPeriod"),
          kInitialWaitMilliseconds),
      m_sendPeriodMs(sendPeriodMs)
{
}

void JobSendEventsPeriodic::setNextPeriod()
{
    if (!isSwitchEnabled(FeatureSwitchId::Event)) {
        const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::Event);
        log(LogLevel::Warning, LogCategory::Event, message);
        reportError(ErrorDetails(2, message, CORSERVICES_HERE));
        return;
    }
    StringStream line;
    line << "Periodic will send the next request in " << m_sendPeriodMs << " ms.";
    log(LogLevel::Info, LogCategory::Event, line.getContent());
    setStep(&JobSendEventsPeriodic::startRequest, "JobSendEventsPeriodic::startRequest");
    setToWaiting(m_sendPeriodMs);
}

void JobSendEventsPeriodic::startRequest()
{
    m_send = getFacade().getEventClient().getEventClientImpl().sendEvents();
    waitAsync(m_send, &JobSendEventsPeriodic::setNextPeriod, "JobSendEventsPeriodic::setNextPeriod");
}

}  // namespace corservices
