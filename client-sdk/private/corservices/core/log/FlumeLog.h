// One remote-log record on its way: header fields (the producer's, the server time as "cs_timestamp", the log
// category) and a body cut to the producer's limit. It is sent as {"headers": {...}, "body": "..."}, the JSON
// event form of the collection service, without "body" when the body is empty.
#pragma once

#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/core/types/String.h>
#include <corservices/services/remoteLog/RemoteLogLevel.h>

#include <cstdint>

namespace corservices {

class FlumeLog {
public:
    // The marker that ends a cut body; the cut body is exactly the limit long.
    static constexpr const char* kTruncatedMarker = "...TRUNCATED_MSG";

    // With `fields`, a copy of them: a non-empty "logCategory" text of theirs is kept, "customDefault" otherwise.
    FlumeLog(const Json& fields, const String& body, std::uint32_t maxBodyLength);
    FlumeLog(const Json& fields, std::uint32_t maxBodyLength);
    FlumeLog(const String& body, std::uint32_t maxBodyLength);
    FlumeLog(const FlumeLog& other) = default;
    FlumeLog& operator=(const FlumeLog&) = delete;

    void setBody(const String& body);
    void addField(const String& key, const String& value);
    void addField(const char* key, const String& value);
    // Every member of `fields` as a text field (a member that is not a text is reported and written as empty).
    void addFields(const Json& fields);
    Json buildJson() const;

    RemoteLogLevel::Enum getLogLevel() const { return m_level; }
    void setLogLevel(RemoteLogLevel::Enum level) { m_level = level; }
    const String& getBody() const { return m_body; }
    const Json& getHeaders() const { return m_headers.getJson(); }

    // The server clock now as "YYYY-MM-DDTHH:MM:SS" (UTC), the all-zero time without a library instance.
    static String getServerTime();

private:
    void setLogCategoryDefault();

    RemoteLogLevel::Enum m_level;
    JsonWriter m_headers;
    String m_body;
    std::uint32_t m_maxBodyLength;
};

}  // namespace corservices
