// Reads colours from one mip level of a texture at texture coordinates, nearest-texel or
// bilinear, repeating or clamping at the edges. Texel (x, row) has its centre at
// ((x + 0.5) / width, (row + 0.5) / height).
#pragma once

#include "platform/render/Texture.h"
#include "platform/render/Vec4f.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::render {

class TextureSampler {
public:
    TextureSampler(const Texture::Level& level, bool clampU, bool clampV, bool point)
        : m_texels(level.rgba.data()), m_width(static_cast<int32_t>(level.width)),
          m_height(static_cast<int32_t>(level.height)), m_clampU(clampU), m_clampV(clampV), m_point(point),
          m_maskU(RepeatMask(m_width)), m_maskV(RepeatMask(m_height))
    {
    }

    // The colours of pixels first .. first + count - 1 along a row whose texture coordinates are
    // (u, v) at pixel 0 and change by (du, dv) from one pixel to the next. Positions step in
    // 16.16 fixed point, so that sampling needs no float-to-integer conversion per pixel and
    // every pixel of the row lands where its own position says. Coordinates beyond 2^29 texels
    // (or not numbers) are pinned there: such draws come out meaningless but safe.
    void SampleRow(float u, float v, float du, float dv, int32_t first, int32_t count, int32_t rowLength,
                   Vec4f* out) const
    {
        const int64_t halfTexel = m_point ? 0 : kOne / 2;
        const int64_t stepX = ToFixedStep(double(du) * m_width, rowLength);
        const int64_t stepY = ToFixedStep(double(dv) * m_height, rowLength);
        int64_t x = ToFixed(double(u) * m_width) - halfTexel + stepX * first;
        int64_t y = ToFixed(double(v) * m_height) - halfTexel + stepY * first;
        // Whole-texel steps from a texel centre (a picture drawn one texel per pixel) give every
        // bilinear weight exactly 0: the texels themselves, fetched once each.
        const bool onCentres = ((x | y | stepX | stepY) & (kOne - 1)) == 0;
        if (m_point || onCentres) {
            for (int32_t i = 0; i < count; ++i, x += stepX, y += stepY)
                out[i] = Point(x, y);
            return;
        }
        for (int32_t i = 0; i < count; ++i, x += stepX, y += stepY)
            out[i] = Linear(x, y);
    }

private:
    static constexpr int kFractionBits = 16;
    static constexpr int64_t kOne = int64_t(1) << kFractionBits;
    static constexpr double kLimit = double(int64_t(1) << 29);

    // To the nearest 1/65536 texel, so that positions a rounding error off a texel centre land on it.
    static int64_t ToFixed(double texels)
    {
        texels = texels > -kLimit ? texels : -kLimit;
        texels = texels < kLimit ? texels : kLimit;
        return static_cast<int64_t>(std::floor(texels * kOne + 0.5));
    }

    // A step that keeps a row of `count` steps within the fixed-point range.
    static int64_t ToFixedStep(double texels, int32_t count)
    {
        const double limit = kLimit / (count > 1 ? count : 1);
        texels = texels > -limit ? texels : -limit;
        texels = texels < limit ? texels : limit;
        return static_cast<int64_t>(std::floor(texels * kOne + 0.5));
    }

    Vec4f Point(int64_t x, int64_t y) const
    {
        return WordToUnit(Texel(AddressU(int32_t(x >> kFractionBits)), AddressV(int32_t(y >> kFractionBits))));
    }

    Vec4f Linear(int64_t x, int64_t y) const
    {
        constexpr float kWeightScale = 1.0f / kOne;
        const int32_t x0 = int32_t(x >> kFractionBits);
        const int32_t y0 = int32_t(y >> kFractionBits);
        const Vec4f wx = Splat(static_cast<float>(x & (kOne - 1)) * kWeightScale);
        const Vec4f wy = Splat(static_cast<float>(y & (kOne - 1)) * kWeightScale);
        const int32_t left = AddressU(x0);
        const int32_t right = AddressU(x0 + 1);
        const int32_t bottom = AddressV(y0);
        const int32_t top = AddressV(y0 + 1);
        const Vec4f t00 = WordToUnit(Texel(left, bottom));
        const Vec4f t10 = WordToUnit(Texel(right, bottom));
        const Vec4f t01 = WordToUnit(Texel(left, top));
        const Vec4f t11 = WordToUnit(Texel(right, top));
        const Vec4f near = t00 + (t10 - t00) * wx;
        const Vec4f far = t01 + (t11 - t01) * wx;
        return near + (far - near) * wy;
    }

    // Sizes that are powers of two (nearly all) repeat by masking instead of dividing.
    static int32_t RepeatMask(int32_t size) { return (size & (size - 1)) == 0 ? size - 1 : -1; }

    static int32_t Address(int32_t index, int32_t size, bool clamp, int32_t mask)
    {
        if (clamp)
            return std::min(size - 1, std::max(0, index));
        if (mask >= 0)
            return index & mask;
        const int32_t wrapped = index % size;
        return wrapped < 0 ? wrapped + size : wrapped;
    }

    int32_t AddressU(int32_t x) const { return Address(x, m_width, m_clampU, m_maskU); }
    int32_t AddressV(int32_t y) const { return Address(y, m_height, m_clampV, m_maskV); }

    uint32_t Texel(int32_t x, int32_t y) const
    {
        uint32_t word;
        std::memcpy(&word, m_texels + (size_t(y) * m_width + x) * 4, 4);
        return word;
    }

    const uint8_t* m_texels;
    int32_t m_width;
    int32_t m_height;
    bool m_clampU;
    bool m_clampV;
    bool m_point;
    int32_t m_maskU;
    int32_t m_maskV;
};

}  // namespace platform::render
