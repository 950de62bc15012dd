// A PUT of exactly `contentLength` bytes, which the host feeds through the buffers it pushes to the stream
// context.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/http/HttpStreamContext.h>

#include <cstdint>

namespace corservices {

class CORSERVICES_API HttpStreamPut : public HttpRequest {
public:
    HttpStreamPut(const String& url, std::uint32_t contentLength, const HttpHeader& headers,
                  const HttpStreamContext& streamContext);
    HttpRequest* clone() const override;
};

}  // namespace corservices
