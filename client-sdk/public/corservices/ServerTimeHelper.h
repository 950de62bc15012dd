// The server-synchronised clock as calendar time; not valid before a sessions reply has synchronised the clock,
// nor without a library instance.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/DateTime.h>

namespace corservices {

struct CORSERVICES_API ServerTimeHelper {
    static DateTime getServerTime();
    static DateTime getAdjustedLocalTime();

    ServerTimeHelper& operator=(const ServerTimeHelper&) { return *this; }
    ServerTimeHelper& operator=(ServerTimeHelper&&) { return *this; }
};

}  // namespace corservices
