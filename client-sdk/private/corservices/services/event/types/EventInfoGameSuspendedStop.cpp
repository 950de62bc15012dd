// Suspended-mode stop records.
#include "corservices/services/event/types/EventInfoGameSuspendedStop.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/services/event/EventConfigInfo.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Marks the end of a suspension and reports its length, which is stored in nanoseconds and
// converted to whole seconds only when the record is rendered.
EventInfoGameSuspendedStop::EventInfoGameSuspendedStop(std::uint64_t suspendedNanoseconds)
    : EventInfoBase(EventType::GameSuspendedModeStop, buildEventName(EventType::GameSuspendedModeStop, String()),
                    Json()),
      m_suspendedNanoseconds(suspendedNanoseconds)
{
}

EventInfoBase* EventInfoGameSuspendedStop::clone() const
{
    return newObject<EventInfoGameSuspendedStop>(CORSERVICES_HERE, *this);
}

void EventInfoGameSuspendedStop::renderTypeData(StringStream& stream) const
{
    // The division drops the remainder: 2999 milliseconds become 2 seconds, and a suspension
    // shorter than one second is reported as 0.
    const std::uint64_t seconds = ClockSteady::getMilliFromNano(m_suspendedNanoseconds) / 1000u;
    // The closing comma is needed because the base writes the contexts next.
    stream << "\"typeData\":{\"suspendedDurationSeconds\":" << static_cast<std::int32_t>(seconds) << "},";
}

}  // namespace corservices
