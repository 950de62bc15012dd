// A time of day to the second, without zone or fraction. Nothing is checked on construction; isValid says whether
// the value is usable.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

class StringStream;

struct CORSERVICES_API Time {
    Time() : hour(0), minute(0), second(0) {}
    Time(std::uint16_t hourValue, std::uint8_t minuteValue, std::uint8_t secondValue)
        : hour(hourValue), minute(minuteValue), second(secondValue)
    {
    }
    // The hour is not reduced to a day: 90,000 seconds give hour 25, which is not valid.
    explicit Time(std::uint32_t seconds)
        : hour(std::uint16_t(seconds / 3600)), minute(std::uint8_t((seconds / 60) % 60)),
          second(std::uint8_t(seconds % 60))
    {
    }

    bool isValid() const { return hour <= 23 && minute <= 59 && second <= 59; }
    std::uint32_t getSeconds() const { return std::uint32_t(hour) * 3600 + std::uint32_t(minute) * 60 + second; }

    bool operator==(const Time& other) const
    {
        return hour == other.hour && minute == other.minute && second == other.second;
    }
    bool operator!=(const Time& other) const { return !(*this == other); }
    bool operator<(const Time& other) const { return getSeconds() < other.getSeconds(); }
    bool operator<=(const Time& other) const { return getSeconds() <= other.getSeconds(); }
    bool operator>(const Time& other) const { return getSeconds() > other.getSeconds(); }
    bool operator>=(const Time& other) const { return getSeconds() >= other.getSeconds(); }

    std::uint16_t hour;
    std::uint8_t minute;
    std::uint8_t second;
};

// "08:05:09"; an invalid time is followed by " (INVALID TIME)".
CORSERVICES_API StringStream& operator<<(StringStream& stream, const Time& time);

}  // namespace corservices
