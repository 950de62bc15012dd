// The kinds of club progression items (conditions, XP actions, unit actions) and their names, which the club's
// notifications carry as their "type".
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API ProgressionType {
    enum Enum : std::int32_t {
        Condition = 0,
        Xp = 1,
        Unit = 2,
    };

    // "INVALID_ENUM_VALUE" for a value outside the table.
    static const char* getString(Enum value);
    // The kind named exactly `text` (letter case counts); one past the last kind (3) when none is.
    static Enum getEnumValue(const char* text);

    ProgressionType& operator=(const ProgressionType&) { return *this; }
    ProgressionType& operator=(ProgressionType&&) { return *this; }
};

}  // namespace corservices
