// Play-time records.
#include <corservices/services/event/EventInfoPlayerPlayTime.h>

#include "corservices/services/event/EventConfigInfo.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Sends the player's play time as an event of its own, absolute and relative, in seconds. It takes
// no custom data, so the base writes an empty object for it.
EventInfoPlayerPlayTime::EventInfoPlayerPlayTime(std::int32_t playTimeAbsolute, std::int32_t playTimeRelative)
    : EventInfoBase(EventType::PlayerPlayTime, buildEventName(EventType::PlayerPlayTime, String()), String()),
      m_playTimeAbsoluteSeconds(playTimeAbsolute),
      m_playTimeRelativeSeconds(playTimeRelative)
{
}

EventInfoBase* EventInfoPlayerPlayTime::clone() const
{
    return newObject<EventInfoPlayerPlayTime>(CORSERVICES_HERE, *this);
}

void EventInfoPlayerPlayTime::renderTypeData(StringStream& stream) const
{
    // These values come from the constructor and are separate from those set by stampPlayTime,
    // which the base writes under other keys.
    stream << "\"typeData\":{\"playtimeAbsolute\":" << m_playTimeAbsoluteSeconds
           << ",\"playtimeRelative\":" << m_playTimeRelativeSeconds << "},";
}

}  // namespace corservices
