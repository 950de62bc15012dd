// Game start records.
#include "corservices/services/event/types/EventInfoGameStart.h"

#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Describes the running game at its start, with machine id, build version and game version. The
// three texts are escaped as they are stored, so rendering can place them between quotes
// unchanged.
EventInfoGameStart::EventInfoGameStart(const String& machineId, const String& buildVersion,
                                       const String& gameVersion, const Json& customData)
    : EventInfoBase(EventType::GameStart, buildEventName(EventType::GameStart, String()), customData),
      m_machineId(escapedEventText(machineId)),
      m_buildVersion(escapedEventText(buildVersion)),
      m_gameVersion(escapedEventText(gameVersion))
{
    // Takes the time at construction instead of at push. A further stampTimestamp call on this
    // record would fail the base's check that the timestamp is still zero.
    stampTimestamp();
}

EventInfoBase* EventInfoGameStart::clone() const
{
    return newObject<EventInfoGameStart>(CORSERVICES_HERE, *this);
}

void EventInfoGameStart::renderTypeData(StringStream& stream) const
{
    // The library version is a compile-time text and is written without escaping.
    stream << "\"typeData\":{\"machineId\":\"" << m_machineId << "\",\"buildVersion\":\"" << m_buildVersion
           << "\",\"gameVersion\":\"" << m_gameVersion << "\",\"csSdkVersion\":\"" << CORSERVICES_VERSION_TEXT
           << "\"},";
}

}  // namespace corservices
