// The event client's exported operations: each hands the call to the implementation.
#include <corservices/services/event/EventClient.h>

#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/services/event/EventClientImpl.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

template class NotificationSource<EventNotification>;

EventClient::EventClient(FacadeInternal& facade) : m_impl(newObject<EventClientImpl>(CORSERVICES_HERE, facade)) {}

EventClient::~EventClient()
{
    deleteObject(m_impl, CORSERVICES_HERE);
}

AsyncResult<String> EventClient::popUnsentEvents(const String& previousSessions, bool)
{
    return popUnsentEvents(previousSessions);
}

AsyncResult<String> EventClient::popUnsentEvents(const String& previousSessions)
{
    return m_impl->popUnsentEvents(previousSessions);
}

String EventClient::popUnsentEventsEndOfGame(const String& previousSessions) const
{
    return m_impl->popUnsentEventsEndOfGame(previousSessions);
}

PushEventResult::Enum EventClient::pushEvent(const EventInfoBase& event)
{
    return m_impl->pushEvent(event);
}

bool EventClient::isEventPushable(EventType::Enum type, const String& customPart) const
{
    return m_impl->isEventPushable(type, buildEventName(type, customPart));
}

ListenerHandler<EventNotification> EventClient::createNotificationListener()
{
    return m_impl->createNotificationListener();
}

void EventClient::updatePlayTimeClock(unsigned int seconds)
{
    m_impl->updatePlayTimeClock(seconds);
}

}  // namespace corservices
