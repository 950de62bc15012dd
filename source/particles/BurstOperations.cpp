/*
 * Turns angles, random draws and positions into the scales and rotations that particles are given.
 * The functions keep no state between calls; RandomSign and ScatterBeam draw random numbers, so
 * equal arguments can give different results. Angles go in and out in degrees, while the
 * trigonometry works in radians.
 */
#include "source/particles/BurstOperations.h"

#include "engine/core/FloatToInt.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleV2.h"

#include <cmath>

namespace {

constexpr float kBurstOpsRadToDeg = 180.0f / 3.14159265f;

}  // namespace

float GetFrameSecondsUnlessPaused(const IParticleClock& clock)
{
    return clock.IsGamePaused() ? 0.0f : static_cast<float>(clock.GetDeltaTickMs()) / 1000.0f;
}

float RandomSign()
{
    return static_cast<float>(SignOf(RandomRangeFloat(-1.0f, 1.0f)));
}

void WrapDegreesInt(float& degrees)
{
    // Truncation goes toward zero and the remainder keeps its sign, hence the correction below:
    // -30.7 becomes -30, then 330.
    int32_t whole = TruncateToInt(degrees) % 360;
    if (whole < 0)
        whole += 360;
    degrees = static_cast<float>(whole);
}

// For angle 0 and side 1 the point is (32, -8): scale is about 1.1, and the angle of about -14
// degrees becomes 166 after the half turn.
void ArcPointAngle(float angle, int32_t side, float& scale, float& outAngle)
{
    const float s = side == 1 ? -2.0f : 2.0f;
    const float radians = angle / kBurstOpsRadToDeg;
    const CL_Vec2<float> p{30.0f * std::cos(radians) - s, 30.0f * std::sin(radians) - 8.0f};
    scale = p.Length() / 30.0f;
    outAngle = std::atan2(p.y, p.x) * kBurstOpsRadToDeg;
    if (side == 1)
        outAngle += 180.0f;
}

void ScatterBeam(const CL_Vec2<float>& origin, const ParticleV2& particle, bool sideFlag, int32_t kind, float extent,
                 CL_Vec2<float>& scale, float& angle)
{
    const float r = 16.0f * extent;
    CL_Vec2<float> offset;
    switch (kind) {
    case 0: offset = {r, RandomRangeFloat(-r, r)}; break;
    case 1: offset = {-r, RandomRangeFloat(-r, r)}; break;
    case 2: offset = {RandomRangeFloat(-r, r), r}; break;
    case 3: offset = {RandomRangeFloat(-r, r), -r}; break;
    default: {
        const float u = RandomRangeFloat(-r, r);
        const float v = RandomRangeFloat(-r, r);
        offset = {u, v};
        break;
    }
    }
    const CL_Vec2<float> d = origin + offset - particle.m_pos;
    // A distance of 32 gives a length scale of 1.5, and 64 gives 2.5; the width stays 1.
    scale = {(d.Length() - 32.0f) / 32.0f + 1.5f, 1.0f};
    const CL_Vec2<float> direction = sideFlag ? -d : d;
    angle = std::atan2(direction.y, direction.x) * kBurstOpsRadToDeg;
}
