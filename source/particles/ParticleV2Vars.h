// The settings block of a ParticleV2: what a burst writes when it creates the particle, with the
// values a reset gives. The emitter embeds one too (never read there).
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/particles/EmitterRef.h"
#include "source/particles/ParticleCurveSet.h"
#include "source/particles/ParticleSineMovement.h"

#include <array>
#include <cstdint>

struct ParticleColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;

    friend bool operator==(const ParticleColor&, const ParticleColor&) = default;
};

inline constexpr int32_t kParticleFrameCells = 16;
inline constexpr int32_t kParticleSineMovements = 2;

struct ParticleV2Vars {
    int32_t m_tag = 0;
    CL_Vec2<float> m_startVelocity;
    CL_Vec2<float> m_endVelocity;
    bool m_bLerpVelocity = false;
    float m_startRotation = 0.0f;
    float m_endRotation = 0.0f;
    bool m_bLerpRotation = false;
    float m_startSpin = 0.0f;
    float m_endSpin = 0.0f;
    bool m_bLerpSpin = false;
    // Texture cells (x, y); frame i draws cell i. A reset keeps them.
    std::array<CL_Vec2<int>, kParticleFrameCells> m_frames{};
    int32_t m_frameCount = 0;
    float m_frameTime = 0.0f;
    float m_frameTimer = 0.0f;
    bool m_bLoopFrames = true;
    CL_Vec2<float> m_startScale{1.0f, 1.0f};
    CL_Vec2<float> m_endScale{1.0f, 1.0f};
    bool m_bLerpScale = false;
    bool m_bScalePhases = false;
    float m_scaleInEnd = 0.0f;
    float m_scaleOutStart = 0.0f;
    bool m_bAlphaMid = false;
    float m_startAlpha = 1.0f;
    float m_endAlpha = 1.0f;
    float m_midAlpha = 0.0f;
    bool m_bFadeAlpha = false;
    bool m_bAlphaPhases = false;
    bool m_bAlphaWindow = false;
    float m_alphaInEnd = 0.0f;
    float m_alphaOutStart = 0.0f;
    float m_alphaDelay = 0.0f;
    ParticleColor m_startColor;
    ParticleColor m_endColor;
    bool m_bLerpColor = false;
    CL_Vec2<float> m_gravity;
    bool m_bGravity = false;
    bool m_bAlignToVelocity = false;
    float m_rotationOffset = 0.0f;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    int32_t m_particleBlend = 2;
    bool m_bPulseScale = false;
    CL_Vec2<float> m_minScale;
    bool m_bBlink = false;
    float m_minAlpha = 0.0f;
    bool m_bPulseColor = false;
    ParticleColor m_minColor{0.0f, 0.0f, 0.0f};
    int32_t m_pulsePeriodMs = 1;
    bool m_bRainbow = false;
    float m_lifetime = 1.0f;
    CL_Vec2<float> m_pos;  // kept by a reset
    CL_Vec2<float> m_target;  // kept by a reset
    CL_Vec2<float> m_extra;
    EmitterRef m_childEmitter;  // the emitter dragged along by the particle
    bool m_bChildEmitter = false;
    bool m_bChildOnDeath = false;
    int32_t m_childEffectType = 0;
    CL_Vec2<float> m_childScale{1.0f, 1.0f};
    bool m_bChildSound = false;
    bool m_bChildHasTarget = false;
    CL_Vec2<float> m_childTarget;  // kept by a reset
    bool m_bChildFollowsRotation = false;
    bool m_bBehind = false;
    bool m_bAvatarLayer = false;
    bool m_bFrameFromDirection = false;
    int32_t m_directionFrames = 0;
    bool m_bHalfCircleFrames = false;
    bool m_bSpinFlipsWithX = false;
    bool m_bSwapAlignment = false;
    bool m_bBeam = false;
    CL_Vec2<float> m_orbitRadius{1.0f, 1.0f};
    float m_orbitPeriod = 2.0f;
    float m_orbitScale = 0.3f;
    float m_orbitPhase = 0.0f;
    bool m_bOrbit = false;
    bool m_bHoming = false;
    bool m_bSmooth = false;
    // Held in the record: a burst attaches them without allocating.
    ParticleCurveSet m_curves;
    std::array<ParticleSineMovement, kParticleSineMovements> m_sineMovements{};
    int32_t m_sineMovementCount = 0;
};
