// Facts about the machine the game identifies itself with: the system locale, a stable number
// standing in for the system volume's serial, the machine's own identifier, the processor's
// identification words and its network interfaces.
#pragma once

#include "platform/system/NetworkInterfaces.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // The machine's identifier text: none when the machine has no place for one, an empty text
    // when the place exists but holds nothing readable.
    virtual std::optional<std::string> MachineGuid() const = 0;
    // The four words the processor's identification instruction gives for leaf 0 (zeros where there
    // is no such instruction).
    virtual std::array<uint32_t, 4> ProcessorIdWords() const = 0;
    // The network interfaces with the default route and name server facts the adapter list is
    // built from.
    virtual NetworkFacts Network() const = 0;
};

}  // namespace platform
