/*
 * Converts a time to local calendar fields, giving a default LocalDateTime if the conversion
 * fails.
 */
#include "platform/system/SystemLocalTime.h"

namespace platform {

LocalDateTime SystemLocalTime::Now() const { return FromTime(std::time(nullptr)); }

LocalDateTime SystemLocalTime::FromTime(std::time_t when)
{
    std::tm fields{};
    if (!localtime_r(&when, &fields))
        return {};
    LocalDateTime result;
    // tm counts years from 1900 and months from 0, so 114 and 0 mean January 2014.
    result.year = fields.tm_year + 1900;
    result.month = fields.tm_mon + 1;
    result.day = fields.tm_mday;
    result.hour = fields.tm_hour;
    result.minute = fields.tm_min;
    result.second = fields.tm_sec;
    return result;
}

}  // namespace platform
