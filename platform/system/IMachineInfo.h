// Facts about the machine the game identifies itself with: the system locale and a stable number
// standing in for the system volume's serial.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A locale as its language and country codes, as the system gives them ("fr", "FR"); either may be
// empty when the locale names none.
struct LocaleNames {
    std::string language;
    std::string country;
};

class IMachineInfo {
public:
    virtual ~IMachineInfo() = default;
    virtual LocaleNames SystemLocale() const = 0;
    // A number that stays the same for this machine across runs; none when the machine gives none.
    virtual std::optional<uint32_t> MachineSerial() const = 0;
};

}  // namespace platform
