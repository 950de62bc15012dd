// A POST request with a text body (taken up to its first zero byte).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpRequest.h>

namespace corservices {

class CORSERVICES_API HttpPost : public HttpRequest {
public:
    HttpPost(const String& url, const HttpHeader& headers, const String& body);
    HttpRequest* clone() const override;

    String getBodyAsString() const { return getBodyText(); }
};

}  // namespace corservices
