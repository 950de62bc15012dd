// The reply's status, fields and body, and its printout.
#include <corservices/core/http/HttpResponse.h>

#include "corservices/core/http/HttpBodyText.h"
#include "corservices/core/http/HttpEntity.h"
#include "corservices/core/http/HttpLogText.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/types/StringStream.h>

namespace corservices {

HttpResponse::HttpResponse() : m_statusCode(0) {}

HttpResponse::HttpResponse(std::uint32_t statusCode, const HttpHeader& headers, const SmartPtr<HttpEntity>& body)
    : m_statusCode(statusCode), m_headers(headers), m_body(body)
{
}

HttpResponse::HttpResponse(const HttpResponse& other) = default;

HttpResponse& HttpResponse::operator=(const HttpResponse& other) = default;

HttpResponse::~HttpResponse() = default;

bool HttpResponse::isSuccessStatusCode() const
{
    return m_statusCode >= 200 && m_statusCode <= 299;
}

String HttpResponse::getBodyAsString() const
{
    bool isText = false;
    return readBodyText(m_body.getPtr(), isText);
}

std::uint64_t HttpResponse::getBodySize() const
{
    return m_body.isValid() && m_body->getKind() == HttpEntity::Binary ? m_body->getContentLength() : 0;
}

StringStream& operator<<(StringStream& stream, const HttpResponse& response)
{
    stream << endl << ">>>> " << "HttpResponse" << " [BEGIN] <<<<" << endl;
    stream << "Status code: " << response.getStatusCode() << endl;
    writeMaskedHeaders(stream, response.getHeaders());
    // A body that is not empty reads as text exactly when its text is not empty.
    const String text = response.getBodyAsString();
    if (response.getBodySize() == 0)
        stream << "---- Request body is empty ----";
    else if (!text.isEmpty())
        stream << maskSecrets(text);
    else
        stream << "---- Request body is binary content ----";
    stream << endl << endl << ">>>> " << "HttpResponse" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices
