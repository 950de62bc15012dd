// Easing curves; see Easing.h.
#include "engine/core/Easing.h"

#include "engine/core/Log.h"

namespace {

float SmoothStep(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

// The bounce thresholds and offsets are the floats nearest to the fractions of 2.75; float division
// of these exact operands rounds to exactly those.
float Bounce(float t)
{
    constexpr float kScale = 7.5625f;
    if (t < 1.0f / 2.75f)
        return kScale * t * t;
    if (t < 2.0f / 2.75f) {
        const float d = t - 1.5f / 2.75f;
        return kScale * d * d + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float d = t - 2.25f / 2.75f;
        return kScale * d * d + 0.9375f;
    }
    const float d = t - 2.625f / 2.75f;
    return kScale * d * d + 0.984375f;
}

}  // namespace

float EaseProgress(float t, int kind)
{
    switch (kind) {
    case 0: return t;
    case 1: return SmoothStep(t);
    case 2: return 1.0f - (1.0f - t) * (1.0f - t);
    case 3: return t * t;
    case 4: {
        const float r = 1.0f - t;
        return 1.0f - r * r * r * r;
    }
    case 5: return t * t * t * t;
    case 6: return Bounce(t);
    case 7: return SmoothStep(t);
    case 8: return t;
    default: LogError("Unknown interpolation type"); return t;
    }
}

bool IsColorInterpolation(int kind)
{
    return kind == 7 || kind == 8;
}
