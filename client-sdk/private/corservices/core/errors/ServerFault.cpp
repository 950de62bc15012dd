// Reading a fault body and mapping the server's error number, with the reports of both outcomes.
#include "corservices/core/errors/ServerFault.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/json/JsonInteger.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/json/Json.h>

namespace corservices {

namespace {

bool isSuccessStatus(std::uint32_t statusCode)
{
    return statusCode >= 200 && statusCode < 300;
}

bool isFaultBodyStatus(std::uint32_t statusCode)
{
    return statusCode == 400 || statusCode == 401;
}

}  // namespace

ServerFault::ServerFault(Errors::ErrorCode defaultErrorCode, const Response& response)
    : m_errorDetails(defaultErrorCode, String(), nullptr, ErrorDetails::NO_LINE), m_defaultErrorCode(defaultErrorCode)
{
    ServerFault::parseResponse(response);
}

void ServerFault::parseResponse(const Response& response)
{
    CORSERVICES_CHECK(!isSuccessStatus(response.statusCode), "Must not be called when the status code is a success.",
                      "!asyncResult.getResult().isSuccessStatusCode()");
    if (response.canceled) {
        m_errorDetails = response.error;
        return;
    }
    m_body = response.body;
    if (!isFaultBodyStatus(response.statusCode)) {
        m_errorDetails.m_code = m_defaultErrorCode;
        return;
    }
    const Json body(m_body);
    for (const Json& member : body.getItems()) {
        const String key = member.getKey();
        std::int32_t number = 0;
        String text;
        if ((key.isEqualCaseInsensitive("ErrorNumber") || key.isEqualCaseInsensitive("FaultNum")) &&
            readJsonInteger(member, number))
            m_errorDetails.m_code = static_cast<Errors::ErrorCode>(number);
        else if ((key.isEqualCaseInsensitive("Description") || key.isEqualCaseInsensitive("FaultDesc")) &&
                 member.getValue(text))
            m_errorDetails.m_message = text;
    }
}

Errors::ErrorCode ServerFault::getErrorCode() const
{
    const Errors::ErrorCode code = m_errorDetails.m_code;
    if (Errors::isCancelErrorCode(code))
        return code;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core,
                    "Received the following error from the server: '" << m_errorDetails.m_message
                                                                       << "', error code: " << code);
    const auto mapped = m_errorCodes.find(static_cast<std::int32_t>(code));
    if (mapped != m_errorCodes.end()) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                        "Received an error from the server." << endl
                            << ">>>> " << "Server error" << " [BEGIN] <<<<" << endl
                            << "Request method: " << m_requestMethod << endl
                            << "Request URL: " << maskSecrets(m_requestUrl) << endl
                            << "Result code: " << mapped->second << endl
                            << "Description: " << m_errorDetails.m_message << endl
                            << endl
                            << ">>>> " << "Server error" << " [END] <<<<" << endl);
        return mapped->second;
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                    "Received an unexpected error from the server." << endl
                        << ">>>> " << "Unexpected error" << " [BEGIN] <<<<" << endl
                        << "Error number: " << code << endl
                        << "Description: " << m_errorDetails.m_message << endl
                        << (m_body.isEmpty() ? String("JSON body: empty\n")
                                             : "\n---- JSON BODY [BEGIN] ----\n" + maskSecrets(m_body) +
                                                   "\n\n---- JSON BODY [END] ----\n")
                        << endl
                        << ">>>> " << "Unexpected error" << " [END] <<<<" << endl);
    return m_defaultErrorCode;
}

}  // namespace corservices
