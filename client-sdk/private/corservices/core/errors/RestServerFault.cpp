// The default fault and its printout.
#include "corservices/core/errors/RestServerFault.h"

#include "corservices/core/log/SecretMask.h"

#include <corservices/core/types/StringStream.h>

namespace corservices {

RestServerFault::RestServerFault()
    : m_sdkErrorCode(Errors::NOT_SET),
      m_logLevel(LogLevel::Error),
      m_logCategory(LogCategory::Core),
      m_completeWithError(true),
      m_unexpectedFormat(false),
      m_errorCode(0),
      m_httpCode(0)
{
}

StringStream& operator<<(StringStream& stream, const RestServerFault& fault)
{
    stream << endl << ">>>> " << "RestServerFault Content" << " [BEGIN] <<<<" << endl;
    // The printout goes into log lines: a credential in the URL's parameters is masked.
    stream << "RequestMethod: " << fault.m_requestMethod << endl
           << "RequestUrl: " << maskSecrets(fault.m_requestUrl) << endl;
    stream << "CsErrorCode: " << static_cast<std::int32_t>(fault.m_sdkErrorCode) << endl
           << "CsErrorMessage: " << fault.m_sdkErrorMessage << endl;
    stream << "HttpCode: " << fault.m_httpCode << endl << endl;
    stream << "---- " << "REST details" << " [BEGIN] ----" << endl;
    stream << "ErrorCode: " << fault.m_errorCode << endl
           << "ErrorContext: " << fault.m_errorContext << endl
           << "Message: " << fault.m_message << endl
           << "Link: " << fault.m_link << endl
           << "TransactionId: " << fault.m_transactionId << endl
           << "Transaction Time: " << fault.m_transactionTime << endl
           << endl;
    stream << "---- " << "REST details" << " [END] ----" << endl << endl;
    stream << ">>>> " << "RestServerFault Content" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices
