// The device-bound access token of a silent login: the same machine always presents the same token, built from
// the MAC address of the network adapter the system routes the services' traffic through and the token settings
// of the deployment. The token, its pieces and the device id never reach a log.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

namespace corservices {

class PlayerCredentials;

class CORSERVICES_API AccessTokenGenerator {
public:
    explicit AccessTokenGenerator(const PlayerCredentials& credentials);

    String generateToken() const;

    // The pieces, for the library's own tests of the scheme.
    // The device-id prefix followed by the device's MAC address in lower-case hexadecimal (36 characters; 24
    // when no address can be read).
    CORSERVICES_INTERNAL static String buildDeviceId();
    // Base64 of the HMAC-SHA1 of the time stamp XORed with the password key, under the device id's 16 GUID bytes.
    CORSERVICES_INTERNAL static String generatePassword(const String& deviceId, const String& timestamp);
    // The token's time stamp: its instant as UTC time without seconds when they are 0.
    CORSERVICES_INTERNAL static String buildTokenTimestamp();
    // The guest name: the time-code prefix followed by the time code in the base-54 alphabet.
    CORSERVICES_INTERNAL static String encodeTimeCode();
    // The 16 bytes of a GUID text in the byte order of the GUID structure (the first three groups little-endian);
    // bytes the text does not give stay 0.
    CORSERVICES_INTERNAL static void buildGUID(const String& uid, unsigned char (&bytes)[16]);

    AccessTokenGenerator& operator=(const AccessTokenGenerator&) { return *this; }
};

}  // namespace corservices
