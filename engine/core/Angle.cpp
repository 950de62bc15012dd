// The angle's unit conversions and normalisation, with the single-precision π the game's data
// was tuned against.
#include "engine/core/Angle.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

}  // namespace

Angle::Angle(float value, int unit)
    : m_value(unit == kAngleRadians ? value : value * kPi / 180.0f)
{
}

Angle Angle::operator*(float scale) const
{
    return Angle(m_value * scale, kAngleRadians);
}

void Angle::Normalize()
{
    m_value = std::fmod(m_value, kTwoPi);
    if (m_value < 0.0f)
        m_value += kTwoPi;
    // A tiny negative remainder plus 2π rounds to 2π itself, which is the same direction as 0.
    if (m_value >= kTwoPi)
        m_value = 0.0f;
}

float Angle::ToDegrees() const
{
    return m_value * 180.0f / kPi;
}
