// The events configuration a space publishes (which event names the service accepts, how often events are sent
// and the play time is pushed, whether event posts are signed), and the name an event kind goes by on the wire.
#pragma once

#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Set.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>
#include <corservices/services/event/EventType.h>

#include <cstdint>

namespace corservices {

class EventConfigInfo : public RefCountedObject {
public:
    EventConfigInfo();
    EventConfigInfo(const EventConfigInfo& other);
    // Settings only: the reference count stays the target's.
    EventConfigInfo& operator=(const EventConfigInfo& other);

    // Reads the "configs/events" document; false (and the configuration unchanged) when it lacks "publicConfig"
    // or "types", or "types" names no event.
    bool parseJson(const Json& document);
    // A configuration names at least one event; before one arrives every event passes the filter.
    bool isAvailable() const { return !m_types.empty(); }
    bool isEventAllowed(const String& eventName) const;
    std::uint32_t getSendPeriodMs() const { return m_sendPeriodSeconds * 1000u; }
    bool isHmacEnabled() const { return m_hmacEnabled; }
    const Optional<std::int32_t>& getPlaytimeEventPeriodSeconds() const { return m_playtimeEventPeriodSeconds; }

    std::uint32_t m_sendPeriodSeconds;
    Set<String> m_types;
    Optional<std::int32_t> m_playtimeEventPeriodSeconds;
    bool m_hmacEnabled;
};

// "player.start", "context.start.<name>", ...; an unknown kind (7, or outside 0 to 20) is reported and named by
// the empty text.
String buildEventName(EventType::Enum type, const String& name);

}  // namespace corservices
