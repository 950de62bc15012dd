// Building and cutting remote-log records.
#include "corservices/core/log/FlumeLog.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/ServerClockNow.h"

#include <corservices/core/types/DateTimeHelper.h>

#include <cstring>

namespace corservices {

namespace {

// Builds a record from copied header fields and a length-limited body, then turns it into JSON on
// request. Both shorter constructors delegate to the full one, so each record gets the body limit,
// the timestamp and a category. Fields added later overwrite headers of the same key, including
// those two.
const std::uint64_t kMarkerLength = std::strlen(FlumeLog::kTruncatedMarker);

}  // namespace

FlumeLog::FlumeLog(const Json& fields, const String& body, std::uint32_t maxBodyLength)
    : m_level(RemoteLogLevel::None), m_headers(fields.cloneInstance()), m_maxBodyLength(maxBodyLength)
{
    setBody(body);
    // Set after the producer's fields are copied, so it replaces a "cs_timestamp" of theirs.
    m_headers["cs_timestamp"] = getServerTime();
    setLogCategoryDefault();
}

FlumeLog::FlumeLog(const Json& fields, std::uint32_t maxBodyLength) : FlumeLog(fields, String(), maxBodyLength) {}

FlumeLog::FlumeLog(const String& body, std::uint32_t maxBodyLength) : FlumeLog(Json("{}"), body, maxBodyLength) {}

void FlumeLog::setLogCategoryDefault()
{
    // A category that is absent, empty or not a text, such as the number 5, is replaced by the
    // default.
    const Json category = m_headers.getJson()["logCategory"];
    if (!category.isTypeString() || category.getValueString().isEmpty())
        m_headers["logCategory"] = "customDefault";
}

void FlumeLog::setBody(const String& body)
{
    if (body.getLength() <= m_maxBodyLength) {
        m_body = body;
        return;
    }
    // A limit below the marker's length keeps nothing of the text but the marker.
    const std::uint64_t kept = m_maxBodyLength > kMarkerLength ? m_maxBodyLength - kMarkerLength : 0;
    // The marker has 16 characters: a limit of 100 keeps 84 of the text and totals 100, while a
    // limit of 10 still gives the 16 of the marker.
    m_body = body.truncateTo(kept) + kTruncatedMarker;
}

void FlumeLog::addField(const String& key, const String& value)
{
    m_headers[key] = value;
}

void FlumeLog::addField(const char* key, const String& value)
{
    m_headers[key] = value;
}

void FlumeLog::addFields(const Json& fields)
{
    CORSERVICES_CHECK(fields.isTypeObject(), "Json is not an object!", "json.isTypeObject()");
    for (const Json& member : fields.getItems()) {
        CORSERVICES_CHECK(member.isTypeString(), "Json header field is not a string!", "it->isTypeString()");
        // The type is tested again because a failed check does not replace the value; the key is
        // kept with an empty text.
        m_headers[member.getKey()] = member.isTypeString() ? member.getValueString() : String();
    }
}

Json FlumeLog::buildJson() const
{
    JsonWriter element(JsonWriterType::Object);
    element["headers"] = m_headers.getJson();
    if (!m_body.isEmpty())
        element["body"] = m_body;
    return element.getJson();
}

String FlumeLog::getServerTime()
{
    return DateTimeHelper::formatDateISO8601(serverClockNow(), ISO8601_ms::NoMilliseconds, ISO8601_UTC::NoDesignator);
}

}  // namespace corservices
