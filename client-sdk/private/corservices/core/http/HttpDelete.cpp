// DELETE, with or without a text body.
#include <corservices/core/http/HttpDelete.h>

#include <corservices/core/memory/Allocation.h>

namespace corservices {

HttpDelete::HttpDelete(const String& url, const HttpHeader& headers) : HttpRequest(Delete, url, headers) {}

HttpDelete::HttpDelete(const String& url, const HttpHeader& headers, const String& body)
    : HttpRequest(Delete, url, headers)
{
    setBodyText(body);
}

HttpRequest* HttpDelete::clone() const
{
    return newObject<HttpDelete>(CORSERVICES_HERE, *this);
}

}  // namespace corservices
