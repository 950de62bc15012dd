// The constants of the silent-login access token scheme: they are part of the scheme the sessions service checks,
// so they are settings of the deployment rather than values of the code that uses them.
#pragma once

#include <cstdint>

namespace corservices {

struct AccessTokenSettings {
    // Four upper-case hexadecimal groups of 8, 4, 4 and 4 digits, each followed by "-": the device id is this
    // prefix followed by the device's MAC address.
    const char* deviceIdPrefix;
    // XORed, repeated, over the time stamp to make the password's HMAC message.
    const char* passwordKey;
    // The token's instant, in seconds since 1970: the generator does not read the clock.
    double instantSeconds;
    // The time code counts tenths of a second from this epoch (seconds since 1970) to the instant.
    double timeCodeEpochSeconds;
    double timeCodeScale;
    // The guest name: this prefix followed by the time code in base 54 over the alphabet.
    const char* guestNamePrefix;
    const char* guestNameAlphabet;
    // The IPv4 address toward which the system's route names the network adapter whose MAC address is used.
    const char* routeHost;

    static const AccessTokenSettings& get();
};

}  // namespace corservices
