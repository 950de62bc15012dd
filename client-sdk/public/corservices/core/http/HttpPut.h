// A PUT request with a text body (taken up to its first zero byte), which may be replaced before sending.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpRequest.h>

namespace corservices {

class CORSERVICES_API HttpPut : public HttpRequest {
public:
    HttpPut(const String& url, const HttpHeader& headers, const String& body);
    HttpRequest* clone() const override;

    void setBody(const String& text) { setBodyText(text); }
};

}  // namespace corservices
