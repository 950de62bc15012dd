// The real local time: the system clock in the user's time zone.
#pragma once

#include <ctime>

#include "platform/system/ILocalTimeSource.h"

namespace platform {

class SystemLocalTime final : public ILocalTimeSource {
public:
    LocalDateTime Now() const override;

    // The calendar fields of `when` in the local time zone.
    static LocalDateTime FromTime(std::time_t when);
};

}  // namespace platform
