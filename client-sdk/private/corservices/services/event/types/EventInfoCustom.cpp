// EventInfoCustom records.
#include <corservices/services/event/EventInfoCustom.h>

#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Records an event that the host names itself, with optional custom data as text or as Json. The
// name is passed without its prefix: buildEventName makes the full event name for the base, and
// the constructor body then checks the name as it was given.
EventInfoCustom::EventInfoCustom(const String& name, const String& customData)
    : EventInfoBase(EventType::Custom, buildEventName(EventType::Custom, name), customData)
{
    checkEventPrefixAbsent(name, "custom.",
                           "The event prefix shouldn't be added to the name.  Only the config custom part.",
                           "name.findSubstringCase(EventInfoCustom_BF::s_EVENT_PREFIX) == String::npos");
}

EventInfoCustom::EventInfoCustom(const String& name, const Json& customData)
    : EventInfoBase(EventType::Custom, buildEventName(EventType::Custom, name), customData)
{
    // Tests the caller's name and not m_eventName, which has already been through buildEventName
    // and escaping.
    checkEventPrefixAbsent(name, "custom.",
                           "The event prefix shouldn't be added to the name.  Only the config custom part.",
                           "name.findSubstringCase(EventInfoCustom_BF::s_EVENT_PREFIX) == String::npos");
}

// Returns a new object made with newObject, which the proxy wraps in an EventInfoPtr.
EventInfoBase* EventInfoCustom::clone() const
{
    return newObject<EventInfoCustom>(CORSERVICES_HERE, *this);
}

}  // namespace corservices
