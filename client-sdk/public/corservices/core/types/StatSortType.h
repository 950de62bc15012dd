// The sort order of a stat's values, exchanged with the stats service as its English name.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API StatSortType {
    enum Enum : std::int32_t {
        Ascending = 0,
        Descending = 1,
    };

    StatSortType& operator=(const StatSortType&) { return *this; }
    StatSortType& operator=(StatSortType&&) { return *this; }
};

}  // namespace corservices
