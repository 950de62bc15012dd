// POST with a text body.
#include <corservices/core/http/HttpPost.h>

#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Stores the body as a text entity through setBodyText; no Content-Type is added here, so the
// caller's headers must name one.
HttpPost::HttpPost(const String& url, const HttpHeader& headers, const String& body) : HttpRequest(Post, url, headers)
{
    setBodyText(body);
}

HttpRequest* HttpPost::clone() const
{
    return newObject<HttpPost>(CORSERVICES_HERE, *this);
}

}  // namespace corservices
