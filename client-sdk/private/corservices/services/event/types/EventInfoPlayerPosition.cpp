// EventInfoPlayerPosition records.
#include <corservices/services/event/EventInfoPlayerPosition.h>

#include "corservices/services/event/EventConfigInfo.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Reports a player position that is carried entirely in the custom data; the constructors only
// choose the event type and name.
EventInfoPlayerPosition::EventInfoPlayerPosition(const String& customData)
    : EventInfoBase(EventType::PlayerPosition, buildEventName(EventType::PlayerPosition, String()), customData)
{
}

// Custom data that fails the check is dropped here, and the event is then written with an empty
// object.
EventInfoPlayerPosition::EventInfoPlayerPosition(const Json& customData)
    : EventInfoBase(EventType::PlayerPosition, buildEventName(EventType::PlayerPosition, String()), customData)
{
}

EventInfoBase* EventInfoPlayerPosition::clone() const
{
    return newObject<EventInfoPlayerPosition>(CORSERVICES_HERE, *this);
}

}  // namespace corservices
