// A GET whose reply body goes, piece by piece, into the buffers the host pushes to the stream context. Only a
// reply that announces its length (Content-Length, not chunked) is streamed; any other is refused.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/http/HttpStreamContext.h>

namespace corservices {

class CORSERVICES_API HttpStreamGet : public HttpRequest {
public:
    HttpStreamGet(const String& url, const HttpStreamContext& streamContext);
    HttpRequest* clone() const override;
};

}  // namespace corservices
