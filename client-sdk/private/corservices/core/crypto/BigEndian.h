// Big-endian loads and stores of 32- and 64-bit words, as the SHA family reads its message and writes its digest.
#pragma once

#include <cstdint>

namespace corservices {

inline std::uint32_t loadBigEndian32(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}

inline void storeBigEndian32(std::uint32_t value, std::uint8_t* bytes)
{
    bytes[0] = std::uint8_t(value >> 24);
    bytes[1] = std::uint8_t(value >> 16);
    bytes[2] = std::uint8_t(value >> 8);
    bytes[3] = std::uint8_t(value);
}

inline void storeBigEndian64(std::uint64_t value, std::uint8_t* bytes)
{
    storeBigEndian32(std::uint32_t(value >> 32), bytes);
    storeBigEndian32(std::uint32_t(value), bytes + 4);
}

}  // namespace corservices
