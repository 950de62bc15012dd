// EventInfoPlayerNewsImpression records.
#include <corservices/services/event/EventInfoPlayerNewsImpression.h>

#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Reports that a news item was displayed: its id, its placement and a duration. The texts are
// escaped when stored and the duration is kept as passed, so rendering only has to join the values
// together.
EventInfoPlayerNewsImpression::EventInfoPlayerNewsImpression(const String& newsId, const String& placement,
                                                             std::uint32_t duration, const String& customData)
    : EventInfoBase(EventType::PlayerNewsImpression, buildEventName(EventType::PlayerNewsImpression, String()),
                    customData),
      m_newsId(escapedEventText(newsId)),
      m_placement(escapedEventText(placement)),
      m_duration(duration)
{
}

// Differs from the String overload in the custom data alone, which the base validates at once and
// stores as unformatted JSON text.
EventInfoPlayerNewsImpression::EventInfoPlayerNewsImpression(const String& newsId, const String& placement,
                                                             std::uint32_t duration, const Json& customData)
    : EventInfoBase(EventType::PlayerNewsImpression, buildEventName(EventType::PlayerNewsImpression, String()),
                    customData),
      m_newsId(escapedEventText(newsId)),
      m_placement(escapedEventText(placement)),
      m_duration(duration)
{
}

EventInfoBase* EventInfoPlayerNewsImpression::clone() const
{
    return newObject<EventInfoPlayerNewsImpression>(CORSERVICES_HERE, *this);
}

void EventInfoPlayerNewsImpression::renderTypeData(StringStream& stream) const
{
    // The duration is a bare number without quotes, passed on without any unit conversion. Its
    // signed 32-bit form keeps values up to 2147483647, the same bound the base checks for play
    // times.
    stream << "\"typeData\":{\"newsId\":\"" << m_newsId << "\",\"placement\":\"" << m_placement
           << "\",\"duration\":" << static_cast<std::int32_t>(m_duration) << "},";
}

}  // namespace corservices
