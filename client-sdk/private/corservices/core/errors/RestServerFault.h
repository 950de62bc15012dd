// The record of one failed REST call: the library's error code and message for the caller, the fields of the
// server's JSON error body, the request it answers, and the level and category the failure is logged with.
#pragma once

#include <corservices/core/errors/Errors.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class StringStream;

struct RestServerFault {
    // Not mapped yet (code 0x7FFFFFFF), completing the call with its error, every text empty. The level and
    // category are the handler's to fill.
    RestServerFault();

    // A mapping has set the library's code.
    bool isHandled() const { return m_sdkErrorCode != Errors::NOT_SET; }

    Errors::ErrorCode m_sdkErrorCode;
    String m_sdkErrorMessage;
    LogLevel::Enum m_logLevel;
    LogCategory::Enum m_logCategory;
    // While true, the REST call completes its result with this error.
    bool m_completeWithError;
    // The error body was not in the expected JSON form.
    bool m_unexpectedFormat;
    // From the error body: "errorCode", "message", "errorContext", "httpCode" (after the HTTP status),
    // "transactionId", "moreInfo" and "transactionTime".
    std::uint32_t m_errorCode;
    String m_message;
    String m_errorContext;
    std::uint32_t m_httpCode;
    String m_requestMethod;
    String m_requestUrl;
    String m_transactionId;
    String m_link;
    String m_transactionTime;
};

// The labelled fields between ">>>> RestServerFault Content [BEGIN] <<<<" and its END line, credentials in the
// request URL masked. Numbers follow the stream's current base.
StringStream& operator<<(StringStream& stream, const RestServerFault& fault);

}  // namespace corservices
