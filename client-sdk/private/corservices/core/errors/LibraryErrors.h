// Error codes of the library's own that several services report.
#pragma once

#include <corservices/core/errors/Errors.h>

namespace corservices {

namespace LibraryErrors {

// The service's feature switch is off.
constexpr Errors::ErrorCode kSwitchedOff = 2;
// The service's reply could not be read.
constexpr Errors::ErrorCode kBadReply = 10;
// No session is created, or one is being created.
constexpr Errors::ErrorCode kNoSession = 258;

}  // namespace LibraryErrors

}  // namespace corservices
