// Whether a login asks the services to remember the player (a remember-me ticket comes back with the session).
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API RememberMe {
    enum Enum : std::int32_t {
        Enabled = 0,
        Disabled = 1,
    };
};

}  // namespace corservices
