// The text form of an event's time: ISO 8601 in UTC with milliseconds and the "Z" designator, and the offset of
// the services' clock from the system clock that event times are corrected by before they are sent.
#pragma once

#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

// "2021-05-04T10:20:30.005Z" for that many nanoseconds since 1970-01-01T00:00:00Z (milliseconds cut, not rounded).
String formatEventTimestamp(std::uint64_t nanosecondsSince1970);

// Now, as events are stamped: the library instance's high-definition system clock, or the system clock when no
// instance exists.
std::uint64_t readEventClockNanoseconds();

struct EventClockOffset {
    // The services' clock minus the system clock, read once for one export.
    static EventClockOffset readNow();

    std::int64_t m_offsetNanoseconds = 0;
    // The services' clock follows the server's time; until then event times are sent as placeholders.
    bool m_isSynchronised = false;
};

}  // namespace corservices
