// What one particle's settings work on while a burst sets it up: the manager, the bursting emitter,
// the new particle and its place in the burst, the row's named values, and the emitter the row
// started last. The interpreter and the native rows share it.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/particles/bursts/BurstOps.h"

#include <array>
#include <cstdint>

class ParticleEmitter;
class ParticleManager;
class ParticleV2;

namespace burst {

struct BurstContext {
    BurstContext(ParticleManager& m, ParticleEmitter& e, ParticleV2& p, int32_t i);

    ParticleManager& manager;
    ParticleEmitter& emitter;
    ParticleV2& particle;
    int32_t index = 0;
    // Where the frame placed the particle: the emitter's position plus its offset.
    CL_Vec2<float> spawn;
    // Every one 0 until the row sets it.
    std::array<float, kLocalCount> locals;
    // The slot of the emitter the row started last, -1 when none could be had.
    int32_t started = -1;
    // Rows that reuse other rows, counted so that a loop of reuses cannot run away.
    int32_t depth = 0;

    CL_Vec2<float> GetLocalVector(VecLocal v) const { return {locals[v.slot], locals[v.slot + 1u]}; }
    void SetLocalVector(VecLocal v, CL_Vec2<float> value)
    {
        locals[v.slot] = value.x;
        locals[v.slot + 1u] = value.y;
    }
    // The started emitter, or null when the last start had no slot.
    ParticleEmitter* GetStarted() const;
    // Starts an emitter as a row does (never in the slot of the bursting emitter) and keeps its slot.
    ParticleEmitter* StartEmitter(int32_t type, CL_Vec2<float> pos, float direction, bool playSound);
    // The particle carries the emitter along (nothing for null).
    void Carry(const ParticleEmitter* emitter);
};

}  // namespace burst
