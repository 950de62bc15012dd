// The gender an account states, when it states one.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API UserGender {
    enum Enum : std::int32_t {
        Unset = 0,
        Male = 1,
        Female = 2,
    };

    UserGender& operator=(const UserGender&) { return *this; }
    UserGender& operator=(UserGender&&) { return *this; }
};

}  // namespace corservices
