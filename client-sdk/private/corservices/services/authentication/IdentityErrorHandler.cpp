// The identity services' error codes and their texts.
#include "corservices/services/authentication/IdentityErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"
#include "corservices/core/errors/SdkAssert.h"

namespace corservices {

namespace {

struct ServiceErrorText {
    std::int32_t errorCode;
    const char* text;
};

constexpr ServiceErrorText kTexts[] = {
    {1, "Missing parameter"},
    {2, "Invalid parameter"},
    {3, "Unauthorized"},
    {4, "Forbidden"},
    {5, "API deprecated"},
    {100, "Internal server error"},
    {1100, "Forbidden"},
    {1101, "IP throttled"},
    {1201, "User is unconfirmed"},
    {1202, "User is deactivated"},
    {1203, "User is banned"},
    {1204, "User needs to accept latest legal opt-ins"},
};

const char* textOf(std::int32_t errorCode)
{
    for (const ServiceErrorText& entry : kTexts) {
        if (entry.errorCode == errorCode)
            return entry.text;
    }
    return "";
}

}  // namespace

void IdentityErrorHandler::initErrorCodes()
{
    fillErrorCodes();
    CORSERVICES_CHECK(m_errorCodes.size() >= NumberOfErrorCodes, "Error codes map is missing some values.",
                      "m_errorCodes.size() >= NumberOfErrorCodes");
}

void IdentityErrorHandler::handleServerError(RestServerFault& fault)
{
    const std::int32_t errorCode = static_cast<std::int32_t>(fault.m_errorCode);
    const auto mapped = m_errorCodes.find(errorCode);
    if (mapped != m_errorCodes.end())
        fault.m_sdkErrorCode = mapped->second;
    if (fault.isHandled())
        fault.m_sdkErrorMessage = String("IdentityErrorHandler received server error: ") + textOf(errorCode);
}

}  // namespace corservices
