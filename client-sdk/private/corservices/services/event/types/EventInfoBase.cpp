// The shared part of event records: custom-data check, stamping and the JSON object of one event.
#include <corservices/services/event/EventInfoBase.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/event/EventTimestamp.h"
#include "corservices/services/event/types/EventRecordText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

// Holds the fields that the event records share and writes one record as a JSON object. A record
// is built with its type, name and custom data, then stamped with a time and optionally play time,
// and only then rendered, because renderContent checks that a timestamp exists. Derived records
// add their own part through the virtual renderTypeData, which is called in the middle of the
// object.
constexpr std::uint32_t kLargestJsonPlayTime = 2147483647u;

}  // namespace

EventInfoBase::EventInfoBase()
    : m_timestamp(0),
      m_playTimeAbsolute(0),
      m_playTimeRelative(kNoPlayTime),
      m_isCustomDataChecked(false),
      m_eventType(EventType::Undefined)
{
}

EventInfoBase::EventInfoBase(EventType::Enum type, const String& name, const String& customData)
    : m_timestamp(0),
      m_playTimeAbsolute(0),
      m_playTimeRelative(kNoPlayTime),
      m_customData(customData),
      m_isCustomDataChecked(false),
      m_eventType(type),
      m_eventName(escapedEventText(name))
{
}

// Json custom data is judged here, once: invalid data becomes an empty string, and the flag spares
// renderContent a second check. The String constructor defers that check to rendering.
EventInfoBase::EventInfoBase(EventType::Enum type, const String& name, const Json& customData)
    : m_timestamp(0),
      m_playTimeAbsolute(0),
      m_playTimeRelative(kNoPlayTime),
      m_customData(isValidCustomData(customData) ? customData.renderContent(Json::Unformatted) : String()),
      m_isCustomDataChecked(true),
      m_eventType(type),
      m_eventName(escapedEventText(name))
{
}

EventInfoBase::~EventInfoBase() = default;

std::uint64_t EventInfoBase::getTimeStamp() const
{
    return m_timestamp;
}

void EventInfoBase::stampTimestamp()
{
    // Zero means not yet stamped, so a record that stamps itself in its constructor must not be
    // stamped again at push time.
    CORSERVICES_CHECK(m_timestamp == 0, "The timestamp should be done once at push time.", "m_timestamp == 0");
    m_timestamp = readEventClockNanoseconds();
}

void EventInfoBase::stampPlayTime(std::uint32_t absolute, std::uint32_t relative)
{
    m_playTimeAbsolute = absolute;
    m_playTimeRelative = relative;
}

void EventInfoBase::renderTypeData(StringStream&) const {}

void EventInfoBase::renderContent(StringStream& stream, std::int32_t sequenceId, bool isSynchronised,
                                  std::int64_t clockOffsetNanoseconds) const
{
    CORSERVICES_CHECK(getTimeStamp() > 0, "The event timestamp should be assign at this point.", "getTimeStamp() > 0");
    stream << "{\"createdDate\":\"";
    // A negative offset works although it is cast to unsigned, since the addition wraps: 1000 with
    // an offset of -200 gives 800. Without synchronisation a fixed text takes the place of the
    // date.
    if (isSynchronised)
        stream << formatEventTimestamp(m_timestamp + static_cast<std::uint64_t>(clockOffsetNanoseconds));
    else
        stream << "OFFLINE_TIMESTAMP_PLACEHOLDER";
    stream << "\",";
    if (m_playTimeRelative != kNoPlayTime) {
        // The comparison is strict, so 2147483646 is the largest play time that passes.
        CORSERVICES_CHECK(m_playTimeAbsolute < kLargestJsonPlayTime && m_playTimeRelative < kLargestJsonPlayTime,
                          "The playtime total shouldn't be more than 70 year (in seconds) since json doesn't support "
                          "uint32 values.",
                          "m_playTimeAbsolute < INT32_MAX && m_playTimeRelative < INT32_MAX");
        stream << "\"absolutePlaytime\":" << m_playTimeAbsolute << ",\"relativePlaytime\":" << m_playTimeRelative
               << ",";
    }
    stream << "\"seqId\":" << sequenceId << ",";
    // The custom data goes into the object verbatim, so text that is not valid would break the
    // whole event; empty or invalid data is written as an empty object.
    if (!m_customData.isEmpty() && (m_isCustomDataChecked || isValidCustomData(Json(m_customData))))
        stream << "\"obj\":" << m_customData << ",";
    else
        stream << "\"obj\": {},";
    // An override must end its text with a comma, because the contexts field follows directly.
    renderTypeData(stream);
    stream << "\"contexts\":[";
    for (std::uint64_t index = 0; index < m_contexts.size(); ++index)
        stream << (index == 0 ? "" : ",") << m_contexts[index];
    stream << "],\"type\":\"" << m_eventName << "\"}";
}

StringStream& operator<<(StringStream& stream, const EventInfoBase& event)
{
    event.renderContent(stream, -1, false, 0);
    return stream;
}

}  // namespace corservices
