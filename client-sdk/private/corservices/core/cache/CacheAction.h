// What a cache clean-up removes: every entry, or only the entries that must no longer be served.
#pragma once

#include <cstdint>

namespace corservices {

struct CacheAction {
    enum Enum : std::int32_t {
        ClearAll = 0,
        ClearExpired = 1,
    };
};

}  // namespace corservices
