// The club service's answers that have a code of their own.
#include "corservices/services/club/ClubErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"

#include <corservices/core/memory/Allocation.h>

#include <cstdint>

namespace corservices {

namespace {

// One pair of HTTP status and service code. Both have to match for a row to apply.
struct ClubServiceError {
    std::uint32_t httpStatus;
    std::uint32_t serviceCode;
};

// The pairs are not a full grid: 1000 counts with 400 only, so a 404 with 1000 matches no row.
constexpr ClubServiceError kClubInvalidParameterErrors[] = {
    {400, 1000}, {400, 9}, {400, 1003}, {404, 9}, {404, 1003},
};

}  // namespace

ClubErrorHandler::ClubErrorHandler() : RestErrorHandler(kClubErrorBase, LogLevel::Error, LogCategory::Club) {}

// The copy is allocated with newObject, and the caller receives the raw pointer.
RestErrorHandler* ClubErrorHandler::clone() const
{
    return newObject<ClubErrorHandler>(CORSERVICES_HERE, *this);
}

void ClubErrorHandler::handleServerError(RestServerFault& fault)
{
    for (const ClubServiceError& row : kClubInvalidParameterErrors) {
        // For 404 and 1003 the first four rows are skipped and the fifth matches.
        if (row.httpStatus != fault.m_httpCode || row.serviceCode != fault.m_errorCode)
            continue;
        // Without a match neither field is written and the fault leaves as it came.
        fault.m_sdkErrorCode = kClubInvalidParameter;
        fault.m_sdkErrorMessage = "ClubErrorHandler received server error: An invalid parameter was received";
        return;
    }
}

}  // namespace corservices
