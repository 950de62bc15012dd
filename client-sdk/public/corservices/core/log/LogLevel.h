// The levels of the library's log lines, from Debug (the most detailed) to Always, and their names.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API LogLevel {
    enum Enum : std::int32_t {
        Debug = 0,
        Info = 1,
        Warning = 2,
        Error = 3,
        Always = 4,
    };

    // "INVALID_ENUM_VALUE" for a value outside the table.
    static const char* getString(Enum value);
    // The value named exactly `text` (letter case counts); one past the last value (5) when none is.
    static Enum getEnumValue(const char* text);

    LogLevel& operator=(const LogLevel&) { return *this; }
    LogLevel& operator=(LogLevel&&) { return *this; }
};

}  // namespace corservices
