// One batch of telemetry events on its way to the events service (live events cut from the queue, or events read
// back from a host's text), in its two text forms: the body of an events post, and the unsent-event record the
// host keeps for a later run and hands back. A record is a run of 8-byte tags ("CS", a tab, four capitals, and a
// tab before a value or a carriage return for the closing tags) with raw values between them.
#pragma once

#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/EventTimestamp.h"
#include "corservices/services/event/UnsentEvent.h"
#include "corservices/services/event/types/EventInfoBaseProxy.h"

#include <corservices/core/containers/Set.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class EventRequest;
using EventRequestPtr = SmartPtr<EventRequest>;

// A context as the events of one run name it: the game session id its run sent its events under, and the id the
// run's queue gave it. The events read back from a host's text carry the ids of earlier runs, which may be the same
// numbers as this run's.
struct RunContext {
    String m_gameSessionId;
    std::int32_t m_id;
};

class EventRequest : public RefCountedObject {
public:
    // Offline and filtered, as a request read back from unsent-event text.
    EventRequest();
    // Live events cut by the event queue, already filtered, each numbered with the process's next sequence id.
    EventRequest(const Vector<EventInfoPtr>& events, const String& gameSessionId, const String& playerSessionId);

    // Marks a request put back into the queue after a failed send.
    void setOffline() { m_isOffline = true; }
    // Events kept while no session existed (under the queue's offline player session id) go out under the first
    // real session of the same game session.
    void updateOfflinePlayerSessionId(const String& sessionId);

    // The body of an events post: {"events":[...],"gameSessionId":"G","playerSessionId":"P","spaceId":"S" } with
    // ', "offline":true' before the closing brace when offline; empty when no event passes the filter.
    String exportToHttpFormat(const String& spaceId, const EventConfigInfo& config,
                              const EventClockOffset& clock) const;
    // One unsent-event record of the events whose names are in `eventNames`; empty when none is.
    String exportToUnsentFormat(const Set<String>& eventNames) const;
    // Reads one record from `text` (of `length` bytes) at `position`, leaving `position` after its closing tag or
    // at the end of the text; null when the record held no usable event.
    static EventRequestPtr parseUnsentFormat(const char* text, std::uint64_t length, std::uint64_t& position,
                                             const EventConfigInfo& config);

    std::uint64_t getEventCount() const { return m_events.size() + m_unsentEvents.size(); }
    // About the bytes of its events as text (see EventInfoBaseProxy::getTextBytes).
    std::uint64_t getTextBytes() const;
    // Drops the oldest events (live ones first, as they are written first) until at most `events` events of at
    // most `bytes` are left; returns how many were dropped. The context starts among the dropped events, live or
    // read back, are appended to `droppedStarts`.
    std::uint64_t keepNewestEvents(std::uint64_t events, std::uint64_t bytes, Vector<RunContext>& droppedStarts);
    // Appends the context starts among its events, live or read back, all of its game session's run.
    void collectContextStarts(Vector<RunContext>& starts) const;
    // The contexts of `ended` ended without their starts: those of its game session lose their stops, live or read
    // back, and no other event of it carries their ids any more. Returns how many stops went.
    std::uint64_t endContexts(const Vector<RunContext>& ended);

    String m_gameSessionId;
    String m_playerSessionId;
    bool m_isOffline;
    bool m_isFiltered;
    struct SequencedEvent {
        std::int32_t m_sequenceId;
        EventInfoPtr m_event;
    };
    Vector<SequencedEvent> m_events;
    Vector<UnsentEvent> m_unsentEvents;
};

}  // namespace corservices
