// The sessions service's error codes.
#include "corservices/services/authentication/SessionErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kAuthenticationCode = 256;
constexpr Errors::ErrorCode kUserCode = 2560;

struct SessionError {
    std::int32_t errorCode;
    Errors::ErrorCode code;
    const char* text;
};

constexpr SessionError kSessionErrors[] = {
    {1001, 273, "Email required"},
    {1004, 274, "Password required"},
    {1208, 259, "Player requested a Vantapass session with a XBL/PSN token but is not linked"},
    {1300, 275, "Security code needed"},
    {1301, 276, "Security challenge needed"},
};

struct CodePair {
    std::int32_t errorCode;
    Errors::ErrorCode code;
};

constexpr CodePair kIdentityCodes[] = {
    {1, 260},    {2, 261},    {3, 262},    {4, 263},    {5, 265},    {100, 266},  {1100, 267},
    {1101, 268}, {1201, 269}, {1202, 270}, {1203, 271}, {1204, 272}, {1208, 259},
};

}  // namespace

SessionErrorHandler::SessionErrorHandler()
    : IdentityErrorHandler(kAuthenticationCode, LogLevel::Error, LogCategory::Authentication)
{
}

SessionErrorHandler::SessionErrorHandler(LogCategory::Enum category)
    : IdentityErrorHandler(category == LogCategory::User ? kUserCode : kAuthenticationCode, LogLevel::Error, category)
{
}

RestErrorHandler* SessionErrorHandler::clone() const
{
    return newObject<SessionErrorHandler>(CORSERVICES_HERE, *this);
}

void SessionErrorHandler::handleServerError(RestServerFault& fault)
{
    const char* text = "";
    for (const SessionError& entry : kSessionErrors) {
        if (entry.errorCode == static_cast<std::int32_t>(fault.m_errorCode)) {
            fault.m_sdkErrorCode = entry.code;
            text = entry.text;
        }
    }
    if (!fault.isHandled()) {
        IdentityErrorHandler::handleServerError(fault);
        return;
    }
    fault.m_sdkErrorMessage = String::formatText("%s Failed (%s) : %s", "corservices::SessionErrorHandler::handleErrorImpl",
                                                 text, fault.m_message.getUtf8());
}

void SessionErrorHandler::fillErrorCodes()
{
    for (const CodePair& pair : kIdentityCodes)
        m_errorCodes[pair.errorCode] = pair.code;
}

}  // namespace corservices
