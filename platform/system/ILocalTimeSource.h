// Where the local date and time come from: the system's clock and time zone, or a fixed moment in
// tests (identifiers built from the date must come out the same on every run).
#pragma once

namespace platform {

struct LocalDateTime {
    int year = 0;    // four digits
    int month = 0;   // 1 to 12
    int day = 0;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 60 (a leap second)
};

class ILocalTimeSource {
public:
    virtual ~ILocalTimeSource() = default;
    virtual LocalDateTime Now() const = 0;
};

}  // namespace platform
