// SHA-1 of FIPS 180-4, fed incrementally; the websocket handshake and HMAC-SHA1 use it.
#pragma once

#include "corservices/core/crypto/BlockHash.h"

namespace corservices {

class Sha1 : public BlockHash<Sha1, 5> {
public:
    static const std::uint32_t s_initialState[5];
    static void compress(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count);
};

}  // namespace corservices
