// The host's request for the unsent events.
#include "corservices/services/event/jobs/JobRequestUnsentEvents.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"

namespace corservices {

namespace {

constexpr std::uint64_t kUnsentSendPollMilliseconds = 10;
constexpr std::uint64_t kNanosecondsPerUnsentMillisecond = 1000000ull;

}  // namespace

JobRequestUnsentEvents::JobRequestUnsentEvents(AsyncResultInternal<String>& result, FacadeInternal& facade,
                                               const String& previousSessions)
    : JobCorservicesCall<String>(
          result, facade,
          previousSessions.isEmpty()
              ? Job::Step(&JobRequestUnsentEvents::sendEvents, "JobRequestUnsentEvents::sendEvents")
              : Job::Step(&JobRequestUnsentEvents::queuePreviousSessions,
                          "JobRequestUnsentEvents::queuePreviousSessions"),
          kInitialWaitMilliseconds),
      m_previousSessions(previousSessions),
      m_timeoutMilliseconds(isConfigurationReady() ? getConfigInfoSdk().m_popEventsTimeoutMsec.getCount()
                                                   : kDefaultTimeoutMilliseconds),
      m_forceSendTried(false)
{
    log(LogLevel::Info, LogCategory::Event, "Request unsent events called.");
}

EventClientImpl& JobRequestUnsentEvents::getEventClientImpl() const
{
    return getFacade().getEventClient().getEventClientImpl();
}

void JobRequestUnsentEvents::queuePreviousSessions()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::JobRequestUnsentEvents::queuePreviousSessions Queuing previous sessions.");
    getEventClientImpl().queueUnsentEvents(m_previousSessions);
    m_stopwatch.resetState();
    setStep(&JobRequestUnsentEvents::sendEvents, "JobRequestUnsentEvents::sendEvents");
}

void JobRequestUnsentEvents::sendEvents()
{
    if (!hasValidSession()) {
        setStep(&JobRequestUnsentEvents::getRequests, "JobRequestUnsentEvents::getRequests");
        return;
    }
    EventClientImpl& events = getEventClientImpl();
    AsyncResult<void*> send = events.getSend();
    if (send.isProcessing()) {
        if (m_stopwatch.getElapsed() > m_timeoutMilliseconds * kNanosecondsPerUnsentMillisecond) {
            log(LogLevel::Warning, LogCategory::Event,
                "The sending of the previous request was too long. Stopping the periodic send job.");
            events.stopPeriodicSend();
            send.cancel();
            setStep(&JobRequestUnsentEvents::getRequests, "JobRequestUnsentEvents::getRequests");
        }
        setToWaiting(kUnsentSendPollMilliseconds);
        return;
    }
    if (!m_forceSendTried) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                        "corservices::JobRequestUnsentEvents::sendEvents Trying to force send the current events.");
        events.sendEvents();
        m_forceSendTried = true;
        // Again at once, now to watch the send just started.
        setStep(&JobRequestUnsentEvents::sendEvents, "JobRequestUnsentEvents::sendEvents");
        return;
    }
    if (send.hasSucceeded()) {
        log(LogLevel::Info, LogCategory::Event, "Events were successful sent via the pop mechanism.");
        if (!events.isPeriodicJobRunning()) {
            log(LogLevel::Debug, LogCategory::Event, "Restarting the periodic send job.");
            events.startPeriodicSend();
        }
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), String());
        return;
    }
    log(LogLevel::Warning, LogCategory::Event,
        "The sending of the previous request failed. We are passing in offline mode. Stopping the periodic send job.");
    events.stopPeriodicSend();
    setStep(&JobRequestUnsentEvents::getRequests, "JobRequestUnsentEvents::getRequests");
    setToWaiting(kUnsentSendPollMilliseconds);
}

void JobRequestUnsentEvents::getRequests()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::JobRequestUnsentEvents::getRequests Retrieving unsent requests.");
    const String sessionId = hasValidSession() ? String(getSessionInfo().getSessionId()) : String();
    const String text = getEventClientImpl().exportUnsentRequests(sessionId);
    if (!text.isEmpty()) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Event,
                        "Request unsent events returned an output of " << text.getLength() << " bytes.");
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), text);
}

}  // namespace corservices
