// EventInfoPlayerAchievement records.
#include <corservices/services/event/EventInfoPlayerAchievement.h>

#include "corservices/services/event/EventConfigInfo.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Reports an achievement by its numeric id, with custom data as text or Json. The base builds the
// common part of the event and calls renderTypeData for the id.
EventInfoPlayerAchievement::EventInfoPlayerAchievement(std::uint32_t achievementId, const String& customData)
    : EventInfoBase(EventType::PlayerAchievement, buildEventName(EventType::PlayerAchievement, String()), customData),
      m_achievementId(achievementId)
{
}

// Json custom data is checked during construction, while text given to the other constructor is
// checked at rendering.
EventInfoPlayerAchievement::EventInfoPlayerAchievement(std::uint32_t achievementId, const Json& customData)
    : EventInfoBase(EventType::PlayerAchievement, buildEventName(EventType::PlayerAchievement, String()), customData),
      m_achievementId(achievementId)
{
}

EventInfoBase* EventInfoPlayerAchievement::clone() const
{
    return newObject<EventInfoPlayerAchievement>(CORSERVICES_HERE, *this);
}

void EventInfoPlayerAchievement::renderTypeData(StringStream& stream) const
{
    // The id is written as a signed 32-bit number, so it keeps its value up to 2147483647. Id 42
    // gives achievementId 42.
    stream << "\"typeData\":{\"achievementId\":" << static_cast<std::int32_t>(m_achievementId) << "},";
}

}  // namespace corservices
