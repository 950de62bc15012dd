// ParticleV2::Update: this frame's velocity, position, scale, colour, opacity, rotation and frame
// from the particle's settings, then its death. The steps run in a fixed order; later steps read
// what earlier ones wrote.
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kParticleV2Pi = 3.14159265f;
constexpr int32_t kFlickerEffectType = 519;

float LerpParticle(float a, float b, float t)
{
    return a + (b - a) * t;
}

CL_Vec2<float> LerpParticle(CL_Vec2<float> a, CL_Vec2<float> b, float t)
{
    // The factor is not clamped: 0 gives a, 1 gives b, and the last frame of a life, where t can
    // pass 1, lands slightly beyond b.
    return a + (b - a) * t;
}

float DirectionDegrees(CL_Vec2<float> v)
{
    // The result lies in -180..180, and a zero vector gives 0. For example (0, 1) gives 90.
    return std::atan2(v.y, v.x) * 180.0f / kParticleV2Pi;
}

// The expand (or fade-in) / hold / shrink trapezoid added to the start value. Phase ages that
// would divide by zero hold the edge value instead.
float PlainTrapezoid(float difference, float age, float in, float out, float life)
{
    // With difference 2, in 1, out 3 and life 5, age 0.5 adds 1, age 2 adds the full 2 and age 4
    // adds 1 again. At the end of life nothing is added, so the value is back at its start.
    if (age < in)
        return in > 0.0f ? difference * age / in : difference;
    if (age <= out)
        return difference;
    const float fadeSpan = life - out;
    return fadeSpan > 0.0f ? difference * (1.0f - (age - out) / fadeSpan) : 0.0f;
}

CL_Vec2<float> PlainTrapezoid(CL_Vec2<float> difference, float age, float in, float out, float life)
{
    return {PlainTrapezoid(difference.x, age, in, out, life), PlainTrapezoid(difference.y, age, in, out, life)};
}

float SinPulseOfGame(const IParticleClock& clock, int32_t periodMs)
{
    return SinPulse(static_cast<uint32_t>(periodMs), clock.GetGameTick());
}

ParticleColor LerpParticleColor(const ParticleColor& a, const ParticleColor& b, float t)
{
    return {LerpParticle(a.r, b.r, t), LerpParticle(a.g, b.g, t), LerpParticle(a.b, b.b, t)};
}

float PulseChannel(float c, float s, float minimum)
{
    // At s = 1 the channel keeps its value and at s = 0 it sits on the minimum: 1.0 with minimum
    // 0.2 gives 0.6 at s = 0.5. A negative s would push it below the minimum, which the max
    // catches.
    c -= (1.0f - s) * (c - minimum);
    return std::max(c, minimum);
}

// Hue 0..360 at full saturation and value, as 0..1 channels.
ParticleColor RainbowColor(float hue)
{
    // Negative hues count as 0 and 360 wraps to 0, so the sector is 0..5. Hue 90 gives h = 1.5,
    // sector 1, f = 0.5 and the colour (0.5, 1, 0).
    const float h = std::fmod(std::max(hue, 0.0f), 360.0f) / 60.0f;
    const int32_t sector = static_cast<int32_t>(h);
    const float f = h - static_cast<float>(sector);
    switch (sector) {
    case 0: return {1.0f, f, 0.0f};
    case 1: return {1.0f - f, 1.0f, 0.0f};
    case 2: return {0.0f, 1.0f, f};
    case 3: return {0.0f, 1.0f - f, 1.0f};
    case 4: return {f, 0.0f, 1.0f};
    default: return {1.0f, 0.0f, 1.0f - f};
    }
}

}  // namespace

