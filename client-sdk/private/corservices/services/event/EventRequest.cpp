// The text forms of an event request.
#include "corservices/services/event/EventRequest.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/json/JsonInteger.h"
#include "corservices/core/log/LogStatement.h"

#include "corservices/services/event/EventGameInstance.h"

#include <corservices/core/encoding/EscapeSequence.h>
#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/Guid.h>
#include <corservices/core/types/StringStream.h>

#include <algorithm>
#include <cstring>

namespace corservices {

namespace {

constexpr std::uint64_t kUnsentTagLength = 8;
constexpr const char kUnsentGameSessionTag[] = "CS\tGSID\t";
constexpr const char kUnsentPlayerSessionTag[] = "CS\tPSID\t";
constexpr const char kUnsentEventNameTag[] = "CS\tETAG\t";
constexpr const char kUnsentJsonTag[] = "CS\tJSON\t";
constexpr const char kUnsentTimestampTag[] = "CS\tTMSP\t";
constexpr const char kUnsentValueEndTag[] = "CS\tDLIM\r";
constexpr const char kUnsentRecordEndTag[] = "CS\tREND\r";
constexpr const char kOfflineTimestampPlaceholder[] = "OFFLINE_TIMESTAMP_PLACEHOLDER";
// Nanoseconds since 1970 fit in 20 decimal digits.
constexpr std::uint64_t kLongestUnsentTimestamp = 20;

bool isUnsentTagAt(const char* text, std::uint64_t length, std::uint64_t position, const char* tag)
{
    return position <= length && length - position >= kUnsentTagLength &&
           std::memcmp(text + position, tag, kUnsentTagLength) == 0;
}

// The value from `position` up to the next value end (or the end of the text); `position` moves past the value
// and its end, so bytes inside a value are never taken for tags.
String readUnsentField(const char* text, std::uint64_t length, std::uint64_t& position)
{
    std::uint64_t end = position;
    while (end < length && !isUnsentTagAt(text, length, end, kUnsentValueEndTag))
        ++end;
    const String value(text + position, end - position);
    position = end < length ? end + kUnsentTagLength : length;
    return value;
}

void appendUnsentPart(String& record, const char* tag, const String& value)
{
    record.appendText(tag, kUnsentTagLength);
    record += value;
    record.appendText(kUnsentValueEndTag, kUnsentTagLength);
}

// A value holding the value end would cut itself short when read back.
bool isWritableUnsentValue(const String& value)
{
    return value.findSubstringCase(kUnsentValueEndTag) == String::npos;
}

bool isDecimalTimestamp(const String& text)
{
    if (text.getLength() > kLongestUnsentTimestamp)
        return false;
    for (const char* digit = text.getUtf8(); *digit; ++digit) {
        if (*digit < '0' || *digit > '9')
            return false;
    }
    return true;
}

// What a host hands back is outside data: an event is kept only with a name, a JSON object and a decimal time.
bool isUsableUnsentEvent(const UnsentEvent& event, const Json& json)
{
    return !event.m_name.isEmpty() && json.isValid() && json.isTypeObject() &&
           isDecimalTimestamp(event.m_timestampText);
}

bool startsWith(const String& text, const String& prefix)
{
    return std::strncmp(text.getUtf8(), prefix.getUtf8(), prefix.getLength()) == 0;
}

// The event names of a context start and stop without their context type ("context.start.", "context.stop.").
struct ContextTypePrefixes {
    String start = buildEventName(EventType::ContextStart, String());
    String stop = buildEventName(EventType::ContextStop, String());
};

// What the JSON of a read-back event says of contexts, as the service reads it: its type, the id a start or stop
// names, and the contexts it was pushed in.
void readUnsentContexts(const Json& json, const ContextTypePrefixes& prefixes, UnsentEvent& event)
{
    const String type = json["type"].getValueString();
    const bool isStart = startsWith(type, prefixes.start);
    std::int32_t id = -1;
    if ((isStart || startsWith(type, prefixes.stop)) && readJsonInteger(json["typeData"]["contextId"], id)) {
        event.m_contextRole = isStart ? UnsentEvent::ContextRole::Start : UnsentEvent::ContextRole::Stop;
        event.m_contextId = id;
    }
    for (const Json& context : json["contexts"].getValueArray()) {
        if (readJsonInteger(context, id))
            event.m_contexts.push_back(id);
    }
}

bool isAmong(const Vector<std::int32_t>& ids, std::int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Takes the ids of `ended` off a read-back event's contexts, in the JSON it is sent and kept as too.
void removeUnsentContexts(UnsentEvent& event, const Vector<std::int32_t>& ended)
{
    const std::size_t before = event.m_contexts.size();
    std::erase_if(event.m_contexts, [&ended](std::int32_t id) { return isAmong(ended, id); });
    if (event.m_contexts.size() == before)
        return;
    JsonWriter json(event.m_json);
    json["contexts"] = event.m_contexts;
    event.m_json = json.renderContent(JsonWriter::Unformatted);
}

String renderedEvent(const EventRequest::SequencedEvent& event, const EventClockOffset& clock)
{
    StringStream json;
    EventInfoBaseProxy::renderContent(json, *event.m_event, event.m_sequenceId, clock.m_isSynchronised,
                                      clock.m_offsetNanoseconds);
    return json.getContent();
}

String escapedJsonText(const String& text)
{
    return String(EscapeSequence::addEscapeCharacters(text.getUtf8()));
}

// An event read back from unsent-event text, as its record held it: three tagged values.
std::uint64_t textBytesOf(const UnsentEvent& event)
{
    constexpr std::uint64_t kTagBytes = 6 * kUnsentTagLength;
    return kTagBytes + event.m_name.getLength() + event.m_json.getLength() + event.m_timestampText.getLength();
}

std::uint64_t textBytesOf(const EventRequest::SequencedEvent& event)
{
    return EventInfoBaseProxy::getTextBytes(*event.m_event);
}

// A context start among a request's events, as its run (the request's game session) names it.
void collectContextStart(const String& gameSessionId, const EventRequest::SequencedEvent& event,
                         Vector<RunContext>& starts)
{
    if (EventInfoBaseProxy::getType(*event.m_event) == EventType::ContextStart)
        starts.push_back({gameSessionId, EventInfoBaseProxy::getContextId(*event.m_event)});
}

void collectContextStart(const String& gameSessionId, const UnsentEvent& event, Vector<RunContext>& starts)
{
    if (event.m_contextRole == UnsentEvent::ContextRole::Start)
        starts.push_back({gameSessionId, event.m_contextId});
}

}  // namespace

EventRequest::EventRequest() : m_isOffline(true), m_isFiltered(true)
{
    m_unsentEvents.reserve(64);
}

EventRequest::EventRequest(const Vector<EventInfoPtr>& events, const String& gameSessionId,
                           const String& playerSessionId)
    : m_gameSessionId(gameSessionId), m_playerSessionId(playerSessionId), m_isOffline(false), m_isFiltered(true)
{
    EventGameInstance& game = InstancesManager::getInstance()->getEventGameInstance();
    m_events.reserve(events.size());
    for (const EventInfoPtr& event : events)
        m_events.push_back({static_cast<std::int32_t>(game.getNextSequenceId()), event});
}

void EventRequest::updateOfflinePlayerSessionId(const String& sessionId)
{
    if (!Guid::isValid(sessionId, false)) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event,
                        "Trying to update an offline playerSessionId while being offline is not possible.");
        return;
    }
    if (!m_isOffline || Guid::isValid(m_playerSessionId, false))
        return;
    const String gameSessionId =
        InstancesManager::getInstance()->getEventGameInstance().getGameSessionId(sessionId);
    if (m_gameSessionId == gameSessionId)
        m_playerSessionId = sessionId;
}

