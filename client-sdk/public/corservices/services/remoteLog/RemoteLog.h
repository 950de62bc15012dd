// A record the host sends to the remote log: fields of its own (a "logCategory" text among them names its
// category; "customDefault" otherwise) and a body, cut to the configured limit when it is sent.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/core/types/String.h>

namespace corservices {

class CORSERVICES_API RemoteLog {
public:
    RemoteLog();
    explicit RemoteLog(const String& body);
    RemoteLog(const RemoteLog& other);
    RemoteLog& operator=(const RemoteLog&) = delete;
    ~RemoteLog();

    // Sets the field, replacing one of the same key.
    void addField(const String& key, const String& value);
    void addField(const String& key, int value);
    void addField(const char* key, const String& value);
    void addField(const char* key, int value);
    void setBody(const String& body);

    const Json& getFields() const { return m_headers.getJson(); }
    const String& getBody() const { return m_body; }

private:
    JsonWriter m_headers;
    String m_body;
};

}  // namespace corservices
