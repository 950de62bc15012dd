// The entity service's own failure codes.
#pragma once

#include <corservices/core/errors/Errors.h>

namespace corservices {

namespace EntityErrors {
// No usable session or profile; a conflict the service gives no code of ours for.
constexpr Errors::ErrorCode kEntityFailure = 1536;
constexpr Errors::ErrorCode kEntityTooLarge = 1537;
constexpr Errors::ErrorCode kEntityConflict = 1538;
constexpr Errors::ErrorCode kInvalidParameters = 1539;
// The entity was created but its extended storage could not be uploaded.
constexpr Errors::ErrorCode kExtendedStorageUploadFailed = 1540;
constexpr Errors::ErrorCode kExtendedStorageProviderMismatch = 1541;
constexpr Errors::ErrorCode kForbidden1019 = 1542;
constexpr Errors::ErrorCode kInvalid1023 = 1543;
constexpr Errors::ErrorCode kInvalid1024 = 1544;
constexpr Errors::ErrorCode kInvalid1026 = 1545;
constexpr Errors::ErrorCode kInvalid1027 = 1546;
constexpr Errors::ErrorCode kForbidden1025 = 1547;
constexpr Errors::ErrorCode kNotEditable = 1548;
}  // namespace EntityErrors

}  // namespace corservices
