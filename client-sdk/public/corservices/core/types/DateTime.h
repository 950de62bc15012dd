// A date and a time of day, without zone or fraction: the calendar value the services send and receive as ISO 8601
// text (DateTimeHelper). Values order by their instant on the Julian day scale.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/Date.h>
#include <corservices/core/types/Time.h>

#include <cstdint>
#include <ctime>

namespace corservices {

class StringStream;

struct CORSERVICES_API DateTime {
    DateTime() = default;
    DateTime(const Date& dateValue, const Time& timeValue) : date(dateValue), time(timeValue) {}
    DateTime(std::uint16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour, std::uint8_t minute,
             std::uint8_t second)
        : date(year, month, day), time(hour, minute, second)
    {
    }
    // From the runtime's calendar breakdown (years since 1900, months from 0).
    explicit DateTime(const tm& components);

    bool isValid() const { return date.isValid() && time.isValid(); }

    // Field by field.
    bool operator==(const DateTime& other) const { return date == other.date && time == other.time; }
    // By DateTimeHelper::getJulianMilliseconds of both values.
    bool operator!=(const DateTime& other) const;
    bool operator<(const DateTime& other) const;
    bool operator<=(const DateTime& other) const;
    bool operator>(const DateTime& other) const;
    bool operator>=(const DateTime& other) const;

    Date date;
    Time time;
};

// The date, a blank, then the time, each with its own invalid marker.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const DateTime& dateTime);

}  // namespace corservices
