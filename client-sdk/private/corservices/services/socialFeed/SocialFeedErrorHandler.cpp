// The social feed service's answers that have a code of their own.
#include "corservices/services/socialFeed/SocialFeedErrorHandler.h"

#include "corservices/core/errors/RestServerFault.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

// Turns a known pair of HTTP status and service code into an SDK error code. handleServerError
// looks the pair up in a fixed table and, on a match, writes the SDK code and a prefixed message
// into the fault it was given; a pair without a row leaves the fault as it came.
struct SocialFeedServiceError {
    std::uint32_t httpStatus;
    std::uint32_t serviceCode;
    Errors::ErrorCode sdkCode;
};

constexpr SocialFeedServiceError kSocialFeedServiceErrors[] = {
    {401, 2003, 773}, {401, 2004, 773}, {403, 1012, 770}, {403, 1008, 773}, {403, 32, 774}, {429, 3333, 771},
    {500, 9000, 772},
};

}  // namespace

SocialFeedErrorHandler::SocialFeedErrorHandler()
    : RestErrorHandler(kSocialFeedErrorBase, LogLevel::Error, LogCategory::SocialFeed)
{
}

RestErrorHandler* SocialFeedErrorHandler::clone() const
{
    return newObject<SocialFeedErrorHandler>(CORSERVICES_HERE, *this);
}

void SocialFeedErrorHandler::handleServerError(RestServerFault& fault)
{
    // Both numbers must match: 403 with 1012 gives 770, 403 with 1008 gives 773, and 403 with any
    // other code outside the table changes nothing.
    for (const SocialFeedServiceError& row : kSocialFeedServiceErrors) {
        if (row.httpStatus == fault.m_httpCode && row.serviceCode == fault.m_errorCode) {
            fault.m_sdkErrorCode = row.sdkCode;
            fault.m_sdkErrorMessage = "SocialFeedErrorHandler received server error: " + fault.m_message;
            return;
        }
    }
}

}  // namespace corservices
