// What every telemetry event record shares: its kind and full name, the caller's custom data, the time and play
// time it was pushed at, and the contexts open then. The host builds a record and pushes it; the event client keeps
// a copy (clone), which its queue stamps and later writes as one JSON object of an events post.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>
#include <corservices/services/event/EventType.h>

#include <cstdint>

namespace corservices {

class EventInfoBaseProxy;
class Json;
class StringStream;

class CORSERVICES_API EventInfoBase : public RefCountedObject {
public:
    EventInfoBase(const EventInfoBase& other) = default;
    ~EventInfoBase() override;

protected:
    CORSERVICES_INTERNAL EventInfoBase();
    // The name is stored JSON-escaped; text custom data is checked when the record is written.
    CORSERVICES_INTERNAL EventInfoBase(EventType::Enum type, const String& name, const String& customData);
    // Custom data that is not an object or array with at least one item is dropped with a warning.
    CORSERVICES_INTERNAL EventInfoBase(EventType::Enum type, const String& name, const Json& customData);

    // Nanoseconds since 1970 by the system clock; 0 until stamped.
    CORSERVICES_INTERNAL virtual std::uint64_t getTimeStamp() const;
    CORSERVICES_INTERNAL void stampTimestamp();
    CORSERVICES_INTERNAL void stampPlayTime(std::uint32_t absolute, std::uint32_t relative);

    std::uint64_t m_timestamp;
    std::uint32_t m_playTimeAbsolute;
    // kNoPlayTime: no play time stamped.
    std::uint32_t m_playTimeRelative;
    String m_customData;
    bool m_isCustomDataChecked;
    EventType::Enum m_eventType;
    String m_eventName;
    Vector<std::int32_t> m_contexts;

    static constexpr std::uint32_t kNoPlayTime = 0xFFFFFFFFu;

private:
    friend class EventInfoBaseProxy;

    virtual EventInfoBase* clone() const = 0;
    // "\"typeData\":{...}," or nothing.
    CORSERVICES_INTERNAL virtual void renderTypeData(StringStream& stream) const;
    CORSERVICES_INTERNAL void renderContent(StringStream& stream, std::int32_t sequenceId, bool isSynchronised,
                                            std::int64_t clockOffsetNanoseconds) const;

    friend CORSERVICES_API StringStream& operator<<(StringStream& stream, const EventInfoBase& event);
};

// The record's JSON as a log line shows it: sequence id -1 and the offline date placeholder.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const EventInfoBase& event);

}  // namespace corservices
