// Suspended-mode start records.
#include "corservices/services/event/types/EventInfoGameSuspendedStart.h"

#include "corservices/services/event/EventConfigInfo.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Marks the beginning of a suspension after the fact: the record is given the suspension's length
// and getTimeStamp subtracts that from the stamped time.
EventInfoGameSuspendedStart::EventInfoGameSuspendedStart(std::uint64_t suspendedNanoseconds)
    : EventInfoBase(EventType::GameSuspendedModeStart, buildEventName(EventType::GameSuspendedModeStart, String()),
                    Json()),
      m_suspendedNanoseconds(suspendedNanoseconds)
{
}

EventInfoBase* EventInfoGameSuspendedStart::clone() const
{
    return newObject<EventInfoGameSuspendedStart>(CORSERVICES_HERE, *this);
}

std::uint64_t EventInfoGameSuspendedStart::getTimeStamp() const
{
    // Stamped at 9000 after 2000 suspended gives 7000. The values are unsigned, so the stamp must
    // be at least as large as the length.
    return m_timestamp - m_suspendedNanoseconds;
}

}  // namespace corservices
