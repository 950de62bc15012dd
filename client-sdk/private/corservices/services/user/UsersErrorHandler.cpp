// The account service's answers that have a code of their own.
#include "corservices/services/user/UsersErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

struct UsersServiceError {
    std::uint32_t httpStatus;
    std::uint32_t serviceCode;
    // Words the service's message must hold (letter case counts); null: any message.
    const char* messageHolds;
    Errors::ErrorCode sdkCode;
};

// The first row that fits maps the answer.
constexpr UsersServiceError kUsersServiceErrors[] = {
    {400, 2, "InvalidKey", 2566},
    {400, 2, "Country Code", 2567},
    {400, 1205, nullptr, 2562},
    {401, 3, "already linked", 2562},
};

}  // namespace

UsersErrorHandler::UsersErrorHandler() : RestErrorHandler(kUsersErrorBase, LogLevel::Error, LogCategory::User) {}

RestErrorHandler* UsersErrorHandler::clone() const
{
    return newObject<UsersErrorHandler>(CORSERVICES_HERE, *this);
}

void UsersErrorHandler::handleServerError(RestServerFault& fault)
{
    for (const UsersServiceError& row : kUsersServiceErrors) {
        if (row.httpStatus != fault.m_httpCode || row.serviceCode != fault.m_errorCode)
            continue;
        if (row.messageHolds && fault.m_message.findSubstringCase(row.messageHolds) == String::npos)
            continue;
        fault.m_sdkErrorCode = row.sdkCode;
        fault.m_sdkErrorMessage = "UsersErrorHandler received server error : " + fault.m_message;
        return;
    }
}

}  // namespace corservices
