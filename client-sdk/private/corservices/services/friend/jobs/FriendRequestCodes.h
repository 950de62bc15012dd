// The codes of the friend service's own failures (its range starts at 512).
#pragma once

#include <corservices/core/errors/Errors.h>

namespace corservices {

namespace FriendRequestCodes {

constexpr Errors::ErrorCode kFriendsError = 512;
// An invitation, acceptance or removal names a profile id that is not valid.
constexpr Errors::ErrorCode kInvalidProfileId = 514;
// The club list answered with a status other than 200.
constexpr Errors::ErrorCode kUnexpectedStatus = 89;
// An invitation, acceptance or removal was not answered with success.
constexpr Errors::ErrorCode kChangeFailed = 352;
// No session while the console friends were to be asked for.
constexpr Errors::ErrorCode kNoSessionForConsole = 593;

}  // namespace FriendRequestCodes

}  // namespace corservices
