// A colour of four floats, 0 to 1, as the kit's pixel routines compute with.
#pragma once

#include <cstdint>

namespace platform::render {

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static Rgba FromBytes(const uint8_t* rgba)
    {
        constexpr float kScale = 1.0f / 255.0f;
        return {rgba[0] * kScale, rgba[1] * kScale, rgba[2] * kScale, rgba[3] * kScale};
    }

    friend Rgba operator*(const Rgba& x, const Rgba& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
};

// A 0..1 value as a byte, rounded to nearest; values outside 0..1 (and NaN) are clamped.
inline uint8_t UnitToByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

}  // namespace platform::render
