// Player start records.
#include "corservices/services/event/types/EventInfoPlayerStart.h"

#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

EventInfoPlayerStart::EventInfoPlayerStart()
    : EventInfoBase(EventType::PlayerStart, buildEventName(EventType::PlayerStart, String()), Json())
{
    stampTimestamp();
}

EventInfoBase* EventInfoPlayerStart::clone() const
{
    return newObject<EventInfoPlayerStart>(CORSERVICES_HERE, *this);
}

void EventInfoPlayerStart::renderTypeData(StringStream& stream) const
{
    stream << "\"typeData\":{\"abtesting\":{";
    for (std::uint64_t index = 0; index < m_populations.size(); ++index) {
        // Populations come from the server: escaped so that the key stays one JSON string.
        stream << (index == 0 ? "\"" : ",\"") << escapedEventText(m_populations[index].m_subject) << "."
               << escapedEventText(m_populations[index].m_name) << "\":{}";
    }
    stream << "}},";
}

}  // namespace corservices
