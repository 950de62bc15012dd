// DateTime from the runtime's calendar breakdown, its order by Julian milliseconds, and its printing.
#include <corservices/core/types/DateTime.h>

#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

DateTime::DateTime(const tm& components)
    : date(std::uint16_t(components.tm_year + 1900), std::uint8_t(components.tm_mon + 1),
           std::uint8_t(components.tm_mday)),
      time(std::uint16_t(components.tm_hour), std::uint8_t(components.tm_min), std::uint8_t(components.tm_sec))
{
}

bool DateTime::operator!=(const DateTime& other) const
{
    return DateTimeHelper::getJulianMilliseconds(*this) != DateTimeHelper::getJulianMilliseconds(other);
}

bool DateTime::operator<(const DateTime& other) const
{
    return DateTimeHelper::getJulianMilliseconds(*this) < DateTimeHelper::getJulianMilliseconds(other);
}

bool DateTime::operator<=(const DateTime& other) const
{
    return DateTimeHelper::getJulianMilliseconds(*this) <= DateTimeHelper::getJulianMilliseconds(other);
}

bool DateTime::operator>(const DateTime& other) const
{
    return DateTimeHelper::getJulianMilliseconds(*this) > DateTimeHelper::getJulianMilliseconds(other);
}

bool DateTime::operator>=(const DateTime& other) const
{
    return DateTimeHelper::getJulianMilliseconds(*this) >= DateTimeHelper::getJulianMilliseconds(other);
}

StringStream& operator<<(StringStream& stream, const DateTime& dateTime)
{
    return stream << dateTime.date << " " << dateTime.time;
}

}  // namespace corservices
