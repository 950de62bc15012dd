// Clamps, interpolation, angles, pulses and fades.
#include "engine/util/MathUtils.h"

#include "engine/core/Angle.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Message.h"

#include <cmath>
#include <cstdlib>

namespace {

// The π the game's pulses were tuned with: a little short of the float nearest π.
constexpr float kPulsePi = 3.141592f;

float PulsePhase(uint32_t period, uint32_t tick)
{
    if (period == 0)
        return 0.0f;
    return 2.0f * kPulsePi * static_cast<float>(tick % period) / static_cast<float>(period);
}

}  // namespace

float ClampFloat(float v, float lo, float hi)
{
    if (v < lo)
        return lo;
    return hi < v ? hi : v;
}

void ClampInPlace(float* v, float lo, float hi)
{
    if (*v < lo)
        *v = lo;
    else if (*v > hi)
        *v = hi;
}

float Lerp(float a, float b, float t)
{
    return a - (a - b) * t;
}

CL_Vec3 LerpVector3(const CL_Vec3& a, const CL_Vec3& b, float t)
{
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

float ToUnitRange(float x)
{
    return (x + 1.0f) * 0.5f;
}

float FractionalPart(float x)
{
    return x - std::floor(x);
}

int32_t SignOf(float x)
{
    if (x > 0.0f)
        return 1;
    if (x < 0.0f)
        return -1;
    return 0;
}

int32_t BoolToSign(bool b)
{
    return b ? 1 : -1;
}

bool IsEven(uint32_t n)
{
    return (n & 1u) == 0;
}

int32_t PositiveModulo(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    // In 64 bits, INT32_MIN % -1 and |INT32_MIN| stay defined.
    const int64_t divisor = b;
    const int64_t r = a % divisor;
    return static_cast<int32_t>(r < 0 ? r + std::llabs(divisor) : r);
}

float AngleBetweenPoints(const CL_Vec2<float>& a, const CL_Vec2<float>& b)
{
    return std::atan2(a.y - b.y, a.x - b.x);
}

float AngleBetweenPointsDeg(const CL_Vec2<float>& a, const CL_Vec2<float>& b)
{
    return Angle(AngleBetweenPoints(a, b), kAngleRadians).ToDegrees();
}

float WrapDegrees(float x)
{
    if (x < 0.0f)
        x += 360.0f;
    if (x >= 360.0f)
        x -= 360.0f;
    return x;
}

void TurnAngleTowards(float* angle, float target, float step)
{
    // No step from or to no number ends anywhere: NaN would stay for good.
    if (!std::isfinite(target) || !std::isfinite(step))
        return;
    if (!std::isfinite(*angle)) {
        *angle = target;
        return;
    }
    // The distance and the step are compared in double precision: in float, large angles round
    // differently and the turn would stop somewhere else.
    const double distance = std::fabs(static_cast<double>(target) - static_cast<double>(*angle));
    const double s = distance < step ? distance : static_cast<double>(step);
    if (distance < 180.0) {
        *angle = static_cast<float>(target > *angle ? *angle + s : *angle - s);
        return;
    }
    // The short way crosses 0/360.
    if (*angle > target) {
        *angle = static_cast<float>(*angle + s);
        // fmod in place of repeated subtraction: a huge angle would never get below 360 by
        // steps; below 720 both are the same single exact subtraction.
        if (*angle >= 360.0f)
            *angle = std::fmod(*angle, 360.0f);
    } else {
        *angle = static_cast<float>(*angle - s);
        if (*angle < 0.0f)
            *angle += 360.0f;
    }
}

void MoveTowards(float* value, float target, float step)
{
    if (*value > target) {
        *value -= step;
        if (*value < target)
            *value = target;
        return;
    }
    *value += step;
    if (*value > target)
        *value = target;
}

CL_Vec2<float> UnitVector(CL_Vec2<float> v)
{
    const float length = v.Length();
    return length > 0.0f ? v / length : CL_Vec2<float>();
}

float PositionNoise(const CL_Vec2<float>& p)
{
    const float v = std::cos(p.y * 8783.65f + p.x * 9843.43f) * 54353.87f;
    return v - std::floor(v);
}

float SinPulse(uint32_t period, uint32_t tick)
{
    return std::sin(PulsePhase(period, tick));
}

float CosPulse(uint32_t period, uint32_t tick)
{
    return std::cos(PulsePhase(period, tick));
}

float SinPulseGame(uint32_t period) { return SinPulse(period, GetTick(TIMER_GAME)); }

float SinPulseSystem(uint32_t period) { return SinPulse(period, GetTick(TIMER_SYSTEM)); }

float FadeInOutFactor(int32_t t, int32_t length, int32_t fadeIn, int32_t fadeOut)
{
    if (t < 1 || t >= length)
        return 0.0f;
    // 64-bit sums: lengths near the int32 limits must not overflow.
    const int64_t fadeOutStart = static_cast<int64_t>(length) - fadeOut;
    if (t > fadeOutStart)
        return 1.0f - static_cast<float>(t - fadeOutStart) / static_cast<float>(fadeOut);
    if (t < fadeIn)
        return static_cast<float>(t) / static_cast<float>(fadeIn);
    return 1.0f;
}
