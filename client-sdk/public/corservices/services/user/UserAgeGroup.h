// The age group an account states when it gives neither a date of birth nor an age.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API UserAgeGroup {
    enum Enum : std::int32_t {
        Unset = 0,
        Child = 1,
        Teen = 2,
        Adult = 3,
    };

    // "Child", "Teen", "Adult"; "Unknown" for any other value.
    static const char* getString(Enum value);

    UserAgeGroup& operator=(const UserAgeGroup&) { return *this; }
    UserAgeGroup& operator=(UserAgeGroup&&) { return *this; }
};

}  // namespace corservices
