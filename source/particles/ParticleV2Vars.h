// The settings block of a ParticleV2: what a burst writes when it creates the particle, with the
// values a reset gives. The emitter embeds one too (never read there).
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/particles/EmitterRef.h"

#include <cstdint>

struct ParticleColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;

    friend bool operator==(const ParticleColor&, const ParticleColor&) = default;
};

inline constexpr int32_t kParticleFrameCells = 16;
inline constexpr int32_t kParticleSineMovements = 2;

// Every field a burst sets is read by every frame's update or draw, so the block is kept small: the
// switches together, then the numbers every update reads, then those that only some switches make
// it read. The cell table, the curves, the sine movements and the
// settings that only the burst and the particle's death read are kept apart from it in the particle.
struct ParticleV2Vars {
    bool m_bLerpVelocity = false;
    bool m_bLerpRotation = false;
    bool m_bLerpSpin = false;
    bool m_bLoopFrames = true;
    bool m_bLerpScale = false;
    bool m_bScalePhases = false;
    bool m_bAlphaMid = false;
    bool m_bFadeAlpha = false;
    bool m_bAlphaPhases = false;
    bool m_bAlphaWindow = false;
    bool m_bLerpColor = false;
    bool m_bGravity = false;
    bool m_bAlignToVelocity = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    bool m_bPulseScale = false;
    bool m_bBlink = false;
    bool m_bPulseColor = false;
    bool m_bRainbow = false;
    bool m_bChildEmitter = false;
    bool m_bChildOnDeath = false;
    bool m_bChildSound = false;
    bool m_bChildHasTarget = false;
    bool m_bChildFollowsRotation = false;
    bool m_bFrameFromDirection = false;
    bool m_bHalfCircleFrames = false;
    bool m_bSpinFlipsWithX = false;
    bool m_bSwapAlignment = false;
    bool m_bBeam = false;
    bool m_bOrbit = false;
    bool m_bHoming = false;
    bool m_bSmooth = false;
    float m_lifetime = 1.0f;
    CL_Vec2<float> m_pos;  // kept by a reset
    CL_Vec2<float> m_startVelocity;
    CL_Vec2<float> m_startScale{1.0f, 1.0f};
    float m_startRotation = 0.0f;
    float m_startSpin = 0.0f;
    float m_startAlpha = 1.0f;
    ParticleColor m_startColor;
    int32_t m_frameCount = 0;
    float m_frameTime = 0.0f;
    float m_frameTimer = 0.0f;
    int32_t m_particleBlend = 2;
    float m_rotationOffset = 0.0f;
    float m_orbitPeriod = 2.0f;
    CL_Vec2<float> m_endVelocity;
    CL_Vec2<float> m_endScale{1.0f, 1.0f};
    CL_Vec2<float> m_gravity;
    float m_endRotation = 0.0f;
    float m_endSpin = 0.0f;
    float m_endAlpha = 1.0f;
    float m_midAlpha = 0.0f;
    float m_scaleInEnd = 0.0f;
    float m_scaleOutStart = 0.0f;
    float m_alphaInEnd = 0.0f;
    float m_alphaOutStart = 0.0f;
    float m_alphaDelay = 0.0f;
    ParticleColor m_endColor;
    CL_Vec2<float> m_minScale;
    float m_minAlpha = 0.0f;
    ParticleColor m_minColor{0.0f, 0.0f, 0.0f};
    int32_t m_pulsePeriodMs = 1;
    CL_Vec2<float> m_orbitRadius{1.0f, 1.0f};
    float m_orbitScale = 0.3f;
    float m_orbitPhase = 0.0f;
    int32_t m_directionFrames = 0;
    CL_Vec2<float> m_target;  // kept by a reset
    EmitterRef m_childEmitter;  // the emitter dragged along by the particle
    int32_t m_childEffectType = 0;
};

// The values a reset gives the block. Out of line, so that a reset copies them as the plain block
// they are (a few vector moves) instead of clearing the block first.
[[gnu::noinline]] const ParticleV2Vars& GetDefaultParticleV2Vars();
