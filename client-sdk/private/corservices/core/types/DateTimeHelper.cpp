// ISO 8601 text of DateTime values and their Julian milliseconds. The reader takes outside text: it reads fixed
// positions within the length it checked, and applies a zone offset so that what it returns is UTC.
#include <corservices/core/types/DateTimeHelper.h>

#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

int numberAt(const String& text, std::uint64_t position, std::uint64_t count)
{
    return String::convertToInt(text.substr(position, count));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + std::int64_t(dayOfEra) - 719468;
}

Date civilFromDays(std::int64_t days, std::int64_t& year)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = std::int64_t(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return Date(0, std::uint8_t(month), std::uint8_t(day));
}

// The zone offset in seconds east of UTC written after the seconds field (a fraction may come first), or 0 when
// there is none, it is "Z", or it is not well formed.
std::int64_t zoneOffsetSeconds(const String& text)
{
    const char* characters = text.getUtf8();
    const std::uint64_t length = text.getLength();
    std::uint64_t at = 19;
    if (at < length && characters[at] == '.') {
        ++at;
        while (at < length && isDigit(characters[at])) {
            ++at;
        }
    }
    if (at >= length || (characters[at] != '+' && characters[at] != '-')) {
        return 0;
    }
    const int sign = characters[at] == '-' ? -1 : 1;
    ++at;
    if (length - at < 2 || !isDigit(characters[at]) || !isDigit(characters[at + 1])) {
        return 0;
    }
    const int hours = (characters[at] - '0') * 10 + (characters[at + 1] - '0');
    at += 2;
    if (at < length && characters[at] == ':') {
        ++at;
    }
    int minutes = 0;
    if (length - at >= 2 && isDigit(characters[at]) && isDigit(characters[at + 1])) {
        minutes = (characters[at] - '0') * 10 + (characters[at + 1] - '0');
    }
    if (hours > 23 || minutes > 59) {
        return 0;
    }
    return sign * (std::int64_t(hours) * 3600 + std::int64_t(minutes) * 60);
}

// The same instant `offsetSeconds` earlier, when it still has a year the record can hold.
void shiftBack(DateTime& value, std::int64_t offsetSeconds)
{
    const std::int64_t instant = daysFromCivil(value.date.year, value.date.month, value.date.day) * kSecondsPerDay +
                                 std::int64_t(value.time.getSeconds()) - offsetSeconds;
    std::int64_t days = instant / kSecondsPerDay;
    std::int64_t secondOfDay = instant % kSecondsPerDay;
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    std::int64_t year = 0;
    const Date shifted = civilFromDays(days, year);
    if (year < 0 || year > 0xFFFF) {
        return;
    }
    value.date = Date(std::uint16_t(year), shifted.month, shifted.day);
    value.time = Time(std::uint32_t(secondOfDay));
}

}  // namespace

String DateTimeHelper::formatDateISO8601(const DateTime& value, ISO8601_ms::Enum milliseconds, ISO8601_UTC::Enum utc)
{
    String text = value.isValid() ? String::formatText("%04d-%02d-%02dT%02d:%02d:%02d", int(value.date.year),
                                                       int(value.date.month), int(value.date.day),
                                                       int(value.time.hour), int(value.time.minute),
                                                       int(value.time.second))
                                  : String("0000-00-00T00:00:00");
    if (milliseconds == ISO8601_ms::Milliseconds) {
        text += ".000";
    }
    if (utc == ISO8601_UTC::Designator) {
        text += "Z";
    }
    return text;
}

DateTime DateTimeHelper::parseDateISO8601(const String& text)
{
    DateTime result;
    const std::uint64_t length = text.getLength();
    if (length != 10 && length < 19) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "Invalid Date Text (ISO 8601): " << text);
        return result;
    }
    result.date = Date(std::uint16_t(numberAt(text, 0, 4)), std::uint8_t(numberAt(text, 5, 2)),
                       std::uint8_t(numberAt(text, 8, 2)));
    if (length >= 19) {
        result.time = Time(std::uint16_t(std::uint8_t(numberAt(text, 11, 2))), std::uint8_t(numberAt(text, 14, 2)),
                           std::uint8_t(numberAt(text, 17, 2)));
    }
    if (!result.isValid()) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "Invalid Date (ISO 8601): " << text);
        return result;
    }
    if (length >= 19) {
        const std::int64_t offset = zoneOffsetSeconds(text);
        if (offset != 0) {
            shiftBack(result, offset);
        }
    }
    return result;
}

std::uint64_t DateTimeHelper::getJulianMilliseconds(const DateTime& value)
{
    const std::uint64_t month = value.date.month;
    const std::uint64_t year = month <= 2 ? std::uint64_t(value.date.year) - 1 : value.date.year;
    const std::uint64_t julianDay = (year / 100) * 146097 / 4 + ((year % 100) * 1461) / 4 +
                                    (((month + 9) % 12) * 153 + 2) / 5 + value.date.day + 1721119;
    const std::uint64_t seconds =
        julianDay * 86400 + std::uint64_t(value.time.hour) * 3600 + value.time.minute * 60u + value.time.second;
    return seconds * 1000 - 43200000;
}

}  // namespace corservices
