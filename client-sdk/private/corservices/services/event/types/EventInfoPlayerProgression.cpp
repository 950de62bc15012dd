// EventInfoPlayerProgression records.
#include <corservices/services/event/EventInfoPlayerProgression.h>

#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

EventInfoPlayerProgression::EventInfoPlayerProgression(const String& progressionType, const String& progressionValue,
                                                       const String& customData)
    : EventInfoBase(EventType::PlayerProgression, buildEventName(EventType::PlayerProgression, progressionType),
                    customData),
      m_progressionType(progressionType),
      m_progressionValue(escapedEventText(progressionValue))
{
    checkEventPrefixAbsent(
        progressionType, "player.progression.",
        "The event prefix shouldn't be added to the name.  Only the config custom part.",
        "progressionType.findSubstringCase(EventInfoPlayerProgression_BF::EVENT_PREFIX) == String::npos");
}

EventInfoPlayerProgression::EventInfoPlayerProgression(const String& progressionType, const String& progressionValue,
                                                       const Json& customData)
    : EventInfoBase(EventType::PlayerProgression, buildEventName(EventType::PlayerProgression, progressionType),
                    customData),
      m_progressionType(progressionType),
      m_progressionValue(escapedEventText(progressionValue))
{
    checkEventPrefixAbsent(
        progressionType, "player.progression.",
        "The event prefix shouldn't be added to the name.  Only the config custom part.",
        "progressionType.findSubstringCase(EventInfoPlayerProgression_BF::EVENT_PREFIX) == String::npos");
}

EventInfoBase* EventInfoPlayerProgression::clone() const
{
    return newObject<EventInfoPlayerProgression>(CORSERVICES_HERE, *this);
}

void EventInfoPlayerProgression::renderTypeData(StringStream& stream) const
{
    stream << "\"typeData\":{\"progressionValue\":\"" << m_progressionValue << "\"},";
}

}  // namespace corservices
