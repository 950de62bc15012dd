// Colour word arithmetic and the colour matrix.
#include "engine/util/ColorUtils.h"

#include "engine/core/EngineColor.h"
#include "engine/core/FloatToInt.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kAlphaShift = 0;
constexpr int kColorShifts[] = {8, 16, 24};  // red, green, blue

int Channel(uint32_t color, int shift)
{
    return static_cast<int>((color >> shift) & 0xFF);
}

// Multiplying two 8-bit intensities the cheap way: the sum less full intensity, floored at 0.
int DarkenedSum(uint32_t a, uint32_t b, int shift)
{
    return std::max(0, Channel(a, shift) + Channel(b, shift) - 255);
}

}  // namespace

uint32_t CombineColors(uint32_t a, uint32_t b, float alphaFactor)
{
    if (b == kColorWhite && alphaFactor == 1.0f)
        return a;
    uint32_t result = 0;
    for (int shift : kColorShifts)
        result |= static_cast<uint32_t>(DarkenedSum(a, b, shift)) << shift;
    const int32_t alpha = TruncateToInt(static_cast<float>(DarkenedSum(a, b, kAlphaShift)) * alphaFactor);
    return result | (static_cast<uint32_t>(alpha) & 0xFF) << kAlphaShift;
}

uint32_t LerpColor(uint32_t a, uint32_t b, float t)
{
    // ((v24 · 256 + v16) · 256 + v8) · 256 + v0 in wrapping 32-bit arithmetic, with no clamp: the
    // word follows from the formula alone, spill-over of out-of-range bytes included.
    uint32_t result = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const float from = static_cast<float>(Channel(a, shift));
        const float to = static_cast<float>(Channel(b, shift));
        const int32_t v = TruncateToInt((to - from) * t + from);
        result = result * 256u + static_cast<uint32_t>(v);
    }
    return result;
}

Matrix4 BuildColorMatrix(const CL_Vec3& colorScale, float saturation, float offset)
{
    Matrix4 scale;
    scale.SetIdentity();
    scale.Scale(colorScale.x, colorScale.y, colorScale.z);

    // Luminance weights of red, green and blue: the grey a channel is pulled towards.
    const float k = 1.0f - saturation;
    const float red = 0.3086f * k;
    const float green = 0.6094f * k;
    const float blue = 0.082f * k;
    Matrix4 saturate;
    const float columns[16] = {
        red + saturation, red, red, 0.0f,
        green, green + saturation, green, 0.0f,
        blue, blue, blue + saturation, 0.0f,
        0.0f, 0.0f, 0.0f, 1.0f,
    };
    std::copy(std::begin(columns), std::end(columns), saturate.m);

    Matrix4 result = scale * saturate * Matrix4::Translation(offset, offset, offset);
    result.Transpose();
    return result;
}
