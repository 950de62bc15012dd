// The parental lock's salted password digest; see ParentalPassword.h.
#include "source/menus/ParentalPassword.h"

#include "engine/core/Log.h"
#include "engine/util/NumberText.h"
#include "platform/system/SystemRandom.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Turns a password into the text kept in the save, and checks a typed password against that text.
// The form is the prefix, the salt in hex, a "$" and the hex SHA-256 of the salt bytes followed by
// the password. HashParentalPassword draws a new salt each time, so checking means hashing again
// with the stored salt, not comparing two results of it.
constexpr const char* kParentalHashPrefix = "sha256$";
// Gives 32 hex digits. Verifying takes the salt's length from the stored text, so digests made
// with another length still verify.
constexpr size_t kParentalSaltBytes = 16;

std::string ParentalDigestHex(const std::vector<uint8_t>& salt, const std::string& password)
{
    std::vector<uint8_t> input(salt);
    input.insert(input.end(), password.begin(), password.end());
    std::array<uint8_t, SHA256_DIGEST_LENGTH> digest{};
    SHA256(input.data(), input.size(), digest.data());
    // The buffer holds the plain password; unlike a plain memset before the memory is freed, this
    // clearing is not optimized away.
    OPENSSL_cleanse(input.data(), input.size());
    return BytesToHexString(digest.data(), digest.size());
}

bool ParentalHexToBytes(const std::string& hex, std::vector<uint8_t>* bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2) {
        uint8_t value = 0;
        for (char c : hex.substr(i, 2)) {
            // Makes room for the next digit: "3f" gives 3, then 0x30 | 15 = 0x3f.
            value = static_cast<uint8_t>(value << 4);
            if (c >= '0' && c <= '9')
                value = static_cast<uint8_t>(value | (c - '0'));
            else if (c >= 'a' && c <= 'f')
                value = static_cast<uint8_t>(value | (c - 'a' + 10));
            else if (c >= 'A' && c <= 'F')
                value = static_cast<uint8_t>(value | (c - 'A' + 10));
            else
                return false;
        }
        bytes->push_back(value);
    }
    return true;
}

}  // namespace

std::string HashParentalPassword(const std::string& password)
{
    if (password.empty())
        return {};
    std::vector<uint8_t> salt(kParentalSaltBytes);
    if (!platform::FillSystemRandom(salt.data(), salt.size())) {
        LogMessage("No random bytes for the personal settings password: no password stored");
        return {};
    }
    return kParentalHashPrefix + BytesToHexString(salt.data(), salt.size()) + "$" + ParentalDigestHex(salt, password);
}

bool VerifyParentalPassword(const std::string& stored, const std::string& password)
{
    const std::string prefix = kParentalHashPrefix;
    // An empty stored text fails here, so no password verifies when none is set.
    if (stored.compare(0, prefix.size(), prefix) != 0)
        return false;
    // Searched from after the prefix, which itself ends in "$".
    const size_t separator = stored.find('$', prefix.size());
    if (separator == std::string::npos)
        return false;
    std::vector<uint8_t> salt;
    if (!ParentalHexToBytes(stored.substr(prefix.size(), separator - prefix.size()), &salt))
        return false;
    const std::string expected = stored.substr(separator + 1);
    const std::string actual = ParentalDigestHex(salt, password);
    // The sizes are compared first because CRYPTO_memcmp reads the same count from both; its time
    // does not depend on where they differ.
    return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}
