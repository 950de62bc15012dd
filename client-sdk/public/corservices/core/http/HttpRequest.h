// One HTTP request as callers build it: method, full URL, header fields and body. The engine sends the URL and
// the body byte for byte as they are held (signed requests depend on it). The kinds (HttpGet, HttpPost, ...) make
// it; the engine keeps its own copy (clone), so the caller may destroy its request right after sending it.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class HttpEntity;
class StringStream;

class CORSERVICES_API HttpRequest : public RootObject {
public:
    enum Method : std::uint8_t {
        Get = 0,
        Post = 1,
        Put = 2,
        Head = 3,
        Delete = 4,
    };

    virtual ~HttpRequest();

    // A new copy owned by the caller, which destroys it through this class.
    virtual HttpRequest* clone() const = 0;

    // "GET", "POST", "PUT", "HEAD" or "DELETE"; the empty text after a failed check for anything else.
    String getMethod() const;
    Method getMethodId() const { return m_method; }
    const String& getUrl() const { return m_url; }
    const HttpHeader& getHeaders() const { return m_headers; }
    // Removes the field when the request has it.
    void removeHeader(const String& name);
    // Sets the field, replacing any value it had.
    void addHeader(const String& name, const String& value);

    // A PUT or DELETE that the service carries out only while the resource is as the caller last saw it, such as
    // an update carrying the revision it replaces: like a POST, it rides a connection of its own and is never sent
    // twice, since a second arrival after the first went through would be refused as a conflict. Condition
    // fields (If-Match, If-None-Match, If-Unmodified-Since) make a PUT or DELETE conditional without this.
    void setConditional(bool conditional) { m_conditional = conditional; }
    bool isConditional() const { return m_conditional; }

    // What the request sends: never null (a request without body holds the empty entity).
    const SmartPtr<HttpEntity>& getBody() const { return m_body; }
    // Where a streamed reply body goes; null for replies kept in memory.
    const SmartPtr<HttpEntity>& getResponseEntity() const { return m_responseEntity; }

protected:
    CORSERVICES_INTERNAL HttpRequest(Method method, const String& url, const HttpHeader& headers);
    HttpRequest(const HttpRequest& other);
    HttpRequest& operator=(const HttpRequest& other) = delete;

    // The body becomes `text` up to its first zero byte.
    CORSERVICES_INTERNAL void setBodyText(const String& text);
    CORSERVICES_INTERNAL String getBodyText() const;
    CORSERVICES_INTERNAL void setBody(const SmartPtr<HttpEntity>& body);
    CORSERVICES_INTERNAL void setResponseEntity(const SmartPtr<HttpEntity>& entity);

private:
    Method m_method;
    bool m_conditional;
    String m_url;
    HttpHeader m_headers;
    SmartPtr<HttpEntity> m_body;
    SmartPtr<HttpEntity> m_responseEntity;
};

// The request for a log line: method, URL and fields, one per line, then the body. Credentials never appear:
// the Authorization field and other credential fields are written "XXXXXXX", and credential members and
// parameters of the URL and body are masked.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const HttpRequest& request);

}  // namespace corservices
