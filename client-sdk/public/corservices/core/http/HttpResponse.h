// The reply to a request: its status, header fields and body. Copies share the body, which never changes once
// the reply is complete. A default-made reply (status 0, nothing else) is what a call holds until it completes.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class HttpEntity;
class StringStream;

class CORSERVICES_API HttpResponse {
public:
    HttpResponse();
    // `body` may be null: no body.
    CORSERVICES_INTERNAL HttpResponse(std::uint32_t statusCode, const HttpHeader& headers, const SmartPtr<HttpEntity>& body);
    HttpResponse(const HttpResponse& other);
    HttpResponse& operator=(const HttpResponse& other);
    ~HttpResponse();

    std::uint32_t getStatusCode() const { return m_statusCode; }
    // 200 to 299.
    bool isSuccessStatusCode() const;
    const HttpHeader& getHeaders() const { return m_headers; }
    // The body when it reads as text (UTF-8 without zero bytes); the empty text otherwise.
    String getBodyAsString() const;
    std::uint64_t getBodySize() const;
    // An earlier send of the same request may have reached the server: a try before this reply broke off once
    // sent or was answered with a server error, or the request was sent again on a fresh connection. A refusal
    // (a 4xx status) then answers the repeat only: a change the first send asked for may have been made.
    bool followsUnsettledTry() const { return m_followsUnsettledTry; }
    CORSERVICES_INTERNAL void markFollowsUnsettledTry() { m_followsUnsettledTry = true; }

private:
    std::uint32_t m_statusCode;
    HttpHeader m_headers;
    SmartPtr<HttpEntity> m_body;
    bool m_followsUnsettledTry = false;
};

// The reply for a log line: status, fields one per line, then the body, with credentials masked as in the
// request's printout.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const HttpResponse& response);

}  // namespace corservices
