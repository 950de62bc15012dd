// The send of the waiting event requests.
#include "corservices/services/event/jobs/JobQueueAndSendEvents.h"

#include "corservices/core/http/HttpRequestConfig.h"
#include "corservices/core/http/HttpRetryHandler.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/event/EventErrorHandler.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/http/HttpPost.h>
#include <corservices/core/http/HttpRetryConfig.h>
#include <corservices/core/locks/ScopedCS.h>

namespace corservices {

namespace {

constexpr std::uint64_t kEventPostGapMilliseconds = 10;
constexpr std::uint64_t kEventSessionPollMilliseconds = 20;

// A failed post is not retried by the HTTP layer: its request goes back to the event client instead.
HttpRetryConfig eventPostRetryConfig()
{
    return HttpRetryConfig(0, HttpRetryConfig::RetryParam(5000, 5000, 5000),
                           HttpRetryConfig::TimeoutParam(10000, 5000));
}

}  // namespace

JobQueueAndSendEvents::JobQueueAndSendEvents(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                             const AsyncResult<void*>& eventSessionStart)
    : JobCorservicesCall<void*>(
          result, facade,
          Job::Step(&JobQueueAndSendEvents::waitOnStartEventSession, "JobQueueAndSendEvents::WaitOnStartEventSession"),
          kInitialWaitMilliseconds),
      m_lock("eventQueueCriticalSection", LockLevels::EventQueueOuter),
      m_cancelled(false),
      m_currentPosted(false),
      m_eventSessionStart(eventSessionStart)
{
    const SessionInfo session = getSessionInfo();
    m_eventUrl = getResourceUrl(ResourceId::ProfilesMeEvents);
    m_sessionKey = session.getSessionKey();
    m_profileId = session.getProfileId();
    m_sessionId = session.getSessionId();
    m_spaceId = getPlatformConfig("spaceId");
}

EventClientImpl& JobQueueAndSendEvents::getEventClientImpl() const
{
    return getFacade().getEventClient().getEventClientImpl();
}

void JobQueueAndSendEvents::waitOnStartEventSession()
{
    if (m_eventSessionStart.isProcessing()) {
        setToWaiting(kEventSessionPollMilliseconds);
        return;
    }
    if (!m_eventSessionStart.hasSucceeded()) {
        const char* text = "Cannot send events if the event configuration couldn't be retrieved.";
        log(LogLevel::Error, LogCategory::Event, text);
        reportError(ErrorDetails(EventErrorHandler::kEventsNotSent, text, CORSERVICES_HERE));
        return;
    }
    setStep(&JobQueueAndSendEvents::prepareRequests, "JobQueueAndSendEvents::prepareRequests");
}

void JobQueueAndSendEvents::prepareRequests()
{
    if (m_eventUrl.isEmpty()) {
        reportError(
            ErrorDetails(258, "Event URL request invalid. Session was not valid at creation", CORSERVICES_HERE));
        return;
    }
    m_config = getEventClientImpl().getEventConfig();
    if (!m_config.isAvailable()) {
        reportError(ErrorDetails(EventErrorHandler::kNoEventConfig,
                                 "Event configuration couldn't be retrieved. Cannot send events", CORSERVICES_HERE));
        return;
    }
    const EventClockOffset clock = EventClockOffset::readNow();
    bool canceled = false;
    bool anyPrepared = false;
    {
        ScopedCS hold(m_lock);
        // Read under the lock: a cancel from here on finds the prepared requests and puts them back itself.
        canceled = m_cancelled.load();
        if (!canceled) {
            for (const EventRequestPtr& request : getEventClientImpl().getRequests(m_sessionId)) {
                request->updateOfflinePlayerSessionId(m_sessionId);
                const String body = request->exportToHttpFormat(m_spaceId, m_config, clock);
                if (!body.isEmpty())
                    m_prepared.push_back({request, body});
            }
        }
        anyPrepared = !m_prepared.empty();
    }
    if (canceled) {
        endCanceled();
        return;
    }
    if (!anyPrepared) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    setStep(&JobQueueAndSendEvents::sendRequest, "JobQueueAndSendEvents::sendRequest");
    setToWaiting(kEventPostGapMilliseconds);
}

void JobQueueAndSendEvents::sendRequest()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "corservices::JobQueueAndSendEvents::sendRequest Sending an event request.");
    String body;
    bool canceled = false;
    {
        ScopedCS hold(m_lock);
        canceled = m_cancelled.load();
        if (!canceled) {
            m_current = m_prepared.front().request;
            body = m_prepared.front().body;
            m_prepared.erase(m_prepared.begin());
            m_currentPosted = false;
        }
    }
    if (canceled) {
        endCanceled();
        return;
    }
    HttpPost request(m_eventUrl, getRestHeaders(), body);
    if (!m_sessionKey.isEmpty() && m_config.isHmacEnabled() &&
        !signRequest(request, m_profileId, m_sessionId, m_sessionKey)) {
        const char* text = "Secret Key is empty but required.";
        log(LogLevel::Error, LogCategory::Event, text);
        requeueRequests(true);
        reportError(ErrorDetails(EventErrorHandler::kEventsNotSent, text, CORSERVICES_HERE));
        return;
    }
    bool canceledMeanwhile = false;
    {
        const AsyncResult<HttpResponse> post = JobCorservicesCall::sendRequest(
            request, HttpRetryHandler(eventPostRetryConfig(), true),
            HttpRequestConfig(LogCategory::Event, "corservices::JobQueueAndSendEvents::sendRequest", 2));
        // Both handles let go of their calls after the lock: a call's last handle takes the call's own lock.
        const AsyncResult<HttpResponse> previous = getAsyncResultRest();
        ScopedCS hold(m_lock);
        getAsyncResultRest() = post;
        m_currentPosted = true;
        canceledMeanwhile = m_cancelled.load();
    }
    if (canceledMeanwhile) {
        // The cancel put this request back already: the post must not deliver it a second time.
        getAsyncResultRest().cancel();
        endCanceled();
        return;
    }
    waitAsyncRest(&JobQueueAndSendEvents::reportOutcome, "JobQueueAndSendEvents::reportOutcome", request,
                  newObject<EventErrorHandler>(CORSERVICES_HERE));
}

