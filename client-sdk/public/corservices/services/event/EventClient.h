// The telemetry client of a facade: the host pushes events, asks whether an event would be taken, listens for the
// outcome of sends, and reports its play-time clock. Events are queued and sent on the period the space's events
// configuration sets, while the player's session runs.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/String.h>
#include <corservices/services/event/EventNotification.h>
#include <corservices/services/event/EventType.h>
#include <corservices/services/event/PushEventResult.h>

namespace corservices {

class EventClientImpl;
class EventInfoBase;
class FacadeInternal;

class CORSERVICES_API EventClient : public RootObject {
public:
    virtual ~EventClient();
    // The events not sent yet, as text for the host to keep and hand back in a later session (at session creation
    // or here): `previousSessions` is queued first, then one last send is tried. The result is the empty text when
    // everything went out, else every waiting event's record. The flag of the first form is not used.
    virtual AsyncResult<String> popUnsentEvents(const String& previousSessions, bool unused);
    virtual AsyncResult<String> popUnsentEvents(const String& previousSessions);
    // At the end of the game, on the caller's thread: the facade's event system stops for good (pushes are refused
    // from then on) and every waiting event, `previousSessions` included, is returned as text.
    String popUnsentEventsEndOfGame(const String& previousSessions) const;

    EventClient(const EventClient&) = delete;
    EventClient& operator=(const EventClient&) = delete;

    // A copy of the event is queued; the host's record stays its own. Any result but Success: it was not queued.
    PushEventResult::Enum pushEvent(const EventInfoBase& event);
    // Whether an event of this type (and custom part of its name, for the kinds that have one) would be queued.
    bool isEventPushable(EventType::Enum type, const String& customPart) const;
    ListenerHandler<EventNotification> createNotificationListener();
    // The game's play time in seconds; above 2147483647 it is ignored.
    void updatePlayTimeClock(unsigned int seconds);

    // The library's own.
    CORSERVICES_INTERNAL explicit EventClient(FacadeInternal& facade);
    CORSERVICES_INTERNAL EventClientImpl& getEventClientImpl() { return *m_impl; }
    CORSERVICES_INTERNAL const EventClientImpl& getEventClientImpl() const { return *m_impl; }

private:
    EventClientImpl* m_impl;
};

}  // namespace corservices
