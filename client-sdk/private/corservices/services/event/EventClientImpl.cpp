// The event client's calls from the session's work, and its waiting requests.
#include "corservices/services/event/EventClientImpl.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"

#include <corservices/core/locks/ScopedCS.h>

namespace corservices {

EventClientImpl::EventClientImpl() : m_requestLock("requestQueueCriticalSection", LockLevels::Innermost) {}

void EventClientImpl::setEventsParms(const SessionConfig::EventsParms&) {}

// Events of earlier runs are sent before the ones of this run, record by record in the order the host kept them.
void EventClientImpl::queueUnsentEvents(const String& previousEventSessions)
{
    if (previousEventSessions.isEmpty())
        return;
    const EventConfigInfo config = getEventConfig();
    const char* text = previousEventSessions.getUtf8();
    const std::uint64_t length = previousEventSessions.getLength();
    Vector<EventRequestPtr> read;
    std::uint64_t position = 0;
    while (position < length) {
        const EventRequestPtr request = EventRequest::parseUnsentFormat(text, length, position, config);
        if (request.isValid())
            read.push_back(request);
    }
    ScopedCS hold(m_requestLock);
    m_requests.insert(m_requests.begin(), read.begin(), read.end());
}

void EventClientImpl::startEventSession(const Vector<PopulationInfo>&) {}

void EventClientImpl::createPlayerStart() {}

AsyncResult<void*> EventClientImpl::sendEvents()
{
    AsyncResultInternal<void*> result("EventClientImpl::sendEvents");
    result.setToComplete(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
    return result;
}

void EventClientImpl::startPeriodicSend() {}

void EventClientImpl::notifySuspendedAwake(std::uint64_t) {}

void EventClientImpl::resumePeriodicPushPlayTime() {}

void EventClientImpl::cancelPendingResults() {}

void EventClientImpl::setEventConfig(const EventConfigInfo& config)
{
    ScopedCS hold(m_requestLock);
    m_eventConfig = config;
}

EventConfigInfo EventClientImpl::getEventConfig() const
{
    ScopedCS hold(m_requestLock);
    return m_eventConfig;
}

void EventClientImpl::queueRequest(const EventRequestPtr& request)
{
    if (!request.isValid())
        return;
    request->setOffline();
    ScopedCS hold(m_requestLock);
    m_requests.insert(m_requests.begin(), request);
}

Vector<EventRequestPtr> EventClientImpl::getRequests()
{
    ScopedCS hold(m_requestLock);
    Vector<EventRequestPtr> requests;
    requests.swap(m_requests);
    return requests;
}

String EventClientImpl::popUnsentEventsText(const Set<String>& eventNames)
{
    String text;
    for (const EventRequestPtr& request : getRequests())
        text += request->exportToUnsentFormat(eventNames);
    return text;
}

}  // namespace corservices
