// GET: no body.
#include <corservices/core/http/HttpGet.h>

#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Fixes the method to GET and leaves the body as the base constructor's empty entity; clone copies
// the object.
HttpGet::HttpGet(const String& url, const HttpHeader& headers) : HttpRequest(Get, url, headers) {}

HttpRequest* HttpGet::clone() const
{
    return newObject<HttpGet>(CORSERVICES_HERE, *this);
}

}  // namespace corservices
