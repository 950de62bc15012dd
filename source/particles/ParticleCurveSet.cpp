/*
 * Builds keyframe curves in fixed arrays and writes their interpolated values into a
 * ParticleV2Vars. A Begin call claims the next slot and the AddKey calls after it fill that slot,
 * so call order decides which curve a key joins. Evaluate then passes each slot to ValueAt, which
 * relies on the sorting done by AddKey.
 */
#include "source/particles/ParticleCurveSet.h"

#include "source/particles/ParticleV2Vars.h"

#include <algorithm>
#include <cmath>

ParticleCurveSet& ParticleCurveSet::operator=(const ParticleCurveSet& other)
{
    if (this == &other)
        return *this;
    m_count = other.m_count;
    m_lastRefused = other.m_lastRefused;
    for (size_t c = 0; c < static_cast<size_t>(m_count); ++c) {
        Curve& to = m_curves[c];
        const Curve& from = other.m_curves[c];
        to.floatField = from.floatField;
        to.vectorField = from.vectorField;
        to.keyCount = from.keyCount;
        std::copy_n(from.keys.begin(), from.keyCount, to.keys.begin());
    }
    return *this;
}

bool ParticleCurveSet::BeginFloat(FloatField field)
{
    // A null field is refused as well. Without the flag, the keys that follow would join the last
    // accepted curve.
    m_lastRefused = m_count >= kMaxCurves || !field;
    if (m_lastRefused)
        return false;
    Curve& curve = m_curves[static_cast<size_t>(m_count++)];
    curve.floatField = field;
    curve.vectorField = nullptr;
    // Clear leaves old slots filled, so a reused slot would otherwise keep its earlier keys.
    curve.keyCount = 0;
    return true;
}

bool ParticleCurveSet::BeginVector(VectorField field)
{
    m_lastRefused = m_count >= kMaxCurves || !field;
    if (m_lastRefused)
        return false;
    Curve& curve = m_curves[static_cast<size_t>(m_count++)];
    curve.floatField = nullptr;
    curve.vectorField = field;
    curve.keyCount = 0;
    return true;
}

void ParticleCurveSet::AddKey(ParticleV2Vars& owner, float time, CL_Vec2<float> value)
{
    if (m_lastRefused || m_count == 0)
        return;
    Curve& curve = m_curves[static_cast<size_t>(m_count - 1)];
    if (curve.keyCount >= kMaxKeys)
        return;
    // This is the first key in call order, which need not be the earliest in time.
    if (curve.keyCount == 0) {
        if (curve.floatField)
            owner.*curve.floatField = value.x;
        else
            owner.*curve.vectorField = value;
    }
    // Insertion after every key of the same or an earlier time keeps equal times in their given order.
    size_t at = curve.keyCount;
    // Adding time 0.5 to keys at 0, 0.5 and 1 shifts only the last, and the new key lands at index
    // 2.
    while (at > 0 && curve.keys[at - 1].time > time) {
        curve.keys[at] = curve.keys[at - 1];
        --at;
    }
    curve.keys[at] = {time, value};
    ++curve.keyCount;
}

CL_Vec2<float> ParticleCurveSet::ValueAt(int32_t index, float t) const
{
    const Curve& curve = m_curves[static_cast<size_t>(index)];
    if (curve.keyCount == 0)
        return {};
    // 1.25 becomes 0.25, -0.25 becomes 0.75 and exactly 1 becomes 0; NaN and infinity count as 0.
    t = std::isfinite(t) ? std::fmod(t, 1.0f) : 0.0f;
    if (t < 0.0f)
        t += 1.0f;
    const ParticleCurveKey& first = curve.keys[0];
    const ParticleCurveKey& last = curve.keys[curve.keyCount - 1u];
    if (t <= first.time)
        return first.value;
    if (t >= last.time)
        return last.value;
    size_t next = 1;
    // Here t lies between the first and last key times, so the scan stops at the last key at the
    // latest.
    while (curve.keys[next].time < t)
        ++next;
    const ParticleCurveKey& after = curve.keys[next];
    const ParticleCurveKey& before = curve.keys[next - 1];
    const float span = after.time - before.time;
    if (span <= 0.0f)
        return after.value;
    // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25, so values 10 and 30 yield 15.
    const float f = (t - before.time) / span;
    return before.value + (after.value - before.value) * f;
}

void ParticleCurveSet::Evaluate(ParticleV2Vars& owner, float t) const
{
    for (int32_t i = 0; i < m_count; ++i) {
        const Curve& curve = m_curves[static_cast<size_t>(i)];
        // A curve without keys must leave its field untouched.
        if (curve.keyCount == 0)
            continue;
        const CL_Vec2<float> value = ValueAt(i, t);
        if (curve.floatField)
            owner.*curve.floatField = value.x;
        else
            owner.*curve.vectorField = value;
    }
}
