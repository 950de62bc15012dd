// A GET whose reply body is the stream's.
#include <corservices/core/http/HttpStreamGet.h>

#include "corservices/core/http/HttpStreamEntity.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Builds a GET whose reply body is written into the buffers lent to the given stream, by way of an
// entity that shares the stream's state. The entity's length is 0, as the reply announces the real
// one.
HttpStreamGet::HttpStreamGet(const String& url, const HttpStreamContext& streamContext)
    : HttpRequest(Get, url, HttpHeader())
{
    HttpStreamEntity* entity =
        newObject<HttpStreamEntity>(CORSERVICES_HERE, SmartPtr<HttpStreamContextData>(&streamContext.getData()), 0u);
    if (!entity)
        failOutOfMemory(sizeof(HttpStreamEntity), CORSERVICES_HERE);
    setResponseEntity(SmartPtr<HttpEntity>(entity));
}

HttpRequest* HttpStreamGet::clone() const
{
    return newObject<HttpStreamGet>(CORSERVICES_HERE, *this);
}

}  // namespace corservices
