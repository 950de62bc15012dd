// HMAC of RFC 2104 over the library's SHA-1 or SHA-256 (64-byte blocks): access-token passwords use HMAC-SHA1,
// request signatures HMAC-SHA256. Everything but the returned vector lives on the stack.
#pragma once

#include <corservices/core/containers/Vector.h>

#include <cstdint>
#include <cstring>

namespace corservices {

template <class Hash>
Vector<unsigned char> hmac(const std::uint8_t* message, std::uint64_t messageLength, const std::uint8_t* key,
                           std::uint64_t keyLength)
{
    // A key longer than a block is replaced by its digest; a shorter one is padded with zeros.
    std::uint8_t keyBlock[Hash::BlockSize] = {};
    if (keyLength > Hash::BlockSize) {
        Hash keyHash;
        keyHash.add(key, keyLength);
        keyHash.getHash(keyBlock);
    } else if (keyLength > 0) {
        std::memcpy(keyBlock, key, keyLength);
    }

    for (std::uint8_t& byte : keyBlock) {
        byte ^= 0x36;
    }
    Hash inner;
    inner.add(keyBlock, sizeof(keyBlock));
    inner.add(message, messageLength);
    std::uint8_t innerDigest[Hash::DigestSize];
    inner.getHash(innerDigest);

    // 0x36 ^ 0x6A is 0x5C: the inner pad becomes the outer pad without going back to the key.
    for (std::uint8_t& byte : keyBlock) {
        byte ^= 0x6A;
    }
    Hash outer;
    outer.add(keyBlock, sizeof(keyBlock));
    outer.add(innerDigest, sizeof(innerDigest));
    Vector<unsigned char> mac(Hash::DigestSize);
    outer.getHash(mac.data());
    return mac;
}

}  // namespace corservices
