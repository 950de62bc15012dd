// SHA-256 of FIPS 180-4, fed incrementally; request signing uses it through HMAC-SHA256.
#pragma once

#include "corservices/core/crypto/BlockHash.h"

namespace corservices {

class Sha256 : public BlockHash<Sha256, 8> {
public:
    static const std::uint32_t s_initialState[8];
    static void compress(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count);
};

}  // namespace corservices
