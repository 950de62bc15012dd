// The request's fields and body, the method texts and the request's printout.
#include <corservices/core/http/HttpRequest.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/http/HttpBodyText.h"
#include "corservices/core/http/HttpEmptyEntity.h"
#include "corservices/core/http/HttpLogText.h"
#include "corservices/core/http/HttpStringEntity.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

#include <iterator>

namespace corservices {

namespace {

// Holds what a request is made of and prints it for the log with credentials masked. Bodies are
// reference-counted entities: the setters swap the pointer and leave the old entity as it was, so
// copies can share one. The method texts are indexed by the Method value, so their order must
// follow that enum.
constexpr const char* kMethodTexts[] = {"GET", "POST", "PUT", "HEAD", "DELETE"};

// A failed allocation goes to failOutOfMemory instead of being returned as an empty pointer,
// because users of the body dereference it without a test.
template <class Entity, class... Args>
SmartPtr<HttpEntity> makeEntity(Args&&... args)
{
    Entity* entity = newObject<Entity>(CORSERVICES_HERE, std::forward<Args>(args)...);
    if (!entity)
        failOutOfMemory(sizeof(Entity), CORSERVICES_HERE);
    return SmartPtr<HttpEntity>(entity);
}

}  // namespace

HttpRequest::HttpRequest(Method method, const String& url, const HttpHeader& headers)
    : m_method(method), m_conditional(false), m_url(url), m_headers(headers), m_body(makeEntity<HttpEmptyEntity>())
{
}

// The copy shares both entities with the original. Giving one of them a new body leaves the other
// alone, but bytes moved through a shared stream are gone for both.
HttpRequest::HttpRequest(const HttpRequest& other)
    : RootObject(other),
      m_method(other.m_method),
      m_conditional(other.m_conditional),
      m_url(other.m_url),
      m_headers(other.m_headers),
      m_body(other.m_body),
      m_responseEntity(other.m_responseEntity)
{
}

HttpRequest::~HttpRequest() = default;

String HttpRequest::getMethod() const
{
    // The bound keeps a method value outside the table from reading past its end; such a request
    // has an empty method text.
    if (m_method < std::size(kMethodTexts))
        return String(kMethodTexts[m_method]);
    CORSERVICES_CHECK(false, "Http request unknown method", "false");
    return String();
}

void HttpRequest::addHeader(const String& name, const String& value)
{
    m_headers[name] = value;
}

void HttpRequest::removeHeader(const String& name)
{
    m_headers.remove(name);
}

void HttpRequest::setBodyText(const String& text)
{
    m_body = makeEntity<HttpStringEntity>(text);
}

String HttpRequest::getBodyText() const
{
    bool isText = false;
    return readBodyText(m_body.getPtr(), isText);
}

void HttpRequest::setBody(const SmartPtr<HttpEntity>& body)
{
    m_body = body;
}

// With an entity set here, a reply with a 2xx status is written into it as it arrives, and the
// configured limit on body size is not applied to that reply.
void HttpRequest::setResponseEntity(const SmartPtr<HttpEntity>& entity)
{
    m_responseEntity = entity;
}

StringStream& operator<<(StringStream& stream, const HttpRequest& request)
{
    stream << endl << ">>>> " << "HttpRequest" << " [BEGIN] <<<<" << endl;
    stream << request.getMethod() << " " << maskSecrets(request.getUrl()) << " HTTP/1.1" << endl;
    writeMaskedHeaders(stream, request.getHeaders());
    stream << endl;
    const HttpEntity& body = *request.getBody();
    bool isText = false;
    const String text = readBodyText(&body, isText);
    // The stream test comes first because a stream also announces a length, and would otherwise be
    // printed as empty, text or binary.
    if (body.getKind() == HttpEntity::Stream)
        stream << "[ Body is a stream ]";
    else if (body.getContentLength() == 0)
        stream << "[ Body is empty ]";
    else if (isText)
        stream << maskSecrets(text);
    else
        stream << "[ Body appears to be binary ]";
    stream << endl << endl << ">>>> " << "HttpRequest" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices
