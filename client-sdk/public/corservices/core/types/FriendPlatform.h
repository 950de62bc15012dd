// The console platforms a friend's per-platform data comes from, with their display names.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API FriendPlatform {
    enum Enum : std::int32_t {
        XBL = 0,
        PSN = 1,
        WiiU = 2,
        Switch = 3,
        None = 4,
    };

    // "Unknown Friend Platform" for a value outside the table.
    static const char* getString(Enum value);

    FriendPlatform& operator=(const FriendPlatform&) { return *this; }
    FriendPlatform& operator=(FriendPlatform&&) { return *this; }
};

}  // namespace corservices
