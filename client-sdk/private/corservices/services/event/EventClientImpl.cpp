// The event client's calls from the session's work, in this build without an event queue.
#include "corservices/services/event/EventClientImpl.h"

#include "corservices/core/tasks/AsyncResultInternal.h"

namespace corservices {

void EventClientImpl::setEventsParms(const SessionConfig::EventsParms&) {}

void EventClientImpl::queueUnsentEvents(const String&) {}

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

}  // namespace corservices
