// The link answers that have a code of their own.
#include "corservices/services/mobileExtension/MobileExtensionErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"
#include "corservices/services/mobileExtension/MobileExtensionCodes.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

struct MobileExtensionServiceError {
    std::uint32_t httpStatus;
    std::uint32_t serviceCode;
    // Words the service's message must hold (letter case counts); null: any message.
    const char* messageHolds;
};

// Every row maps to "already linked".
constexpr MobileExtensionServiceError kMobileExtensionServiceErrors[] = {
    {400, 1205, nullptr},
    {401, 3, "already linked"},
};

}  // namespace

MobileExtensionErrorHandler::MobileExtensionErrorHandler()
    : RestErrorHandler(kMobileExtensionErrorBase, LogLevel::Error, LogCategory::MobileExtension)
{
}

RestErrorHandler* MobileExtensionErrorHandler::clone() const
{
    return newObject<MobileExtensionErrorHandler>(CORSERVICES_HERE, *this);
}

void MobileExtensionErrorHandler::handleServerError(RestServerFault& fault)
{
    for (const MobileExtensionServiceError& row : kMobileExtensionServiceErrors) {
        if (row.httpStatus != fault.m_httpCode || row.serviceCode != fault.m_errorCode)
            continue;
        if (row.messageHolds && fault.m_message.findSubstringCase(row.messageHolds) == String::npos)
            continue;
        fault.m_sdkErrorCode = MobileExtensionCodes::kAlreadyLinked;
        fault.m_sdkErrorMessage = "MobileExtensionErrorHandler received server error : " + fault.m_message;
        return;
    }
}

}  // namespace corservices
