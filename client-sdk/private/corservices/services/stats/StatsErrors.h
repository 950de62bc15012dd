// The stats service's own failure codes.
#pragma once

#include <corservices/core/errors/Errors.h>

namespace corservices {

namespace StatsErrors {
// The service's default, for its error replies and for a URL that cannot be built.
constexpr Errors::ErrorCode kStatsFailure = 0x1100;
constexpr Errors::ErrorCode kInvalidParameter = 0x1101;
constexpr Errors::ErrorCode kInvalidPeriod = 0x1102;
}  // namespace StatsErrors

}  // namespace corservices
