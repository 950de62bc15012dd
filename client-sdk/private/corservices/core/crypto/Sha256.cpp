// SHA-256's initial state and its block function.
#include "corservices/core/crypto/Sha256.h"

#include "corservices/core/crypto/ShaCompress.h"

namespace corservices {

const std::uint32_t Sha256::s_initialState[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

void Sha256::compress(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    // Looked up on every call, so a choose() made between two calls takes effect at the next one;
    // every form keeps the same state layout.
    ShaCompress::sha256()(state, blocks, count);
}

}  // namespace corservices
