// Reads colours from one mip level of a texture at texture coordinates, nearest-texel or
// bilinear, repeating or clamping at the edges. Texel (x, row) has its centre at
// ((x + 0.5) / width, (row + 0.5) / height).
#pragma once

#include "platform/render/Rgba.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <cstdint>

namespace platform::render {

class TextureSampler {
public:
    TextureSampler(const Texture::Level& level, bool clampU, bool clampV, bool point)
        : m_texels(level.rgba.data()), m_width(static_cast<int32_t>(level.width)),
          m_height(static_cast<int32_t>(level.height)), m_clampU(clampU), m_clampV(clampV), m_point(point)
    {
    }

    Rgba Sample(float u, float v) const
    {
        const float x = Bounded(u * static_cast<float>(m_width));
        const float y = Bounded(v * static_cast<float>(m_height));
        if (m_point)
            return Fetch(Address(Floor(x), m_width, m_clampU), Address(Floor(y), m_height, m_clampV));

        const float fx = x - 0.5f;
        const float fy = y - 0.5f;
        const int32_t x0 = Floor(fx);
        const int32_t y0 = Floor(fy);
        const float wx = fx - static_cast<float>(x0);
        const float wy = fy - static_cast<float>(y0);
        const int32_t ax0 = Address(x0, m_width, m_clampU);
        const int32_t ax1 = Address(x0 + 1, m_width, m_clampU);
        const int32_t ay0 = Address(y0, m_height, m_clampV);
        const int32_t ay1 = Address(y0 + 1, m_height, m_clampV);
        const Rgba top = Lerp(Fetch(ax0, ay0), Fetch(ax1, ay0), wx);
        const Rgba bottom = Lerp(Fetch(ax0, ay1), Fetch(ax1, ay1), wx);
        return Lerp(top, bottom, wy);
    }

private:
    // Texel coordinates far outside any texture (or not numbers) are pinned, so that turning
    // them into integers stays defined; repeat addressing of such values is meaningless anyway.
    static float Bounded(float value)
    {
        constexpr float kLimit = 1 << 30;
        if (!(value > -kLimit))
            return -kLimit;
        if (!(value < kLimit))
            return kLimit;
        return value;
    }

    static int32_t Floor(float value) { return static_cast<int32_t>(std::floor(value)); }

    static int32_t Address(int32_t index, int32_t size, bool clamp)
    {
        if (clamp)
            return index < 0 ? 0 : (index >= size ? size - 1 : index);
        const int32_t wrapped = index % size;
        return wrapped < 0 ? wrapped + size : wrapped;
    }

    static Rgba Lerp(const Rgba& a, const Rgba& b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    Rgba Fetch(int32_t x, int32_t y) const { return Rgba::FromBytes(m_texels + (size_t(y) * m_width + x) * 4); }

    const uint8_t* m_texels;
    int32_t m_width;
    int32_t m_height;
    bool m_clampU;
    bool m_clampV;
    bool m_point;
};

}  // namespace platform::render
