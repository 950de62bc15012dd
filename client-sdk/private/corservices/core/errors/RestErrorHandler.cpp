// The handling of an error response: reading the services' error reply and mapping it to the library's code.
#include "corservices/core/errors/RestErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"
#include "corservices/core/json/JsonInteger.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/json/Json.h>

#include <limits>

namespace corservices {

namespace {

constexpr std::uint32_t kNotFoundStatus = 404;
constexpr Errors::ErrorCode kEndpointNotFound = 96;

struct CommonError {
    std::uint32_t status;
    Errors::ErrorCode code;
    const char* text;
};

// A code of the fault's body: a whole number of 32 bits, with sign or without (the services' codes are read either
// way, so a negative one keeps its bits); any other number is refused by the checked reader, as a code cut or
// wrapped to fit would name another fault.
bool readFaultCode(const Json& member, std::uint32_t& code)
{
    std::int64_t value = 0;
    if (!readJsonInteger(member, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(),
                         value))
        return false;
    code = value < 0 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(value)) : static_cast<std::uint32_t>(value);
    return true;
}

// The mapping by HTTP status that every service shares.
constexpr CommonError kCommonErrors[] = {
    {401, 93, "Unauthorized"},          {402, 94, "Payment Required"},
    {403, 95, "Forbidden"},             {404, 96, "Not found"},
    {405, 97, "Not allowed"},           {408, 98, "Request timeout"},
    {414, 100, "Request URL was too long"}, {429, 101, "Too many requests"},
    {500, 102, "Internal server error"}, {501, 103, "Not implemented"},
    {502, 104, "Bad gateway"},          {503, 105, "Service unavailable"},
    {504, 106, nullptr},
};

// The seven keys of the error reply, in the order their absence is logged.
enum ReplyKey : unsigned {
    TransactionId,
    ErrorCode,
    ErrorContext,
    HttpCode,
    Message,
    MoreInfo,
    TransactionTime,
    KeyCount,
};

constexpr const char* kMissingKeyTexts[KeyCount] = {
    "TransactionId was not found or invalid", "ErrorCode was not found", "ErrorContext was not found",
    "HttpCode was not found",                 "Message was not found",   "Link was not found",
    "Time was not found",
};


}  // namespace

RestServerFault RestErrorHandler::handleErrorResponse(const HttpRequest& request, const HttpResponse& response)
{
    ensureErrorCodesInitialized();
    RestServerFault fault;
    fault.m_logLevel = m_logLevel;
    fault.m_logCategory = m_logCategory;
    fault.m_requestMethod = request.getMethod();
    fault.m_requestUrl = request.getUrl();
    fault.m_httpCode = response.getStatusCode();

    const String body = response.getBodyAsString();
    const Json reply(body);
    if (reply.isValid()) {
        if (parseJson(reply, fault, m_logCategory)) {
            handleServerError(fault);
            if (!fault.isHandled())
                handleCommonError(response.getStatusCode(), m_logCategory, fault);
            if (!fault.isHandled()) {
                fault.m_sdkErrorCode = m_defaultErrorCode;
                fault.m_sdkErrorMessage = "Default Error Handler: Failed reason: " + fault.m_message;
            }
        } else {
            fault.m_unexpectedFormat = true;
            fault.m_sdkErrorCode = m_defaultErrorCode;
            fault.m_sdkErrorMessage =
                "Received an error response from the server with incorrect format: Missing JSON fields? '" + quoteMasked(body) + "'";
        }
    } else if (response.getStatusCode() == kNotFoundStatus) {
        fault.m_sdkErrorCode = kEndpointNotFound;
        fault.m_sdkErrorMessage = "The request did not hit the service. Endpoint not found";
    } else {
        fault.m_unexpectedFormat = true;
        fault.m_sdkErrorCode = m_defaultErrorCode;
        fault.m_sdkErrorMessage =
            "Received an error response from the server with an unexpected format, body : '" + quoteMasked(body) + "'";
    }
    adjustError(fault);
    return fault;
}

bool RestErrorHandler::parseJson(const Json& reply, RestServerFault& fault, LogCategory::Enum category)
{
    bool present[KeyCount] = {};
    if (reply.isTypeObject()) {
        for (const Json& member : reply.getItems()) {
            const String key = member.getKey();
            if (key == "transactionId") {
                present[TransactionId] = true;
                if (member.isTypeString())
                    fault.m_transactionId = member.getValueString();
                else
                    CORSERVICES_LOG(LogLevel::Debug, category, "TransactionId was not found/invalid");
            } else if (key == "errorCode" && member.isTypeNumber()) {
                present[ErrorCode] = readFaultCode(member, fault.m_errorCode);
            } else if (key == "errorContext" && member.isTypeString()) {
                fault.m_errorContext = member.getValueString();
                present[ErrorContext] = true;
            } else if (key == "httpCode" && member.isTypeNumber()) {
                present[HttpCode] = readFaultCode(member, fault.m_httpCode);
            } else if (key == "message" && member.isTypeString()) {
                fault.m_message = member.getValueString();
                present[Message] = true;
            } else if (key == "transactionTime" && member.isTypeString()) {
                fault.m_transactionTime = member.getValueString();
                present[TransactionTime] = true;
            } else if (key == "moreInfo") {
                present[MoreInfo] = true;
                if (member.isTypeString())
                    fault.m_link = member.getValueString();
            }
        }
        bool complete = true;
        for (unsigned key = 0; key < KeyCount; ++key)
            complete = complete && present[key];
        if (complete)
            return true;
        for (unsigned key = 0; key < KeyCount; ++key) {
            if (!present[key])
                CORSERVICES_LOG(LogLevel::Debug, category, kMissingKeyTexts[key]);
        }
    }
    CORSERVICES_LOG(LogLevel::Info, category, "RestErrorHandler: Provided JSON does not respect the format");
    return false;
}

void RestErrorHandler::handleCommonError(std::uint32_t httpStatus, LogCategory::Enum category, RestServerFault& fault)
{
    for (const CommonError& entry : kCommonErrors) {
        if (entry.status != httpStatus)
            continue;
        fault.m_sdkErrorCode = entry.code;
        const String text = entry.text ? String(entry.text) : "Gateway Timeout - '" + fault.m_message + "'";
        fault.m_sdkErrorMessage = "Common Error Handler: Failed reason: " + text + " - " + fault.m_message;
        return;
    }
    CORSERVICES_LOG(LogLevel::Warning, category,
                    "Received the following error from the server. HTTP status code: "
                        << fault.m_httpCode << ", message: '" << fault.m_message
                        << "', server error code: " << static_cast<std::int32_t>(fault.m_errorCode));
}

}  // namespace corservices