void ParticleV2::Update(ParticleManager& manager)
{
    const IParticleClock& clock = manager.GetClock();
    // While the clock stands still nothing is touched, so age, frame timer and blink phase resume
    // where they stopped.
    if (!clock.IsRunning())
        return;
    const float dt = clock.GetFrameSeconds();
    ParticleEmitter* link = GetLinkedEmitter();

    // 2. Age.
    m_life += dt;
    const float age = m_life;
    // A lifetime of 0 keeps t at 0 instead of dividing by it; such a particle still dies in step
    // 25 of this same update.
    float t = m_lifetime != 0.0f ? age / m_lifetime : 0.0f;

    // 3. Curves.
    m_curves.Evaluate(*this, t);

    // 4. Velocity.
    m_velocity = m_bLerpVelocity ? LerpParticle(m_startVelocity, m_endVelocity, t) : m_startVelocity;
    // Taken afresh from the setting each frame, because step 15 may replace this copy with a value
    // from the emitter.
    m_orbitPeriodNow = m_orbitPeriod;

    // 5. Homing.
    if (m_bHoming) {
        // Only the length of the start velocity counts here; the direction comes from the heading
        // below.
        const float speed = m_startVelocity.Length();
        const float dist = m_pos.Distance(m_target);
        if (dist <= 6.0f) {
            // Cutting the lifetime short leaves the death to step 25, so an emitter due at death
            // still starts.
            m_lifetime = 0.01f;
        } else {
            float heading = AngleBetweenPointsDeg(m_target, m_pos);
            if (heading < 0.0f)
                heading += 360.0f;
            else if (heading >= 360.0f)
                heading -= 360.0f;
            // The start rotation itself is turned, so it carries the heading from one frame to the
            // next and step 7 draws with it. The step is 540 degrees a second, or 9 degrees at a
            // frame of 1/60 s.
            TurnAngleTowards(&m_startRotation, heading, dt * 360.0f * 1.5f);
            const float radians = m_startRotation * 3.14159f / 180.0f;
            const CL_Vec2<float> direction = UnitVector({std::cos(radians), std::sin(radians)});
            // Closer than 100 the speed falls with the distance, but never under a fifth: half
            // speed at 50, and 0.2 rather than 0.1 at 10.
            const float k = dist <= 100.0f ? std::clamp(dist / 100.0f, 0.2f, 1.0f) : 1.0f;
            m_velocity = direction * (k * speed);
        }
    }

    // 6. Gravity.
    if (m_bGravity)
        m_velocity += m_gravity * age;

    // 7. Base rotation.
    m_angle = link && m_bRotationFromEmitter ? WrapDegrees(link->m_vars.m_value) : m_startRotation;
    // Only the difference is added, so it also works on top of the emitter's angle: base 30, start
    // 0, end 90 at t = 0.5 gives 75. Step 17 would overwrite the result for a velocity-aligned
    // particle.
    if (m_bLerpRotation && !m_bAlignToVelocity)
        m_angle += (m_endRotation - m_startRotation) * t;

    // 8. Scale.
    m_drawScale = m_startScale;
    if (m_bLerpScale) {
        const CL_Vec2<float> difference = m_endScale - m_startScale;
        // With phases the end scale is the plateau, and the particle returns to its start scale;
        // without them it reaches the end scale at t = 1.
        m_drawScale += m_bScalePhases ? PlainTrapezoid(difference, age, m_scaleInEnd, m_scaleOutStart, m_lifetime)
                                      : difference * t;
    }

    // 9. Scale pulse. The start scale (not 1) is what the pulse is taken from.
    if (m_bPulseScale && m_pulsePeriodMs != 0) {
        // With start scale 1 and minimum 0.5, s = 0.5 gives 0.75. A negative s would go below the
        // minimum, hence the clamps.
        const float s = SinPulseOfGame(clock, m_pulsePeriodMs);
        m_drawScale.x -= (m_startScale.x - s) * (m_drawScale.x - m_minScale.x);
        m_drawScale.y -= (m_startScale.y - s) * (m_drawScale.y - m_minScale.y);
        m_drawScale.x = std::max(m_drawScale.x, m_minScale.x);
        m_drawScale.y = std::max(m_drawScale.y, m_minScale.y);
    }

    // 10. Spin.
    m_spin = m_bLerpSpin ? LerpParticle(m_startSpin, m_endSpin, t) : m_startSpin;
    if (m_bSpinFlipsWithX && m_bFlipX)
        m_spin = -m_spin;

    // 11. Opacity.
    m_drawAlpha = m_startAlpha;
    // The first matching case wins: delay, window, mid, phases, then the plain blend. Several
    // switches may be set, so the order of the tests matters.
    if (m_bFadeAlpha) {
        if (age < m_alphaDelay) {
            m_drawAlpha = 0.0f;
        } else if (m_bAlphaWindow) {
            // The window has no ramps: the end opacity applies between the two ages, bounds
            // included, and the start opacity outside them.
            m_drawAlpha = age >= m_alphaInEnd && age <= m_alphaOutStart ? m_endAlpha : m_startAlpha;
        } else if (m_bAlphaMid) {
            // After the plateau the opacity falls from |end - mid|, not from the plateau.
            float add = 0.0f;
            // Start 0.2, mid 1, end 0: the opacity climbs from 0.2 to 1, holds, then falls from 1
            // to 0. In the last phase the start opacity is subtracted here and added back below,
            // so it cancels out.
            if (age < m_alphaInEnd)
                add = m_alphaInEnd > 0.0f ? (m_midAlpha - m_startAlpha) * age / m_alphaInEnd : m_midAlpha - m_startAlpha;
            else if (age <= m_alphaOutStart)
                add = m_midAlpha - m_startAlpha;
            else if (m_lifetime - m_alphaOutStart > 0.0f)
                add = std::fabs(m_endAlpha - m_midAlpha) * (1.0f - (age - m_alphaOutStart) / (m_lifetime - m_alphaOutStart)) -
                      m_startAlpha;
            else
                add = -m_startAlpha;
            m_drawAlpha = m_startAlpha + add;
        } else if (m_bAlphaPhases) {
            m_drawAlpha = m_startAlpha +
                          PlainTrapezoid(m_endAlpha - m_startAlpha, age, m_alphaInEnd, m_alphaOutStart, m_lifetime);
        } else {
            m_drawAlpha = LerpParticle(m_startAlpha, m_endAlpha, t);
        }
    }

    // 12. Blink: starts at opacity 0 and replaces the faded opacity.
    if (m_bBlink && m_pulsePeriodMs != 0) {
        // The offset is three quarters of a turn, so phase 0 gives sin = -1 and opacity 0, and
        // half a period gives 1. The counter belongs to the particle, whereas the scale and colour
        // pulses follow the shared game tick and run in step for equal periods.
        const float phase = static_cast<float>(m_blinkPhaseMs) / static_cast<float>(m_pulsePeriodMs);
        m_drawAlpha = std::sin(phase * 2.0f * kParticleV2Pi + 4.712389f) * 0.5f + 0.5f;
        m_drawAlpha = std::max(m_drawAlpha, m_minAlpha);
        // Whole milliseconds are added, so a frame of 16.7 ms advances the phase by 16.
        m_blinkPhaseMs += static_cast<int32_t>(dt * 1000.0f);
    }

    // 13. Colour and colour pulse.
    ParticleColor color = m_bLerpColor ? LerpParticleColor(m_startColor, m_endColor, t) : m_startColor;
    if (m_bPulseColor && m_pulsePeriodMs != 0) {
        const float s = SinPulseOfGame(clock, m_pulsePeriodMs);
        color.r = PulseChannel(color.r, s, m_minColor.r);
        color.g = PulseChannel(color.g, s, m_minColor.g);
        color.b = PulseChannel(color.b, s, m_minColor.b);
    }
    m_drawColor = color;

    // 14. Rainbow: the hue swings back and forth once every 10 seconds.
    if (m_bRainbow) {
        const float s = SinPulseOfGame(clock, 10000);
        // The pulse of -1..1 is mapped to 0..360; s = 0 gives hue 180, which is (0, 1, 1). This
        // replaces the colour of step 13, pulse included.
        m_drawColor = RainbowColor((s * 0.5f + 0.5f) * 360.0f);
    }

    // 15. The linked emitter's speed scale.
    if (link && link->m_vars.m_bSpeedScale) {
        const float v = link->m_vars.m_speedScale;
        // For an orbit the scale becomes the period, so a larger value is slower: 2 gives one turn
        // a second. Otherwise it scales the whole velocity, with homing and gravity already in it.
        if (m_bOrbit)
            m_orbitPeriodNow = v * 0.5f;
        else
            m_velocity *= v;
    }

    // 16. Position.
    if (link && m_bFollowEmitter) {
        // The position is rebuilt from the emitter each frame, so the motion is the velocity times
        // the whole age: velocity 10 at age 2 lies 20 away. The free branch below adds only this
        // frame's share to the old position.
        m_pos = link->m_vars.m_pos + link->m_vars.m_offset + m_velocity * age + m_emitterOffset;
        if (m_bOrbit && m_orbitPeriod != 0.0f && m_orbitPeriodNow != 0.0f) {
            // Both terms are in turns, so a phase of 0.25 starts the orbit a quarter turn in.
            const float w = (age / m_orbitPeriodNow + m_orbitPhase) * 2.0f * kParticleV2Pi;
            const float sinW = std::sin(w);
            m_pos += CL_Vec2<float>{std::cos(w) * m_orbitRadius.x, sinW * m_orbitRadius.y};
            // This discards the scale of steps 8 and 9. The half of the orbit with a negative sine
            // is drawn smaller, for a positive orbit scale, and is marked as behind.
            m_drawScale = m_startScale + sinW * m_orbitScale;
            m_bBehind = sinW < 0.0f;
        }
    } else {
        m_pos += m_velocity * dt;
    }

    // 17. Align to velocity.
    if (m_bAlignToVelocity)
        m_angle = DirectionDegrees(m_velocity);

    // 18. Rotation offset and spin (from the age, not accumulated).
    if (m_rotationOffset != 0.0f)
        m_angle += m_rotationOffset;
    // The angle was rebuilt in step 7, so the whole turn so far is added: a spin of 90 at age 2
    // adds 180.
    m_angle += age * m_spin;

    // 19. The dragged child emitter.
    if (m_bChildEmitter && !m_bChildOnDeath) {
        ParticleEmitter* child = GetChildEmitter();
        // The type check leaves alone an emitter that has since taken on another effect.
        if (child && child->m_vars.m_effectType == m_childEffectType) {
            child->m_vars.m_pos = m_pos;
            if (m_bChildFollowsRotation)
                child->m_vars.m_value = m_angle;
        }
    }

    // 20. Frames by time.
    if (m_frameCount > 1 && !m_bFrameFromDirection) {
        // At most one frame is advanced per update, and the timer restarts in full without
        // carrying the overrun. Without looping, 4 frames stop at index 3.
        if (m_frameTimer <= 0.0f && (m_bLoopFrames || m_frameIndex < m_frameCount - 1)) {
            m_frameIndex += 1;
            if (m_frameIndex >= m_frameCount)
                m_frameIndex = 0;
            if (m_bSwapAlignment && (m_alignment == 6 || m_alignment == 8))
                m_alignment = m_alignment == 6 ? 8 : 6;
            m_frameTimer = m_frameTime;
        }
        m_frameTimer -= dt;
    }

    // 21. Frames by direction.
    if (m_bFrameFromDirection && link && m_directionFrames != 0) {
        // Eight directions over the full circle are 45 degrees each, so a value of 100 picks frame
        // 2, the first whose upper edge (135) lies above it. With four half-circle frames, 200
        // becomes 20, mirrored, and picks frame 0. If no edge lies above the value, the frame
        // stays as it was.
        const float step = (m_bHalfCircleFrames ? 180.0f : 360.0f) / static_cast<float>(m_directionFrames);
        for (int32_t i = 0; i < m_directionFrames; ++i) {
            float a = link->m_vars.m_value;
            if (m_bHalfCircleFrames && a >= 180.0f) {
                a -= 180.0f;
                m_bFlipX = true;
            }
            if (static_cast<float>(i + 1) * step > a) {
                m_frameIndex = i;
                break;
            }
        }
    }

    // 22. Beam from the linked emitter to its target.
    if (m_bBeam && link) {
        // The beam replaces position, scale and angle, so it must follow the steps that compute
        // them. Length is counted in units of 32: a target 160 away gives an x scale of 5.
        m_pos = link->m_vars.m_pos;
        m_target = link->m_vars.m_targetPos;
        const CL_Vec2<float> d = m_target - m_pos;
        m_drawScale = {d.Length() / 32.0f, 1.0f};
        m_angle = DirectionDegrees(d);
    }

    // 23. Sine movements.
    for (int32_t i = 0; i < m_sineMovementCount; ++i)
        m_sineMovements[static_cast<size_t>(i)].Apply(t, *this);

    // 24. Type 519 flickers smaller as its life runs out.
    if (m_effectType == kFlickerEffectType && age > 0.02f && m_lifetime != 0.0f) {
        // The upper bound shrinks with the remaining life: lifetime 2 at age 1.5 draws from 0.01
        // to 0.25. Past the end it turns negative, and the max below keeps the scale positive.
        const float r = RandomRangeFloat(0.01f, (m_lifetime - age) / m_lifetime);
        const float s = std::max(r, 0.01f);
        m_drawScale = {s, s};
    }

    // 25. Death: at the end of life, or at once when the followed emitter stopped or changed type.
    bool dies = age >= m_lifetime;
    // A particle that was never linked is exempt and lives out its time.
    if (m_bFollowEmitter && m_emitter.IsSet()) {
        const ParticleEmitter* followed = GetLinkedEmitter();
        if (!followed || !followed->m_bActive || followed->m_vars.m_effectType != m_effectType)
            dies = true;
    }
    // This has to come last, since it resets the settings that the steps above read.
    if (dies)
        Die(manager);
}

void ParticleV2::Die(ParticleManager& manager)
{
    if (m_bChildEmitter && m_bChildOnDeath) {
        // The child starts before the reset, which would clear its type and switches. The particle
        // still counts as in use meanwhile, as its types become 0 only afterwards.
        const int32_t slot = manager.StartEmitter(m_childEffectType, m_pos, 0.0f, m_bChildSound);
        // No emitter may come back for the slot; the particle then dies without a child.
        if (ParticleEmitter* child = manager.GetEmitter(slot)) {
            child->m_vars.m_scale = m_childScale;
            if (m_bChildHasTarget)
                child->m_vars.m_targetPos = m_childTarget;
            child->m_vars.m_value = DirectionDegrees(m_velocity);
        }
    }
    m_type = 0;
    m_effectType = 0;
    Reset();
}
