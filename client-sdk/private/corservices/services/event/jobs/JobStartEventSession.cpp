// The start of an event session.
#include "corservices/services/event/jobs/JobStartEventSession.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobStartEventSession::JobStartEventSession(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                           const Vector<PopulationInfo>& populations)
    : JobCorservicesCall<void*>(result, facade,
                                Job::Step(&JobStartEventSession::startAllFetching,
                                          "JobStartEventSession::startAllFetching"),
                                kInitialWaitMilliseconds),
      m_populations(populations)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::JobStartEventSession::JobStartEventSession Starting an event session.");
}

void JobStartEventSession::startAllFetching()
{
    if (!isSwitchEnabled(FeatureSwitchId::Event)) {
        const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::Event);
        log(LogLevel::Warning, LogCategory::Event, message);
        reportError(ErrorDetails(2, message, CORSERVICES_HERE));
        return;
    }
    if (!hasValidSession() || isCanceled()) {
        const char* text = "Event session start failed. There is no active session.";
        log(LogLevel::Error, LogCategory::Event, text);
        reportError(ErrorDetails(258, text, CORSERVICES_HERE));
        return;
    }
    m_configRequest = getFacade().getEventClient().getEventClientImpl().requestEventConfig();
    waitAsync(m_configRequest, &JobStartEventSession::reportRequestEventConfiguration,
              "JobStartEventSession::reportRequestEventConfiguration");
}

void JobStartEventSession::reportRequestEventConfiguration()
{
    EventClientImpl& events = getFacade().getEventClient().getEventClientImpl();
    if (m_configRequest.hasSucceeded()) {
        events.setPlayerStartData(m_populations);
        events.startPeriodicSend();
    } else {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Event,
                        "The event configuration is unavailable. We cannot start the periodic sending of events.");
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
