// The device's id in telemetry (the game.start event's "machineId"): a network adapter's hardware address, never
// sent as it is but as a keyed hash with the title's own salt, so the id tells one device's runs of one title
// apart and nothing more. The adapter is the one the default route uses; failing that, the first adapter with a
// globally unique unicast address that is not a virtual machine's.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class EventServiceHelperPlatform {
public:
    // Twelve lower-case hexadecimal digits; empty when no address was found.
    static String getMachineId(const String& salt);
    // The first six bytes of HMAC-SHA256 of the address keyed with the salt, in hexadecimal.
    static String hashMachineAddress(const Vector<std::uint8_t>& address, const String& salt);
    // Six bytes, or none.
    static Vector<std::uint8_t> getMacAddressOfBestInterface();
    static Vector<std::uint8_t> getMacAddressOfAdapters();
};

// Six bytes, not a virtual machine's adapter prefix, universally administered and unicast.
bool isValidMacAddress(const std::uint8_t* address, std::uint32_t length);

}  // namespace corservices
