// The codes of the user-information requests' own failures.
#pragma once

#include <corservices/core/errors/Errors.h>

namespace corservices {

namespace UserRequestCodes {

// No session account behind the signed-in profile.
constexpr Errors::ErrorCode kNoUserAccount = 259;
// The users range's base: the default of the users resource's requests.
constexpr Errors::ErrorCode kUsersError = 2560;
// An empty list, or one without a valid user id.
constexpr Errors::ErrorCode kInvalidParameter = 2563;
// A batch of the user-information lookup failed at the service.
constexpr Errors::ErrorCode kBatchServiceError = 2565;

}  // namespace UserRequestCodes

}  // namespace corservices
