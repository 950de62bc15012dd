// EventInfoService records.
#include <corservices/services/event/EventInfoService.h>

#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

EventInfoService::EventInfoService(const String& name, const String& customData)
    : EventInfoBase(EventType::Service, buildEventName(EventType::Service, name), customData)
{
    checkEventPrefixAbsent(name, "service.",
                           "The \"service\" event prefix shouldn't be added to the name. Only the service event type.",
                           "name.findSubstringCase(EventInfoService_BF::s_EVENT_PREFIX) == String::npos");
}

EventInfoService::EventInfoService(const String& name, const Json& customData)
    : EventInfoBase(EventType::Service, buildEventName(EventType::Service, name), customData)
{
    checkEventPrefixAbsent(name, "service.",
                           "The \"service\" event prefix shouldn't be added to the name. Only the service event type.",
                           "name.findSubstringCase(EventInfoService_BF::s_EVENT_PREFIX) == String::npos");
}

EventInfoBase* EventInfoService::clone() const
{
    return newObject<EventInfoService>(CORSERVICES_HERE, *this);
}

}  // namespace corservices