void JobQueueAndSendEvents::reportOutcome()
{
    getEventClientImpl().pushNotification(EventNotification(EventNotificationType::EventsSent, 0));
    bool more = false;
    {
        ScopedCS hold(m_lock);
        m_current = EventRequestPtr();
        more = !m_prepared.empty();
    }
    if (!more) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    setStep(&JobQueueAndSendEvents::sendRequest, "JobQueueAndSendEvents::sendRequest");
    setToWaiting(kEventPostGapMilliseconds);
}

void JobQueueAndSendEvents::onError(const String&, const ErrorDetails& error)
{
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Event,
                    "corservices::JobQueueAndSendEvents::onError Send Events failed.");
    getEventClientImpl().pushNotification(EventNotification(EventNotificationType::EventsNotSent, error.m_code));
    requeueRequests(true);
}

void JobQueueAndSendEvents::onRestError(const String&, RestServerFault& fault)
{
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Event,
                    "corservices::JobQueueAndSendEvents::onRestError Send Events failed.");
    getEventClientImpl().pushNotification(
        EventNotification(EventNotificationType::EventsNotSent, fault.m_sdkErrorCode));
    requeueRequests(true);
}

// Every request of this send goes back, the current one too unless its post already succeeded: a request is sent
// twice rather than lost.
void JobQueueAndSendEvents::cancelStep()
{
    ScopedCS hold(m_lock);
    m_cancelled.store(true);
    const AsyncResult<HttpResponse>& post = getAsyncResultRest();
    const bool delivered = m_currentPosted && post.hasSucceeded() && post.getResult().isSuccessStatusCode();
    requeueRequests(!delivered);
}

void JobQueueAndSendEvents::requeueRequests(bool withCurrent)
{
    EventClientImpl& client = getEventClientImpl();
    ScopedCS hold(m_lock);
    // Put back last to first, so the waiting list keeps this send's order at its front.
    for (auto prepared = m_prepared.rbegin(); prepared != m_prepared.rend(); ++prepared)
        client.queueRequest(prepared->request);
    m_prepared.clear();
    if (withCurrent && m_current.isValid())
        client.queueRequest(m_current);
    m_current = EventRequestPtr();
}

}  // namespace corservices
