// The instance's server clock as a calendar time.
#pragma once

#include <corservices/core/types/DateTime.h>

namespace corservices {

// The server clock's reading now, in UTC, synchronised or not; the default (invalid) time when there is no library
// instance, which is not reported.
DateTime serverClockNow();

}  // namespace corservices
