// A GET request: URL and header fields, no body.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpRequest.h>

namespace corservices {

class CORSERVICES_API HttpGet : public HttpRequest {
public:
    HttpGet(const String& url, const HttpHeader& headers);
    HttpRequest* clone() const override;
};

}  // namespace corservices
