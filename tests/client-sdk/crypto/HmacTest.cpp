// HMAC-SHA1 and HMAC-SHA256 against the test cases of RFC 2202 and RFC 4231 with every form of the block functions
// this processor runs, and the key-length rules.
#include "corservices/core/crypto/Hmac.h"
#include "corservices/core/crypto/Sha1.h"
#include "corservices/core/crypto/Sha256.h"

#include "tests/client-sdk/crypto/EveryShaForm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using corservices::hmac;
using corservices::Sha1;
using corservices::Sha256;

// Builds a key or message of one repeated byte. Values such as 0xaa may become negative as a char,
// but the byte itself stays the same.
std::string bytes(std::size_t count, unsigned char value)
{
    return std::string(count, char(value));
}

// Both ends are included, so counting(1, 25) has 25 bytes and counting(0, 63) has 64. The counter
// is wider than a byte, so the loop would also end for an upper bound of 255.
std::string counting(unsigned char from, unsigned char to)
{
    std::string text;
    for (unsigned value = from; value <= to; ++value) {
        text += char(value);
    }
    return text;
}

template <class Hash>
std::string hmacHex(const std::string& key, const std::string& message)
{
    // hmac() takes the message first and the key second, the other way round from this helper.
    // Lengths are passed along, so zero bytes inside a key or message do not cut it short.
    const auto mac = hmac<Hash>(reinterpret_cast<const std::uint8_t*>(message.data()), message.size(),
                                reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    EXPECT_EQ(mac.size(), Hash::DigestSize);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Each byte is taken as unsigned, so that the shift gives an index from 0 to 15: 0xb6 becomes
    // 11 and 6, hence "b6".
    for (unsigned char byte : mac) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// One published case. The expected MAC is in lower-case hexadecimal, as hmacHex() writes it, and
// the name is the case number shown when a check fails.
struct Case {
    const char* name;
    std::string key;
    std::string message;
    const char* expected;
};

TEST(Hmac, Rfc2202Sha1)
{
    // Keys both below and above the 64-byte block are covered: the 80-byte keys of cases 6 and 7
    // have to be hashed before use.
    const std::vector<Case> cases = {
        {"1", bytes(20, 0x0b), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"2", "Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {"3", bytes(20, 0xaa), bytes(50, 0xdd), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {"4", counting(1, 25), bytes(50, 0xcd), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {"5", bytes(20, 0x0c), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {"6", bytes(80, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {"7", bytes(80, 0xaa), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    // The table is built once and shared by reference, while the checks run again for each form of
    // the block functions.
    cstest::withEveryShaForm([&cases] {
        for (const Case& c : cases) {
            EXPECT_EQ(hmacHex<Sha1>(c.key, c.message), c.expected) << "RFC 2202 case " << c.name;
        }
    });
}

TEST(Hmac, Rfc4231Sha256)
{
    // The numbers go from 4 to 6 because case 5 of the RFC gives only a MAC cut to 128 bits, while
    // hmacHex() returns the full length. The 131-byte keys are longer than two 64-byte blocks.
    const std::vector<Case> cases = {
        {"1", bytes(20, 0x0b), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"3", bytes(20, 0xaa), bytes(50, 0xdd), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"4", counting(1, 25), bytes(50, 0xcd), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"6", bytes(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"7", bytes(131, 0xaa),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    cstest::withEveryShaForm([&cases] {
        for (const Case& c : cases) {
            EXPECT_EQ(hmacHex<Sha256>(c.key, c.message), c.expected) << "RFC 4231 case " << c.name;
        }
    });
}

// The two sides of the rule for keys: up to 64 bytes a key is filled up with zeros, and from 65 on
// it is replaced by its digest. These checks run only with the form of the block functions chosen
// at the time.
TEST(Hmac, KeyLengthsAroundTheBlockSize)
{
    // An empty key is an all-zero key block; a key of exactly 64 bytes is used as it is.
    EXPECT_EQ(hmacHex<Sha256>("", "abc"), "fd7adb152c05ef80dccf50a1fa4c05d5a3ec6da95575fc312ae7c5d091836351");
    EXPECT_EQ(hmacHex<Sha1>("", "abc"), "9b4a918f398d74d3e367970aba3cbe54e4d2b5d9");
    // All 64 bytes differ, so a key byte left out or put in the wrong place would change the
    // result.
    EXPECT_EQ(hmacHex<Sha256>(counting(0, 63), "abc"),
              "6ab541b4869dca71c4ca11d8bb1b02533b789a557583161429292c7404bc21f6");
    EXPECT_EQ(hmacHex<Sha1>(counting(0, 63), "abc"), "89e392852da6b647490d3f287218824a2e2101b0");

    // A 65-byte key gives the MAC of its own digest used as the key.
    const std::string longKey = counting(0, 64);
    // The key is hashed by hand here, to compare the library's own shortening with it.
    std::uint8_t digest256[Sha256::DigestSize];
    Sha256 hash256;
    hash256.add(longKey.data(), longKey.size());
    hash256.getHash(digest256);
    // The 32 digest bytes are a short key, so they are only filled up to the block. The string is
    // built from pointer and size, because the digest may contain zero bytes.
    EXPECT_EQ(hmacHex<Sha256>(longKey, "message"),
              hmacHex<Sha256>(std::string(reinterpret_cast<char*>(digest256), sizeof(digest256)), "message"));
    std::uint8_t digest1[Sha1::DigestSize];
    Sha1 hash1;
    hash1.add(longKey.data(), longKey.size());
    hash1.getHash(digest1);
    // The same rule with SHA-1, whose digest gives a key of 20 bytes.
    EXPECT_EQ(hmacHex<Sha1>(longKey, "message"),
              hmacHex<Sha1>(std::string(reinterpret_cast<char*>(digest1), sizeof(digest1)), "message"));
}

}  // namespace
