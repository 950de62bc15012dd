// The host's remote-log record.
#include <corservices/services/remoteLog/RemoteLog.h>

namespace corservices {

RemoteLog::RemoteLog() : m_headers(JsonWriterType::Object) {}

RemoteLog::RemoteLog(const String& body) : m_headers(JsonWriterType::Object), m_body(body) {}

RemoteLog::RemoteLog(const RemoteLog& other) : m_headers(other.m_headers.getJson().cloneInstance()), m_body(other.m_body)
{
}

RemoteLog::~RemoteLog() = default;

void RemoteLog::addField(const String& key, const String& value)
{
    m_headers[key] = value;
}

void RemoteLog::addField(const String& key, int value)
{
    m_headers[key] = value;
}

void RemoteLog::addField(const char* key, const String& value)
{
    m_headers[key] = value;
}

void RemoteLog::addField(const char* key, int value)
{
    m_headers[key] = value;
}

void RemoteLog::setBody(const String& body)
{
    m_body = body;
}

}  // namespace corservices
