// A PUT whose body is the stream's.
#include <corservices/core/http/HttpStreamPut.h>

#include "corservices/core/http/HttpStreamEntity.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Builds a PUT whose body is read from the buffers lent to the given stream, by way of an entity
// that shares the stream's state. Creating the entity also stores contentLength there, so the host
// can read it from its handle.
HttpStreamPut::HttpStreamPut(const String& url, std::uint32_t contentLength, const HttpHeader& headers,
                             const HttpStreamContext& streamContext)
    : HttpRequest(Put, url, headers)
{
    HttpStreamEntity* entity = newObject<HttpStreamEntity>(
        CORSERVICES_HERE, SmartPtr<HttpStreamContextData>(&streamContext.getData()), contentLength);
    if (!entity)
        failOutOfMemory(sizeof(HttpStreamEntity), CORSERVICES_HERE);
    setBody(SmartPtr<HttpEntity>(entity));
}

HttpRequest* HttpStreamPut::clone() const
{
    return newObject<HttpStreamPut>(CORSERVICES_HERE, *this);
}

}  // namespace corservices
