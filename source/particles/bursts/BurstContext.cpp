#include "source/particles/bursts/BurstContext.h"

#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"

namespace burst {

BurstContext::BurstContext(ParticleManager& m, ParticleEmitter& e, ParticleV2& p, int32_t i)
    : manager(m), emitter(e), particle(p), index(i), spawn(p.m_pos)
{
    // Four at a time, which compilers turn into vector stores, and unrolled: left to itself a
    // compiler may clear a block this size with a string instruction, whose start-up alone costs
    // more than the stores, or with a loop whose steps cost three times its stores, for every
    // particle of every burst.
    static_assert(kLocalCount % 4 == 0);
#pragma GCC unroll 24
    for (size_t k = 0; k < locals.size(); k += 4) {
        locals[k] = 0.0f;
        locals[k + 1] = 0.0f;
        locals[k + 2] = 0.0f;
        locals[k + 3] = 0.0f;
    }
}

ParticleEmitter* BurstContext::GetStarted() const
{
    return manager.GetEmitter(started);
}

ParticleEmitter* BurstContext::StartEmitter(int32_t type, CL_Vec2<float> pos, float direction, bool playSound)
{
    started = manager.StartEmitter(type, pos, direction, playSound);
    return GetStarted();
}

void BurstContext::Carry(const ParticleEmitter* carried)
{
    if (!carried)
        return;
    particle.m_childEmitter = carried->GetRef();
    particle.m_bChildEmitter = true;
    particle.m_childEffectType = carried->m_vars.m_effectType;
}

}  // namespace burst
