// Hashed noise for the generated pictures: whole numbers only, so a texture is the same bytes on every
// machine and with every compiler. A hash mixes a seed with a pixel or lattice point; value noise
// smoothly blends the hashes of a lattice's points, and wraps at a period so a tile's texture joins
// the copy of itself beside it.
#pragma once

#include <cstdint>

// A well-mixed 32-bit number of three inputs (a seed and two coordinates, say).
constexpr uint32_t MixHash(uint32_t seed, uint32_t a, uint32_t b = 0)
{
    uint32_t h = seed ^ 0x9E3779B9u;
    for (const uint32_t value : {a, b}) {
        h ^= value + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
    }
    return h;
}

// 0 to 255 for the pixel (x, y) under `seed`.
constexpr int32_t HashByte(uint32_t seed, int32_t x, int32_t y)
{
    return static_cast<int32_t>(MixHash(seed, static_cast<uint32_t>(x), static_cast<uint32_t>(y)) >> 24);
}

// `value` modulo `period`, never negative.
constexpr int32_t WrapInto(int32_t value, int32_t period) { return ((value % period) + period) % period; }

// The smooth step of t (0 to 256): eases in and out, 0 to 256.
constexpr int32_t SmoothStep256(int32_t t) { return t * t * (768 - 2 * t) / 65536; }

// Value noise, 0 to 255: the hashes of a lattice of `step` pixels, blended smoothly between its
// points. The lattice repeats every `periodX` by `periodY` pixels (each a multiple of its step), so
// the noise does too; stretched noise (grain) takes a longer step across than down.
constexpr int32_t ValueNoise(uint32_t seed, int32_t x, int32_t y, int32_t stepX, int32_t stepY, int32_t periodX,
                             int32_t periodY)
{
    const int32_t cellsX = periodX / stepX;
    const int32_t cellsY = periodY / stepY;
    const int32_t wx = WrapInto(x, periodX);
    const int32_t wy = WrapInto(y, periodY);
    const int32_t x0 = wx / stepX;
    const int32_t y0 = wy / stepY;
    const int32_t x1 = (x0 + 1) % cellsX;
    const int32_t y1 = (y0 + 1) % cellsY;
    const int32_t tx = SmoothStep256((wx - x0 * stepX) * 256 / stepX);
    const int32_t ty = SmoothStep256((wy - y0 * stepY) * 256 / stepY);
    const int32_t top = HashByte(seed, x0, y0) * (256 - tx) + HashByte(seed, x1, y0) * tx;
    const int32_t bottom = HashByte(seed, x0, y1) * (256 - tx) + HashByte(seed, x1, y1) * tx;
    return (top * (256 - ty) + bottom * ty) / 65536;
}

// Square lattice value noise repeating every `period` pixels both ways.
constexpr int32_t ValueNoise(uint32_t seed, int32_t x, int32_t y, int32_t step, int32_t period)
{
    return ValueNoise(seed, x, y, step, step, period, period);
}

// Two octaves of square value noise (coarse then fine, two to one), 0 to 255.
constexpr int32_t LayeredNoise(uint32_t seed, int32_t x, int32_t y, int32_t step, int32_t period)
{
    const int32_t fine = step / 2 > 0 ? step / 2 : 1;
    return (2 * ValueNoise(seed, x, y, step, period) + ValueNoise(seed + 1, x, y, fine, period)) / 3;
}

// The whole square root of a non-negative number.
constexpr int64_t IntegerSqrt(int64_t value)
{
    if (value <= 0)
        return 0;
    int64_t root = 0;
    int64_t bit = int64_t{1} << 62;
    while (bit > value)
        bit >>= 2;
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}
