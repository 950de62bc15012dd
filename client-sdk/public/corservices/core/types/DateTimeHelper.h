// ISO 8601 text of a DateTime both ways, and the instant of a DateTime as milliseconds on the Julian day scale.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

// Whether formatDateISO8601 appends a fraction (always ".000": a DateTime has no milliseconds).
struct CORSERVICES_API ISO8601_ms {
    enum Enum : std::int32_t {
        NoMilliseconds = 0,
        Milliseconds = 1,
    };
};

// Whether formatDateISO8601 appends the zone designator "Z".
struct CORSERVICES_API ISO8601_UTC {
    enum Enum : std::int32_t {
        NoDesignator = 0,
        Designator = 1,
    };
};

struct CORSERVICES_API DateTimeHelper {
    // "2019-03-07T08:05:09", then ".000" and "Z" when asked (only the value 1 asks); an invalid value is written as
    // "0000-00-00T00:00:00" with the same additions.
    static String formatDateISO8601(const DateTime& value, ISO8601_ms::Enum milliseconds, ISO8601_UTC::Enum utc);

    // Reads "YYYY-MM-DD" (exactly 10 characters) or "YYYY-MM-DDThh:mm:ss" followed by anything (19 or more). A
    // fraction is dropped; a zone offset ("+02:00", "-0530", "+02") is applied, so the result is UTC; "Z" and no
    // zone leave the time as written. Any other length gives the all-zero value; a value that is not valid comes
    // back as read. Both cases are logged as warnings.
    static DateTime parseDateISO8601(const String& text);

    // Milliseconds since noon of 24 November 4714 BC (proleptic Gregorian), always a multiple of 1000. For a date
    // in January or February of year 0 (the all-zero value among them) the unsigned arithmetic wraps and the
    // number orders before every date from year 1 on, but means nothing as a date.
    static std::uint64_t getJulianMilliseconds(const DateTime& value);

    DateTimeHelper& operator=(const DateTimeHelper&) { return *this; }
    DateTimeHelper& operator=(DateTimeHelper&&) { return *this; }
};

}  // namespace corservices
