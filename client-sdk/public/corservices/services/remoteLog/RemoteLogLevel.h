// The levels of the remote log. A producer set to None sends nothing; one set to level L sends the records of
// level L and above.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API RemoteLogLevel {
    enum Enum : std::int32_t {
        None = 0,
        Info = 1,
        Warning = 2,
        Error = 3,
    };

    RemoteLogLevel& operator=(const RemoteLogLevel&) { return *this; }
    RemoteLogLevel& operator=(RemoteLogLevel&&) { return *this; }
};

}  // namespace corservices
