// The silent login's access token: its password against an HMAC-SHA1 computed here with OpenSSL from the GUID bytes
// of the device id and the XORed time stamp, the time stamp's form, and the whole token on this machine: the same
// twice, four Base64 fields, none of them in the log.
#include "corservices/core/log/EventLog.h"
#include "corservices/services/authentication/AccessTokenSettings.h"

#include <corservices/services/authentication/AccessTokenGenerator.h>
#include <corservices/services/authentication/PlayerCredentialsSilent.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/OpenSslBase64.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::base64Of;
using cstest::decodeBase64;
using cstest::text;

// The time stamp XORed with the repeated constant, up to the first byte that XORs to zero.
std::string passwordMessage(const std::string& timestamp)
{
    const std::string constant = AccessTokenSettings::get().passwordKey;
    std::string message;
    for (std::size_t i = 0; i < timestamp.size(); ++i) {
        const char byte = static_cast<char>(timestamp[i] ^ constant[i % constant.size()]);
        if (byte == 0)
            break;
        message.push_back(byte);
    }
    return message;
}

std::string expectedPassword(const unsigned char (&key)[16], const std::string& timestamp)
{
    const std::string message = passwordMessage(timestamp);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    HMAC(EVP_sha1(), key, sizeof(key), reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac,
         &macLength);
    return base64Of(mac, macLength);
}

TEST(AccessTokenTest, ThePasswordIsTheHmacOfTheXoredTimeStampUnderTheDeviceIdsGuidBytes)
{
    cstest::LibraryInstance library;
    const std::string deviceId = "5F3A1C9E-8B2D-4E7F-A6C0-0a1b2c3d4e5f";
    // The first group little-endian as 32 bits, the next two as 16 bits, the rest in text order.
    const unsigned char key[16] = {0x9E, 0x1C, 0x3A, 0x5F, 0x2D, 0x8B, 0x7F, 0x4E,
                                   0xA6, 0xC0, 0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
    const std::string constant = AccessTokenSettings::get().passwordKey;
    ASSERT_EQ(constant.size(), 7u);
    // The second time stamp repeats the constant's fourth byte in place: the message ends before it.
    std::string shortened = "2017-01-01T00:00Z";
    shortened[3] = constant[3];
    for (const std::string& timestamp : {std::string("2017-01-01T00:00Z"), shortened}) {
        SCOPED_TRACE(timestamp);
        EXPECT_EQ(text(AccessTokenGenerator::generatePassword(String(deviceId.c_str()), String(timestamp.c_str()))),
                  expectedPassword(key, timestamp));
    }
    EXPECT_EQ(passwordMessage(shortened).size(), 3u);

    unsigned char built[16];
    AccessTokenGenerator::buildGUID(String(deviceId.c_str()), built);
    EXPECT_EQ(std::memcmp(built, key, sizeof(key)), 0);
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());
}

TEST(AccessTokenTest, TheTimeStampDropsZeroSecondsAndTheTokenIsTheSameEachTimeAndNeverLogged)
{
    cstest::LibraryInstance library;
    library.eventLog().setLogLevel(LogLevel::Debug);
    EXPECT_EQ(text(AccessTokenGenerator::buildTokenTimestamp()), "2017-01-01T00:00Z");

    const PlayerCredentialsSilent credentials;
    const AccessTokenGenerator generator(credentials);
    const std::string token = text(generator.generateToken());
    EXPECT_EQ(text(generator.generateToken()), token);
    const std::string deviceId = text(AccessTokenGenerator::buildDeviceId());
    if (deviceId.size() != 36) {
        // No adapter routes toward the services here: no token at all rather than one every such machine shares.
        EXPECT_TRUE(token.empty());
    } else {
        const std::string raw = decodeBase64(token);
        const std::string timestamp = "2017-01-01T00:00Z";
        const std::string guestName = text(AccessTokenGenerator::encodeTimeCode());
        const std::string expected =
            deviceId + ":" +
            text(AccessTokenGenerator::generatePassword(String(deviceId.c_str()), String(timestamp.c_str()))) + ":" +
            base64Of(reinterpret_cast<const unsigned char*>(guestName.data()), guestName.size()) + ":" +
            base64Of(reinterpret_cast<const unsigned char*>(timestamp.data()), timestamp.size());
        EXPECT_EQ(raw, expected);
    }
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines()) {
        EXPECT_EQ(line.text.find("2017-01-01"), std::string::npos) << line.text;
        if (!token.empty()) {
            EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        }
        if (deviceId.size() == 36) {
            EXPECT_EQ(line.text.find(deviceId.substr(24)), std::string::npos) << line.text;
        }
    }
}

}  // namespace
}  // namespace corservices
