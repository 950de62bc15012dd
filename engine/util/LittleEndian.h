// Little-endian 16- and 32-bit words in byte buffers, as the engine's files and packets store them.
#pragma once

#include <cstdint>
#include <vector>

inline uint16_t ReadU16LE(const uint8_t* p) { return static_cast<uint16_t>(uint16_t{p[0]} | (uint16_t{p[1]} << 8)); }

inline uint32_t ReadU32LE(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline void AppendU16LE(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void AppendU32LE(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}
