/*
 * Rewrites a layer's motion fields once per frame: SwayLayer reads the amplitude and period that
 * SetRandomSway stored, and BobLayer advances a phase the caller owns.
 */
#include "source/backgrounds/LayerMotion.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLayerBobTwoPi = 6.2831855f;

}  // namespace

void SwayLayer(Background_Customizable::RenderObject& layer, uint32_t gameTick)
{
    const CL_Vec2<float> sway = layer.m_stepAcceleration[1];
    // The period is clamped at 0 below because a negative one would turn into a huge unsigned
    // number.
    const int32_t period = static_cast<int32_t>(sway.y);
    layer.m_stepAcceleration[0] = {sway.x * SinPulse(static_cast<uint32_t>(std::max(period, 0)), gameTick), 0.0f};
    layer.m_stepTime = 1.0f;
}

void SetRandomSway(Background_Customizable::RenderObject& layer)
{
    const float amplitude = RandomRangeFloat(-1.0f, 1.0f) < 0.0f ? -30.0f : 30.0f;
    layer.m_stepAcceleration[1] = {amplitude, RandomRangeFloat(2250.0f, 3000.0f)};
}

void BobLayer(Background_Customizable::RenderObject& layer, float* phase, float seconds, float amount)
{
    *phase += seconds;
    // One subtraction is enough while a frame is shorter than 2 pi seconds.
    if (*phase > kLayerBobTwoPi)
        *phase -= kLayerBobTwoPi;
    layer.m_cameraVelocity.y = std::sin(*phase) * amount;
}