String EventRequest::exportToHttpFormat(const String& spaceId, const EventConfigInfo& config,
                                        const EventClockOffset& clock) const
{
    if (m_events.empty() && m_unsentEvents.empty()) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event, "No events to send to the service.");
        return String();
    }
    CORSERVICES_CHECK(m_isFiltered || config.isAvailable(),
                      "Event requests shall not be exported to http format without being filtered",
                      "m_isFiltered || eventConfig.isAvailable()");
    String events;
    for (const SequencedEvent& event : m_events) {
        if (!m_isFiltered && !config.isEventAllowed(EventInfoBaseProxy::getName(*event.m_event)))
            continue;
        if (!events.isEmpty())
            events += ",";
        events += renderedEvent(event, clock);
    }
    for (const UnsentEvent& event : m_unsentEvents) {
        if (!m_isFiltered && !config.isEventAllowed(event.m_name))
            continue;
        if (!events.isEmpty())
            events += ",";
        if (event.m_timestampText.isEmpty()) {
            events += event.m_json;
            continue;
        }
        const std::uint64_t kept = String::convertToUInt64(event.m_timestampText);
        const String createdDate =
            formatEventTimestamp(kept + static_cast<std::uint64_t>(clock.m_offsetNanoseconds));
        events += event.m_json.replace(kOfflineTimestampPlaceholder, createdDate);
    }
    if (events.isEmpty()) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event, "After filtering, no events to send to the service.");
        return String();
    }
    String body("{\"events\":[");
    body += events;
    body += "],\"gameSessionId\":\"";
    body += escapedJsonText(m_gameSessionId);
    body += "\",\"playerSessionId\":\"";
    body += escapedJsonText(m_playerSessionId);
    body += "\",\"spaceId\":\"";
    body += escapedJsonText(spaceId);
    body += m_isOffline ? "\" , \"offline\":true}" : "\" }";
    return body;
}

