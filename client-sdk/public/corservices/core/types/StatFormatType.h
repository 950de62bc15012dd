// The display format of a stat's value, exchanged with the stats service as its English name.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API StatFormatType {
    enum Enum : std::int32_t {
        String = 0,
        Integer = 1,
        Decimal = 2,
        Currency = 3,
        Percentage = 4,
        ShortTimespan = 5,
        LongTimespan = 6,
    };

    StatFormatType& operator=(const StatFormatType&) { return *this; }
    StatFormatType& operator=(StatFormatType&&) { return *this; }
};

}  // namespace corservices
