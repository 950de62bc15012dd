// Little-endian 16- and 32-bit words in byte buffers, as the engine's files and packets store them.
#pragma once

#include <cstdint>
#include <vector>

inline uint16_t ReadU16LE(const uint8_t* p) { return static_cast<uint16_t>(uint16_t{p[0]} | (uint16_t{p[1]} << 8)); }

inline uint32_t ReadU32LE(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline void WriteU16LE(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

inline void WriteU32LE(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void AppendU16LE(std::vector<uint8_t>& out, uint16_t value)
{
    out.resize(out.size() + 2);
    WriteU16LE(out.data() + out.size() - 2, value);
}

inline void AppendU32LE(std::vector<uint8_t>& out, uint32_t value)
{
    out.resize(out.size() + 4);
    WriteU32LE(out.data() + out.size() - 4, value);
}
