// The device's id in telemetry: only globally unique unicast addresses of real adapters count, and the id sent is
// a keyed hash of the address with the title's salt (checked against OpenSSL's HMAC), never the address itself.
#include "corservices/services/event/helpers/EventServiceHelperPlatform.h"

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/StringText.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::text;

// Computes the expected id without the library's code: HMAC-SHA-256 with the salt as key and the
// raw address bytes as message, cut to the first six bytes and written as lowercase hex. Swapping
// key and message would give a different id.
std::string opensslMachineId(const std::vector<std::uint8_t>& address, const std::string& salt)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    HMAC(EVP_sha256(), salt.data(), static_cast<int>(salt.size()), address.data(), address.size(), mac, &macLength);
    std::string digits;
    // Two hex digits plus the terminating null; with less room snprintf would cut off the second
    // digit.
    char pair[3];
    for (int index = 0; index < 6; ++index) {
        std::snprintf(pair, sizeof(pair), "%02x", mac[index]);
        digits += pair;
    }
    return digits;
}

TEST(EventMachineIdTest, OnlyUniqueUnicastAddressesOfRealAdaptersCount)
{
    struct Case {
        std::vector<std::uint8_t> address;
        bool valid;
    };
    // The two low bits of the first byte matter: 0x01 marks multicast, 0x02 local administration.
    // 0x0A has the 0x02 bit set and 0x08 does not, so the first two rows differ only there. The
    // 0x3E and 0x3F rows show that a prefix must match in its third byte too.
    const Case cases[] = {
        {{0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}, false},  // locally administered
        {{0x08, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}, true},
        {{0x02, 0x00, 0x00, 0x00, 0x00, 0x01}, false},
        {{0x01, 0x00, 0x5E, 0x00, 0x00, 0x01}, false},  // multicast
        {{0x00, 0x50, 0x56, 0x12, 0x34, 0x56}, false},  // virtual machine prefixes
        {{0x00, 0x05, 0x69, 0x12, 0x34, 0x56}, false},
        {{0x00, 0x0C, 0x29, 0x12, 0x34, 0x56}, false},
        {{0x00, 0x1C, 0x14, 0x12, 0x34, 0x56}, false},
        {{0x00, 0x03, 0xFF, 0x12, 0x34, 0x56}, false},
        {{0x00, 0x0F, 0x4B, 0x12, 0x34, 0x56}, false},
        {{0x00, 0x16, 0x3E, 0x12, 0x34, 0x56}, false},
        {{0x00, 0x16, 0x3F, 0x12, 0x34, 0x56}, true},
        {{0x00, 0x16, 0x3F, 0x12, 0x34}, false},  // not six bytes
        {{0x00, 0x16, 0x3F, 0x12, 0x34, 0x56, 0x78, 0x9A}, false},
    };
    for (const Case& item : cases) {
        // The failure text reads bytes 0 and 2 unchecked, so a new row needs at least three bytes.
        EXPECT_EQ(isValidMacAddress(item.address.data(), static_cast<std::uint32_t>(item.address.size())), item.valid)
            << static_cast<int>(item.address[0]) << "," << static_cast<int>(item.address[2]) << " of "
            << item.address.size();
    }
}

TEST(EventMachineIdTest, TheIdIsTheAddressHashedWithTheTitlesSalt)
{
    // Declared first so that these two are destroyed last, after the library containers below.
    cstest::JsonPools jsonPools;
    cstest::LibraryInstance instance;
    const std::vector<std::uint8_t> address = {0x08, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
    const Vector<std::uint8_t> kept(address.begin(), address.end());
    const std::string first = text(EventServiceHelperPlatform::hashMachineAddress(kept, String("title-one")));
    EXPECT_EQ(first, opensslMachineId(address, "title-one"));
    EXPECT_NE(first, text(EventServiceHelperPlatform::hashMachineAddress(kept, String("title-two"))));
    // Both texts have 12 digits, so finding one in the other would mean the id is the plain
    // address.
    EXPECT_EQ(first.find("081b2c3d4e5f"), std::string::npos);

    // The adapters of the machine running the test decide this id, so only its form is checked,
    // and empty is accepted.
    const std::string machineId = text(EventServiceHelperPlatform::getMachineId(String("title-one")));
    EXPECT_TRUE(machineId.empty() || machineId.find_first_not_of("0123456789abcdef") == std::string::npos)
        << machineId;
    EXPECT_TRUE(machineId.empty() || machineId.size() == 12u) << machineId;
}

}  // namespace
}  // namespace corservices
