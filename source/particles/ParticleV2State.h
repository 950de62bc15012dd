// What a ParticleV2 holds beside its settings: its effect type (0 = a free record) and the switches
// the draw passes pick it by, its link to its emitter, its own sheet, and this frame's drawn values.
// The block follows the base record directly: with the base record's age and priority it makes the
// one cache line of a particle that the pool's searches and the draw passes read.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/particles/EmitterRef.h"
#include "source/particles/ParticleSheetGrid.h"
#include "source/particles/ParticleSheets.h"
#include "source/particles/ParticleV2Vars.h"

#include <cstdint>

class SurfaceAnim;

struct ParticleV2State {
    int32_t m_effectType = 0;  // 0 = free slot
    bool m_bBehind = false;
    bool m_bAvatarLayer = false;
    bool m_bFollowEmitter = false;
    bool m_bRotationFromEmitter = false;
    EmitterRef m_emitter;  // the emitter that created the particle, when linked
    CL_Vec2<float> m_emitterOffset;
    int32_t m_blinkPhaseMs = 0;
    int32_t m_alignment = 1;
    SurfaceAnim* m_pSurface = nullptr;  // own sheet; null = the shared sheet
    ParticleSheetId m_sheetId = ParticleSheetId::kCount;  // the burst sheet m_pSurface is; kCount = none of them
    ParticleSheetGrid m_sheetGrid;  // how the particle cuts m_pSurface; unset = as the surface is cut
    CL_Vec2<float> m_velocity;
    CL_Vec2<float> m_drawScale;
    float m_orbitPeriodNow = 0.0f;
    ParticleColor m_drawColor;
    float m_drawAlpha = 0.0f;
    float m_spin = 0.0f;
    int32_t m_frameIndex = 0;
    int32_t m_sineMovementCount = 0;
};