String EventRequest::exportToUnsentFormat(const Set<String>& eventNames) const
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event,
                    "Preparing " << m_events.size() << " events to be popped to EventRequest format.");
    if (m_events.empty() && m_unsentEvents.empty())
        return String();
    if (!isWritableUnsentValue(m_gameSessionId) || !isWritableUnsentValue(m_playerSessionId)) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Event,
                        "Unsent events not kept: a session id holds the value delimiter. Events dropped: "
                            << m_unsentEvents.size());
        return String();
    }
    String record;
    appendUnsentPart(record, kUnsentGameSessionTag, m_gameSessionId);
    appendUnsentPart(record, kUnsentPlayerSessionTag, m_playerSessionId);
    const EventClockOffset clock = EventClockOffset::readNow();
    std::uint64_t written = 0;
    std::uint64_t notKept = 0;
    for (const SequencedEvent& event : m_events) {
        const String& name = EventInfoBaseProxy::getName(*event.m_event);
        if (eventNames.count(name) == 0) {
            ++notKept;
            continue;
        }
        const String json = renderedEvent(event, clock);
        if (!isWritableUnsentValue(name) || !isWritableUnsentValue(json)) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Event,
                            "Unsent event not kept: its name or JSON holds the value delimiter.");
            continue;
        }
        appendUnsentPart(record, kUnsentEventNameTag, name);
        appendUnsentPart(record, kUnsentJsonTag, json);
        appendUnsentPart(record, kUnsentTimestampTag,
                         String::formatText("%llu", static_cast<unsigned long long>(
                                                        EventInfoBaseProxy::getTimeStamp(*event.m_event))));
        ++written;
    }
    for (const UnsentEvent& event : m_unsentEvents) {
        if (eventNames.count(event.m_name) == 0) {
            ++notKept;
            continue;
        }
        if (!isWritableUnsentValue(event.m_name) || !isWritableUnsentValue(event.m_json)) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Event,
                            "Unsent event not kept: its name or JSON holds the value delimiter.");
            continue;
        }
        appendUnsentPart(record, kUnsentEventNameTag, event.m_name);
        appendUnsentPart(record, kUnsentJsonTag, event.m_json);
        if (!event.m_timestampText.isEmpty())
            appendUnsentPart(record, kUnsentTimestampTag, event.m_timestampText);
        ++written;
    }
    record.appendText(kUnsentRecordEndTag, kUnsentTagLength);
    if (notKept != 0) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event,
                        "Unsent events dropped: their kinds are not among those the game keeps: " << notKept);
    }
    return written != 0 ? record : String();
}

EventRequestPtr EventRequest::parseUnsentFormat(const char* text, std::uint64_t length, std::uint64_t& position,
                                                const EventConfigInfo& config)
{
    CORSERVICES_CHECK(length > 0, "Unintended", "unsentFormatSize > 0ull");
    EventRequestPtr request(newObject<EventRequest>(CORSERVICES_HERE));
    const ContextTypePrefixes prefixes;
    UnsentEvent current;
    std::uint64_t refused = 0;
    while (position < length) {
        if (isUnsentTagAt(text, length, position, kUnsentRecordEndTag)) {
            position += kUnsentTagLength;
            break;
        }
        if (isUnsentTagAt(text, length, position, kUnsentGameSessionTag)) {
            position += kUnsentTagLength;
            request->m_gameSessionId = readUnsentField(text, length, position);
        } else if (isUnsentTagAt(text, length, position, kUnsentPlayerSessionTag)) {
            position += kUnsentTagLength;
            request->m_playerSessionId = readUnsentField(text, length, position);
        } else if (isUnsentTagAt(text, length, position, kUnsentEventNameTag)) {
            position += kUnsentTagLength;
            current = UnsentEvent();
            current.m_name = readUnsentField(text, length, position);
        } else if (isUnsentTagAt(text, length, position, kUnsentJsonTag)) {
            CORSERVICES_CHECK(current.m_name.getLength() > 0, "We should have an event name at this point.",
                              "currentEvent.m_name.getLength() > 0");
            position += kUnsentTagLength;
            current.m_json = readUnsentField(text, length, position);
            if (isUnsentTagAt(text, length, position, kUnsentTimestampTag)) {
                position += kUnsentTagLength;
                current.m_timestampText = readUnsentField(text, length, position);
            }
            const Json json(current.m_json);
            if (!isUsableUnsentEvent(current, json)) {
                ++refused;
            } else if (config.isEventAllowed(current.m_name)) {
                readUnsentContexts(json, prefixes, current);
                request->m_unsentEvents.push_back(current);
            }
        } else {
            ++position;
        }
    }
    if (refused != 0) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event,
                        "Unsent events refused (no name, no JSON object or no decimal time): " << refused);
    }
    request->m_isFiltered = config.isAvailable();
    if (request->m_unsentEvents.empty()) {
        if (!config.isAvailable()) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Event,
                            "Received string couldn't be parsed as an event request actually containing events. No "
                            "request generated accordingly. Received string : \r\n"
                                << String(text, length));
        }
        return EventRequestPtr();
    }
    return request;
}

