// See ColorConversion.h.
#include "world/ColorConversion.h"

#include "engine/core/EngineColor.h"
#include "engine/util/MathUtils.h"

#include <cmath>

// Hue 90 at full saturation and value gives h 1.5, so sector 1 and f 0.5; q is 127, and the row
// {q, v, p} yields 127, 255, 0.
void HSVToRGB(float hue, float saturation, float value, int32_t* red, int32_t* green, int32_t* blue)
{
    const float full = value * 255.0f;
    // Without saturation the hue has no effect and all three outputs are the same grey.
    if (saturation <= 0.0f) {
        *red = *green = *blue = static_cast<int32_t>(full);
        return;
    }
    float h = hue >= 360.0f ? 0.0f : hue;
    h /= 60.0f;
    const int32_t sector = static_cast<int32_t>(h);
    const float f = h - static_cast<float>(sector);
    const auto p = static_cast<int32_t>((1.0f - saturation) * value * 255.0f);
    const auto q = static_cast<int32_t>((1.0f - f * saturation) * value * 255.0f);
    const auto t = static_cast<int32_t>((1.0f - (1.0f - f) * saturation) * value * 255.0f);
    const auto v = static_cast<int32_t>(full);
    // (red, green, blue) by the sector of the colour wheel.
    const int32_t sectors[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    // Sector 5 and any number outside 0 to 4 take the last row, which keeps the index inside the
    // table.
    const int32_t* rgb = sectors[sector >= 0 && sector < 5 ? sector : 5];
    *red = rgb[0];
    *green = rgb[1];
    *blue = rgb[2];
}

namespace {

// A negative field means that nothing has been mixed into it yet.
struct RecipeMix {
    float hue = -1.0f;
    float saturation = -1.0f;
    float value = -1.0f;

    // One primary turns the hue half way towards its own, the short way round.
    void AddPrimary(float target)
    {
        if (hue < 0.0f) {
            hue = target;
        } else {
            float distance = std::fabs(hue - target);
            // From hue 0 towards 240 the distance of 240 folds to 120, so the hue turns by 60
            // degrees.
            if (distance > 180.0f)
                distance = 360.0f - distance;
            TurnAngleTowards(&hue, target, distance * 0.5f);
        }
        if (saturation < 0.0f) {
            saturation = value = 1.0f;
        } else {
            // Each primary also pulls saturation and value half way back to full, undoing part of
            // an earlier 4 or 5.
            saturation = (saturation + 1.0f) * 0.5f;
            value = (value + 1.0f) * 0.5f;
        }
    }
};

}  // namespace

uint32_t GetRecipeColor(const std::string& recipe)
{
    RecipeMix mix;
    int32_t counts[3] = {0, 0, 0};
    for (const char c : recipe) {
        switch (c) {
        case '1':
        case '2':
        case '3':
            // Primaries are only counted here and mixed after the loop, while 4 and 5 act at once.
            // In "14" saturation goes 1, 0.5 and then 0.75 when the red is mixed, giving 255, 63,
            // 63.
            if (mix.saturation < 0.0f)
                mix.saturation = mix.value = 1.0f;
            ++counts[c - '1'];
            break;
        case '4':
            if (mix.saturation < 0.0f) {
                mix.saturation = 0.0f;
                mix.value = 1.0f;
            } else {
                mix.saturation *= 0.5f;
                mix.value = (mix.value + 1.0f) * 0.5f;
            }
            break;
        case '5':
            // A recipe that starts with black begins as a dark grey: value 0.1 comes out as 25 in
            // each channel.
            if (mix.saturation < 0.0f) {
                mix.saturation = 0.0f;
                mix.value = 0.1f;
            } else {
                mix.value = (mix.value + 0.1f) * 0.5f;
            }
            break;
        default:
            return 0x00000080;
        }
    }
    constexpr float kPrimaryHues[3] = {0.0f, 120.0f, 240.0f};
    // Each round takes at most one of each primary, in the order 1, 2, 3, so "112" and "121" give
    // the same colour.
    while (counts[0] + counts[1] + counts[2] > 0) {
        for (int primary = 0; primary < 3; ++primary) {
            if (counts[primary] > 0) {
                mix.AddPrimary(kPrimaryHues[primary]);
                --counts[primary];
            }
        }
    }
    // A recipe of only 4 and 5 has no hue; its saturation is 0, so the 0 set here does not tint
    // it.
    if (mix.hue < 0.0f)
        mix.hue = 0.0f;
    if (mix.saturation < 0.0f || mix.value < 0.0f)
        mix.saturation = mix.value = 1.0f;
    return HSVToColor(mix.hue, mix.saturation, mix.value);
}

uint32_t HSVToColor(float hue, float saturation, float value)
{
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    HSVToRGB(hue, saturation, value, &r, &g, &b);
    return MakeColor(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b), 255);
}
