// A calendar date as the services exchange it: year, month (1-12), day (1-31). Nothing is checked on construction;
// isValid says whether the value is usable. The all-zero default is not valid.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

class StringStream;

struct CORSERVICES_API Date {
    Date() : year(0), month(0), day(0) {}
    Date(std::uint16_t yearValue, std::uint8_t monthValue, std::uint8_t dayValue)
        : year(yearValue), month(monthValue), day(dayValue)
    {
    }

    // Month 1-12 and day 1-31; neither the year nor the length of the month is checked (31 February passes).
    bool isValid() const { return month >= 1 && month <= 12 && day >= 1 && day <= 31; }
    bool operator==(const Date& other) const
    {
        return year == other.year && month == other.month && day == other.day;
    }

    std::uint16_t year;
    std::uint8_t month;
    std::uint8_t day;
};

// "2019-03-07"; an invalid date is followed by " (INVALID DATE)".
CORSERVICES_API StringStream& operator<<(StringStream& stream, const Date& date);

}  // namespace corservices
