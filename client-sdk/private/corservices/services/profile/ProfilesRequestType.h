// What a profile lookup looks profiles up by; its text names it in the lookup's messages.
#pragma once

#include <cstdint>

namespace corservices {

struct ProfilesRequestType {
    enum Enum : std::int32_t {
        ProfileId = 0,
        PlatformId = 1,
        UserId = 2,
        Username = 3,
    };

    // "Unknown Type" for a value outside the table.
    static const char* getString(Enum value);
};

}  // namespace corservices
