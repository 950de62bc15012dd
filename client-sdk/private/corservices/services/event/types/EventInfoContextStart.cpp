// Context start records.
#include <corservices/services/event/EventInfoContextStart.h>

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Opens a context: the record keeps the context's type, name and start time, and measures how long
// the context has been open. The id is assigned from outside through EventInfoBaseProxy and has to
// be set before the record is rendered. Both constructors hand the name building to the base and
// share setContext for the rest.
EventInfoContextStart::EventInfoContextStart(const String& contextType, const String& contextName,
                                             const String& customData)
    : EventInfoBase(EventType::ContextStart, buildEventName(EventType::ContextStart, contextType), customData)
{
    setContext(contextType, contextName);
}

EventInfoContextStart::EventInfoContextStart(const String& contextType, const String& contextName,
                                             const Json& customData)
    : EventInfoBase(EventType::ContextStart, buildEventName(EventType::ContextStart, contextType), customData)
{
    setContext(contextType, contextName);
}

// The name is stored escaped, in the same way as in the stop record, so that isMatchingContext can
// compare the two directly. The prefix check looks at the raw name.
void EventInfoContextStart::setContext(const String& contextType, const String& contextName)
{
    m_contextType = contextType;
    m_contextName = escapedEventText(contextName);
    checkEventPrefixAbsent(contextName, "context.start.",
                           "The event prefix shouldn't be added to the name. Only the config custom part.",
                           "contextName.findSubstringCase(EventInfoContextStart_BF::EVENT_PREFIX) == String::npos");
}

EventInfoBase* EventInfoContextStart::clone() const
{
    EventInfoContextStart* copy = newObject<EventInfoContextStart>(CORSERVICES_HERE, *this);
    // The copy starts its own clock, so its duration counts from the moment of cloning and not
    // from when the source was built.
    copy->m_startMilliseconds = ClockSteady::getTimeMilli();
    return copy;
}

std::uint64_t EventInfoContextStart::getDuration() const
{
    const std::uint64_t now = ClockSteady::getTimeMilli();
    const std::uint64_t elapsed = now > m_startMilliseconds ? now - m_startMilliseconds : 0;
    // Both subtractions stop at zero instead of wrapping. Started at 1000, now 5000 and suspended
    // for 1500 gives 2500; suspended for 4500 gives 0.
    return elapsed > m_suspendedMilliseconds ? elapsed - m_suspendedMilliseconds : 0;
}

void EventInfoContextStart::renderTypeData(StringStream& stream) const
{
    CORSERVICES_CHECK(m_contextId >= 0, "We should have a contextId assign at this point.", "m_contextId >= 0");
    stream << "\"typeData\":{\"contextName\":\"" << m_contextName << "\",\"contextId\":" << m_contextId << "},";
}

}  // namespace corservices
