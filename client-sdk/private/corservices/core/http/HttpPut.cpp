// PUT with a text body.
#include <corservices/core/http/HttpPut.h>

#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Differs from a POST only in the method; the text becomes the body entity, and the caller's
// headers are kept unchanged.
HttpPut::HttpPut(const String& url, const HttpHeader& headers, const String& body) : HttpRequest(Put, url, headers)
{
    setBodyText(body);
}

HttpRequest* HttpPut::clone() const
{
    return newObject<HttpPut>(CORSERVICES_HERE, *this);
}

}  // namespace corservices
