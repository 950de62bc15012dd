// A sideways swing laid over a straight flight: the particle travels from `m_start` to its target
// over its life and swings `m_waves` times to one side and back.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class ParticleV2;

class ParticleSineMovement {
public:
    ParticleSineMovement() = default;
    ParticleSineMovement(int32_t side, CL_Vec2<float> start, float waves, float amplitude, float phaseMs)
        : m_side(side), m_waves(waves), m_start(start), m_phaseMs(phaseMs), m_amplitude(amplitude)
    {
    }
    // Sets the particle's position for the normalised age t.
    void Apply(float t, ParticleV2& particle) const;

    int32_t m_side = 1;
    float m_waves = 1.0f;
    CL_Vec2<float> m_start;
    float m_phaseMs = 0.0f;
    float m_amplitude = 0.0f;
};
