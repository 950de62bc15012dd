// SHA-1's initial state and its block function.
#include "corservices/core/crypto/Sha1.h"

#include "corservices/core/crypto/ShaCompress.h"

namespace corservices {

const std::uint32_t Sha1::s_initialState[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};

void Sha1::compress(std::uint32_t* state, const std::uint8_t* blocks, std::uint64_t count)
{
    ShaCompress::sha1()(state, blocks, count);
}

}  // namespace corservices
