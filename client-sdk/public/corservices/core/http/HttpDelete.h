// A DELETE request, without body or with a text body (taken up to its first zero byte); an empty body sends no
// body bytes.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpRequest.h>

namespace corservices {

class CORSERVICES_API HttpDelete : public HttpRequest {
public:
    HttpDelete(const String& url, const HttpHeader& headers);
    HttpDelete(const String& url, const HttpHeader& headers, const String& body);
    HttpRequest* clone() const override;
};

}  // namespace corservices
