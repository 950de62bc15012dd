// The keyframe curves of one particle, held in the particle itself: a burst can give a particle a
// few curves without allocating, and a copied particle keeps curves that drive its own fields (each
// curve names its field by member, not by address). Keys are kept sorted by time, stably: two keys
// at one time make the value jump there. A curve or key beyond the capacity is dropped (the bursts
// stay well inside it).
#pragma once

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>

struct ParticleV2Vars;

struct ParticleCurveKey {
    float time = 0.0f;
    CL_Vec2<float> value;  // a float curve uses x
};

class ParticleCurveSet {
public:
    static constexpr int32_t kMaxCurves = 4;
    static constexpr int32_t kMaxKeys = 8;

    using FloatField = float ParticleV2Vars::*;
    using VectorField = CL_Vec2<float> ParticleV2Vars::*;

    ParticleCurveSet() = default;
    // A copy takes the curves in use and their keys only: the storage past them is never read, and a
    // reset record (no curves) is copied at the cost of its header.
    ParticleCurveSet(const ParticleCurveSet& other) { *this = other; }
    ParticleCurveSet& operator=(const ParticleCurveSet& other);

    // Starts a curve on a field; later keys go to it. False when the set is full.
    bool BeginFloat(FloatField field);
    bool BeginVector(VectorField field);
    // A key of the curve begun last, in stable time order. The first key given writes its value into
    // the field at once.
    void AddKey(ParticleV2Vars& owner, float time, CL_Vec2<float> value);
    // Every curve sets its field to its value at time t, taken modulo 1.
    void Evaluate(ParticleV2Vars& owner, float t) const;

    int32_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    void Clear()
    {
        m_count = 0;
        m_lastRefused = false;
    }
    int32_t GetKeyCount(int32_t curve) const { return m_curves[static_cast<size_t>(curve)].keyCount; }
    const ParticleCurveKey& GetKey(int32_t curve, int32_t key) const
    {
        return m_curves[static_cast<size_t>(curve)].keys[static_cast<size_t>(key)];
    }
    // The value of one curve at time t (no field is written).
    CL_Vec2<float> ValueAt(int32_t curve, float t) const;
    FloatField GetFloatField(int32_t curve) const { return m_curves[static_cast<size_t>(curve)].floatField; }
    VectorField GetVectorField(int32_t curve) const { return m_curves[static_cast<size_t>(curve)].vectorField; }

private:
    struct Curve {
        FloatField floatField = nullptr;
        VectorField vectorField = nullptr;
        uint8_t keyCount = 0;
        std::array<ParticleCurveKey, kMaxKeys> keys{};
    };

    // The count first: a frame reads it of every particle, the curves only of those that have some.
    int32_t m_count = 0;
    // A curve refused for want of room takes its keys nowhere.
    bool m_lastRefused = false;
    std::array<Curve, kMaxCurves> m_curves{};
};
