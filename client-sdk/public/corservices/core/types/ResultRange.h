// The paging window of a list request: the index of the first result wanted and how many are wanted; by default
// the first 20.
#pragma once

#include <cstdint>

namespace corservices {

struct ResultRange {
    ResultRange(std::uint32_t offsetValue = 0, std::uint32_t limitValue = 20) : offset(offsetValue), limit(limitValue)
    {
    }

    std::uint32_t offset;
    std::uint32_t limit;
};

}  // namespace corservices
