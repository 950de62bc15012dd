// Context stop records.
#include <corservices/services/event/EventInfoContextStop.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Closes a context: the record names the same type and name as its start and reports how long the
// context lasted. It measures nothing itself; the id, the duration in milliseconds and the
// optional play-time duration are set from outside through EventInfoBaseProxy. The id must be in
// place before rendering.
EventInfoContextStop::EventInfoContextStop(const String& contextType, const String& contextName,
                                           const String& customData)
    : EventInfoBase(EventType::ContextStop, buildEventName(EventType::ContextStop, contextType), customData)
{
    setContext(contextType, contextName);
}

EventInfoContextStop::EventInfoContextStop(const String& contextType, const String& contextName,
                                           const Json& customData)
    : EventInfoBase(EventType::ContextStop, buildEventName(EventType::ContextStop, contextType), customData)
{
    setContext(contextType, contextName);
}

// Type and name are kept in the same form as in the start record, type as given and name escaped,
// because isMatchingContext compares them for equality.
void EventInfoContextStop::setContext(const String& contextType, const String& contextName)
{
    m_contextType = contextType;
    m_contextName = escapedEventText(contextName);
    checkEventPrefixAbsent(contextName, "context.stop.",
                           "The event prefix shouldn't be added to the name.  Only the config custom part.",
                           "contextName.findSubstringCase(EventInfoContextStop_BF::EVENT_PREFIX) == String::npos");
}

EventInfoBase* EventInfoContextStop::clone() const
{
    return newObject<EventInfoContextStop>(CORSERVICES_HERE, *this);
}

void EventInfoContextStop::renderTypeData(StringStream& stream) const
{
    // Zero is a valid id; a negative one means that none was assigned.
    CORSERVICES_CHECK(m_contextId >= 0, "We should have a contextId assign at this point.", "m_contextId >= 0");
    stream << "\"typeData\":{\"contextName\":\"" << m_contextName << "\",\"contextDuration\":" << m_durationMilliseconds
           << ",";
    // The play-time duration is left out when it is unknown. With 2500 ms, id 3 and no play time,
    // contextDuration 2500 is followed directly by contextId 3.
    if (m_durationPlayTimeSeconds != kNoPlayTime)
        stream << "\"contextDurationInPlaytime\":" << m_durationPlayTimeSeconds << ",";
    stream << "\"contextId\":" << m_contextId << "},";
}

}  // namespace corservices
