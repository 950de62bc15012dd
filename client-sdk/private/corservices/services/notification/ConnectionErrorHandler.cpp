// The mark of a recoverable connection failure.
#include "corservices/services/notification/ConnectionErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"
#include "corservices/core/http/HttpRetryHandler.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Marks a failure worth another try by putting a fixed text in front of its message and leaves
// every other failure as it was, and clones itself by copying into a new object.
ConnectionErrorHandler::ConnectionErrorHandler()
    : RestErrorHandler(kDefaultErrorCode, LogLevel::Error, LogCategory::Connection)
{
}

RestErrorHandler* ConnectionErrorHandler::clone() const
{
    return newObject<ConnectionErrorHandler>(CORSERVICES_HERE, *this);
}

void ConnectionErrorHandler::adjustError(RestServerFault& fault)
{
    // The service's code is signed but stored unsigned, so the cast gives a negative code its sign
    // back before the retry check: 4294967295 is read as -1.
    const auto serviceErrorCode = static_cast<std::int32_t>(fault.m_errorCode);
    if (!HttpRetryHandler::isRetryableError(fault.m_httpCode, serviceErrorCode))
        return;
    fault.m_sdkErrorMessage = String(kRecoverableText) + " : " + fault.m_sdkErrorMessage;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Authentication,
                    "Error while fetching session info. StatusCode: " << fault.m_httpCode
                                                                      << "ErrorCode: " << serviceErrorCode);
}

}  // namespace corservices