std::uint64_t EventRequest::getTextBytes() const
{
    std::uint64_t bytes = 0;
    for (const SequencedEvent& event : m_events)
        bytes += textBytesOf(event);
    for (const UnsentEvent& event : m_unsentEvents)
        bytes += textBytesOf(event);
    return bytes;
}

std::uint64_t EventRequest::keepNewestEvents(std::uint64_t events, std::uint64_t bytes,
                                            Vector<RunContext>& droppedStarts)
{
    // Counted from the newest back: the kept events of each list are its last ones.
    std::uint64_t keptEvents = 0;
    std::uint64_t keptBytes = 0;
    const auto keeps = [&](std::uint64_t eventBytes) {
        if (keptEvents == events || keptBytes + eventBytes > bytes)
            return false;
        ++keptEvents;
        keptBytes += eventBytes;
        return true;
    };
    std::uint64_t keptUnsent = 0;
    while (keptUnsent < m_unsentEvents.size() && keeps(textBytesOf(m_unsentEvents[m_unsentEvents.size() - 1 - keptUnsent])))
        ++keptUnsent;
    std::uint64_t keptLive = 0;
    if (keptUnsent == m_unsentEvents.size()) {
        while (keptLive < m_events.size() && keeps(textBytesOf(m_events[m_events.size() - 1 - keptLive])))
            ++keptLive;
    }
    const std::uint64_t dropped = getEventCount() - keptEvents;
    const auto firstKeptLive = m_events.end() - static_cast<std::ptrdiff_t>(keptLive);
    const auto firstKeptUnsent = m_unsentEvents.end() - static_cast<std::ptrdiff_t>(keptUnsent);
    for (auto event = m_events.begin(); event != firstKeptLive; ++event)
        collectContextStart(m_gameSessionId, *event, droppedStarts);
    for (auto event = m_unsentEvents.begin(); event != firstKeptUnsent; ++event)
        collectContextStart(m_gameSessionId, *event, droppedStarts);
    m_events.erase(m_events.begin(), firstKeptLive);
    m_unsentEvents.erase(m_unsentEvents.begin(), firstKeptUnsent);
    return dropped;
}

void EventRequest::collectContextStarts(Vector<RunContext>& starts) const
{
    for (const SequencedEvent& event : m_events)
        collectContextStart(m_gameSessionId, event, starts);
    for (const UnsentEvent& event : m_unsentEvents)
        collectContextStart(m_gameSessionId, event, starts);
}

std::uint64_t EventRequest::endContexts(const Vector<RunContext>& ended)
{
    // Only its own run's: another run's contexts may carry the same numbers.
    Vector<std::int32_t> ids;
    for (const RunContext& context : ended) {
        if (context.m_gameSessionId == m_gameSessionId)
            ids.push_back(context.m_id);
    }
    if (ids.empty())
        return 0;
    const std::uint64_t before = getEventCount();
    std::erase_if(m_events, [&ids](const SequencedEvent& event) {
        return EventInfoBaseProxy::getType(*event.m_event) == EventType::ContextStop &&
               isAmong(ids, EventInfoBaseProxy::getContextId(*event.m_event));
    });
    std::erase_if(m_unsentEvents, [&ids](const UnsentEvent& event) {
        return event.m_contextRole == UnsentEvent::ContextRole::Stop && isAmong(ids, event.m_contextId);
    });
    for (const SequencedEvent& event : m_events) {
        for (const std::int32_t id : ids)
            EventInfoBaseProxy::removeContextId(*event.m_event, id);
    }
    for (UnsentEvent& event : m_unsentEvents)
        removeUnsentContexts(event, ids);
    return before - getEventCount();
}

}  // namespace corservices
