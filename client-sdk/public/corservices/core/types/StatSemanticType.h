// How a stat's values combine over time, exchanged with the stats service as its English name.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API StatSemanticType {
    enum Enum : std::int32_t {
        Cumulative = 0,
        Tier = 1,
        Best = 2,
    };

    StatSemanticType& operator=(const StatSemanticType&) { return *this; }
    StatSemanticType& operator=(StatSemanticType&&) { return *this; }
};

}  // namespace corservices
