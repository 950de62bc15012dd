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
    // Positions are 16.16 fixed point in texels.
    static constexpr int kFractionBits = 16;
    static constexpr int64_t kOne = int64_t(1) << kFractionBits;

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
        const Row row = Start(u, v, du, dv, rowLength);
        int64_t x = row.x + row.stepX * first;
        int64_t y = row.y + row.stepY * first;
        if (row.whole) {
            for (int32_t i = 0; i < count; ++i, x += row.stepX, y += row.stepY)
                out[i] = WordToUnit(Texel(AddressU(int32_t(x >> kFractionBits)), AddressV(int32_t(y >> kFractionBits))));
            return;
        }
        for (int32_t i = 0; i < count; ++i, x += row.stepX, y += row.stepY)
            out[i] = Linear(x, y);
    }

    // Where pixel 0 of a row samples, in 16.16 texels (less half a texel when filtering), and the
    // step to the next pixel.
    struct Row {
        int64_t x, y, stepX, stepY;
        // Whether every pixel takes one texel whole: nearest-texel sampling, or whole-texel steps
        // from a texel centre (a picture drawn one texel per pixel, where every bilinear weight
        // is exactly 0).
        bool whole;
    };

    Row Start(float u, float v, float du, float dv, int32_t rowLength) const
    {
        return Start(u, v, StepsOf(du, dv, rowLength));
    }

    // The step from one pixel to the next of a row of `rowLength` pixels, in 16.16 texels. The
    // same for every row of a shape whose rows are as long, so it is worked out once for them.
    struct Steps {
        int64_t x, y;
    };

    Steps StepsOf(float du, float dv, int32_t rowLength) const
    {
        return {ToFixedStep(double(du) * m_width, rowLength), ToFixedStep(double(dv) * m_height, rowLength)};
    }

    Row Start(float u, float v, const Steps& steps) const
    {
        Row row;
        const int64_t halfTexel = m_point ? 0 : kOne / 2;
        row.stepX = steps.x;
        row.stepY = steps.y;
        row.x = ToFixed(double(u) * m_width) - halfTexel;
        row.y = ToFixed(double(v) * m_height) - halfTexel;
        row.whole = m_point || ((row.x | row.y | row.stepX | row.stepY) & (kOne - 1)) == 0;
        return row;
    }

    // Pixels first .. first + count - 1 of a row that takes whole texels read straight from one
    // texel row, or null when they are not the consecutive texels of one row.
    const uint32_t* TexelRun(const Row& row, int32_t first, int32_t count) const
    {
        const int64_t x = (row.x + row.stepX * first) >> kFractionBits;
        if (row.stepX != kOne || row.stepY != 0 || x < 0 || x + count > m_width)
            return nullptr;
        const int32_t y = AddressV(int32_t(row.y >> kFractionBits));
        return reinterpret_cast<const uint32_t*>(m_texels + (size_t(y) * m_width + size_t(x)) * 4);
    }

    // The texels of pixels first .. first + count - 1 of a row that takes whole texels.
    void FetchRow(const Row& row, int32_t first, int32_t count, uint32_t* out) const
    {
        int64_t x = row.x + row.stepX * first;
        int64_t y = row.y + row.stepY * first;
        for (int32_t i = 0; i < count; ++i, x += row.stepX, y += row.stepY)
            out[i] = Texel(AddressU(int32_t(x >> kFractionBits)), AddressV(int32_t(y >> kFractionBits)));
    }

    // Where the texels lie and how positions outside the level are brought into it, for the
    // samplers that take several pixels at once.
    struct Addressing {
        const uint8_t* texels;
        int32_t width;
        int32_t height;
        bool clampU;
        bool clampV;
        // The size less one for a repeating size that is a power of two, else -1.
        int32_t maskU;
        int32_t maskV;
        bool point;
    };
    Addressing GetAddressing() const
    {
        return {m_texels, m_width, m_height, m_clampU, m_clampV, m_maskU, m_maskV, m_point};
    }

    // Texel `index` of a side of `size` texels, clamped or repeated (by `mask` where it is not -1).
    static int32_t Address(int32_t index, int32_t size, bool clamp, int32_t mask)
    {
        if (clamp)
            return std::min(size - 1, std::max(0, index));
        if (mask >= 0)
            return index & mask;
        const int32_t wrapped = index % size;
        return wrapped < 0 ? wrapped + size : wrapped;
    }

private:
    static constexpr double kLimit = double(int64_t(1) << 29);

    // floor() without a library call, for values well within 64 bits (NaN gives 0).
    static int64_t Floor(double value)
    {
        const int64_t truncated = value == value ? static_cast<int64_t>(value) : 0;
        return static_cast<double>(truncated) > value ? truncated - 1 : truncated;
    }

    // To the nearest 1/65536 texel, so that positions a rounding error off a texel centre land on it.
    static int64_t ToFixed(double texels)
    {
        texels = texels > -kLimit ? texels : -kLimit;
        texels = texels < kLimit ? texels : kLimit;
        return Floor(texels * kOne + 0.5);
    }

    // A step that keeps a row of `count` steps within the fixed-point range.
    static int64_t ToFixedStep(double texels, int32_t count)
    {
        const double limit = kLimit / (count > 1 ? count : 1);
        texels = texels > -limit ? texels : -limit;
        texels = texels < limit ? texels : limit;
        return Floor(texels * kOne + 0.5);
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
