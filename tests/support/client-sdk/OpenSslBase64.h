// Base64 computed with OpenSSL, apart from the library's own coder, for checking what the library encodes.
#pragma once

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace cstest {

inline std::string base64Of(const unsigned char* bytes, std::size_t size)
{
    std::vector<unsigned char> text(4 * ((size + 2) / 3) + 1);
    EVP_EncodeBlock(text.data(), bytes, static_cast<int>(size));
    return reinterpret_cast<const char*>(text.data());
}

inline std::string decodeBase64(const std::string& text)
{
    std::vector<unsigned char> bytes(text.size());
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    EXPECT_GE(length, 0);
    std::string decoded(bytes.begin(), bytes.begin() + std::max(length, 0));
    // The decoder counts the padding's bytes as zeros.
    for (std::size_t pad = text.size(); pad > 0 && text[pad - 1] == '='; --pad)
        decoded.pop_back();
    return decoded;
}

}  // namespace cstest
