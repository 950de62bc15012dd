// The library's own access to the parts of event records that the host does not see: stamping, context ids and
// durations, and the JSON object of a record. The event queue and the request writer use it.
#pragma once

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/errors/SdkAssert.h"

#include <corservices/core/memory/SmartPtr.h>
#include <corservices/services/event/EventInfoBase.h>
#include <corservices/services/event/EventInfoContextStart.h>
#include <corservices/services/event/EventInfoContextStop.h>

#include <cstdint>

namespace corservices {

using EventInfoPtr = SmartPtr<EventInfoBase>;

class EventInfoBaseProxy {
public:
    static EventType::Enum getType(const EventInfoBase& event) { return event.m_eventType; }
    static const String& getName(const EventInfoBase& event) { return event.m_eventName; }
    static EventInfoPtr clone(const EventInfoBase& event) { return EventInfoPtr(event.clone()); }
    static std::uint64_t getTimeStamp(const EventInfoBase& event) { return event.getTimeStamp(); }
    static void stampTimestamp(EventInfoBase& event) { event.stampTimestamp(); }
    static void stampPlayTime(EventInfoBase& event, std::uint32_t absolute, std::uint32_t relative)
    {
        event.stampPlayTime(absolute, relative);
    }
    static std::uint32_t getPlayTimeAbsolute(const EventInfoBase& event) { return event.m_playTimeAbsolute; }
    static void renderContent(StringStream& stream, const EventInfoBase& event, std::int32_t sequenceId,
                              bool isSynchronised, std::int64_t clockOffsetNanoseconds)
    {
        event.renderContent(stream, sequenceId, isSynchronised, clockOffsetNanoseconds);
    }
    static void addContextId(EventInfoBase& event, std::int32_t id) { event.m_contexts.push_back(id); }
    static void removeContextId(EventInfoBase& event, std::int32_t id) { std::erase(event.m_contexts, id); }
    // About the bytes of the event's JSON: its name and custom data, which the host makes as large as it likes,
    // and a frame for the fields every event writes (dates, play time, sequence, contexts, type data).
    static std::uint64_t getTextBytes(const EventInfoBase& event)
    {
        constexpr std::uint64_t kFrameBytes = 256;
        return kFrameBytes + event.m_eventName.getLength() + event.m_customData.getLength();
    }

    static std::int32_t getContextId(const EventInfoBase& event)
    {
        if (event.m_eventType == EventType::ContextStart)
            return static_cast<const EventInfoContextStart&>(event).m_contextId;
        if (event.m_eventType == EventType::ContextStop)
            return static_cast<const EventInfoContextStop&>(event).m_contextId;
        CORSERVICES_CHECK(false, "unexpected behaviour", "false");
        return -1;
    }
    static void setContextId(EventInfoBase& event, std::int32_t id)
    {
        if (event.m_eventType == EventType::ContextStart)
            static_cast<EventInfoContextStart&>(event).m_contextId = id;
        else if (event.m_eventType == EventType::ContextStop)
            static_cast<EventInfoContextStop&>(event).m_contextId = id;
        else
            CORSERVICES_CHECK(false, "unexpected behaviour", "false");
    }
    // A context start or stop (type 8 or 9) with both its type and its name.
    static bool isValidContext(const EventInfoBase& event)
    {
        if (event.m_eventType == EventType::ContextStart) {
            const auto& start = static_cast<const EventInfoContextStart&>(event);
            return !start.m_contextType.isEmpty() && !start.m_contextName.isEmpty();
        }
        const auto& stop = static_cast<const EventInfoContextStop&>(event);
        return !stop.m_contextType.isEmpty() && !stop.m_contextName.isEmpty();
    }
    // A context stop that closed the context of `id`.
    static bool isStopOf(const EventInfoBase& event, std::int32_t id)
    {
        return event.m_eventType == EventType::ContextStop &&
               static_cast<const EventInfoContextStop&>(event).m_contextId == id;
    }
    static bool isMatchingContext(const EventInfoBase& start, const EventInfoBase& stop)
    {
        const auto& open = static_cast<const EventInfoContextStart&>(start);
        const auto& close = static_cast<const EventInfoContextStop&>(stop);
        return open.m_contextName == close.m_contextName && open.m_contextType == close.m_contextType;
    }
    static std::uint64_t getContextDuration(const EventInfoBase& start)
    {
        return static_cast<const EventInfoContextStart&>(start).getDuration();
    }
    static void notifySuspendedAwake(EventInfoBase& start, std::uint64_t nanoseconds)
    {
        static_cast<EventInfoContextStart&>(start).notifySuspendedAwake(ClockSteady::getMilliFromNano(nanoseconds));
    }
    static void setContextDuration(EventInfoBase& stop, std::uint64_t milliseconds)
    {
        static_cast<EventInfoContextStop&>(stop).m_durationMilliseconds = milliseconds;
    }
    static void setContextDurationPlayTime(EventInfoBase& stop, std::uint32_t seconds)
    {
        static_cast<EventInfoContextStop&>(stop).m_durationPlayTimeSeconds = seconds;
    }
};

}  // namespace corservices
