// The application service's answers that have a code of their own.
#include "corservices/services/application/ApplicationErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

ApplicationErrorHandler::ApplicationErrorHandler()
    : RestErrorHandler(kApplicationErrorBase, LogLevel::Error, LogCategory::ApplicationInformation)
{
}

RestErrorHandler* ApplicationErrorHandler::clone() const
{
    return newObject<ApplicationErrorHandler>(CORSERVICES_HERE, *this);
}

void ApplicationErrorHandler::handleServerError(RestServerFault& fault)
{
    if (fault.m_httpCode == 400 && fault.m_errorCode == 1000)
        fault.m_sdkErrorCode = kInvalidApplicationId;
    else if (fault.m_httpCode == 404 && fault.m_errorCode == 1003)
        fault.m_sdkErrorCode = kApplicationNotFound;
    if (fault.isHandled())
        fault.m_sdkErrorMessage = "ApplicationErrorHandler received server error : " + fault.m_message;
}

}  // namespace corservices
