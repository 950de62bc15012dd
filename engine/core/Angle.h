// An angle held in radians, built from degrees or radians.
#pragma once

// Units of the Angle constructor; any unit other than radians is taken as degrees.
inline constexpr int kAngleDegrees = 0;
inline constexpr int kAngleRadians = 1;

class Angle {
public:
    constexpr Angle() = default;
    Angle(float value, int unit);

    Angle operator*(float scale) const;

    // Brings the value into [0, 2π).
    void Normalize();

    float ToDegrees() const;
    float ToRadians() const { return m_value; }

private:
    float m_value = 0.0f;
};
