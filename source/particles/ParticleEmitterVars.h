// An emitter's settings block: what outside code edits, through functions applied with
// ParticleManager::ApplyEmitterVars. The defaults are those ParticleEmitter::ResetVars writes;
// `m_targetPos`, `m_itemID`, `m_velocity` and `m_blendMode` survive a reset.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/particles/ParticleV2Vars.h"

#include <cstdint>

struct ParticleEmitterVars {
    CL_Vec2<float> m_pos;
    CL_Vec2<float> m_offset;  // added to m_pos for every particle
    float m_value = 0.0f;  // per-type value: often an angle in degrees; the avatar binders write the facing sign
    int32_t m_priority = 1;  // replacement priority of a busy pool slot
    int32_t m_burstsLeft = 0;  // may go negative
    bool m_bTimed = false;  // keep running after the bursts are used up, until the lifetime ends
    float m_lifetime = 0.0f;  // seconds the emitter may still run
    bool m_bEndless = false;  // never stopped by the lifetime
    float m_burstTimer = 0.0f;  // seconds to the next burst
    float m_interval = 0.0f;
    float m_intervalMin = 0.0f;
    float m_intervalMax = 0.0f;
    bool m_bRandomInterval = false;
    ParticleColor m_color;
    int32_t m_particlesPerBurst = 1;
    CL_Vec2<float> m_targetPos;  // kept by a reset
    CL_Vec2<float> m_scale{1.0f, 1.0f};
    int32_t m_itemID = 0;  // kept by a reset
    CL_Vec2<float> m_velocity;  // kept by a reset
    int32_t m_effectType = 0;  // 1..1027; 0 = none
    bool m_bCountBursts = false;  // bursts fire only while m_burstsLeft > 0
    bool m_bSpeedScale = false;  // linked particles read m_speedScale
    float m_speedScale = 1.0f;
    float m_startDelay = 0.0f;
    bool m_bAlternate = false;  // flipped before every particle of a burst
    CL_Vec2<int> m_cell;
    int32_t m_blendMode = 0;  // kept by a reset
    int32_t m_ownerNetID = 0;  // the avatar that owns the emitter; 0 = nobody
    float m_elapsed = 0.0f;  // seconds run since the start delay ended
    bool m_bFixedPosition = false;  // the owner keeps the emitter where it is instead of moving it along
    // Two fields a starter may set after the start (the near-avatar glow tile sets 0 and 16 on its
    // emitter); no burst type reads them yet.
    int32_t m_furtherField1 = 0;
    float m_furtherField2 = 0.0f;
};
