#include "itemrender/kit/ItemEmitters.h"

#include "avatar/AvatarRenderData.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

ParticleEmitter* KeepPoolEmitter(const AvatarRenderData& d, int32_t effectType, int32_t& slot, bool on,
                                 CL_Vec2<float> offset, float direction)
{
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return nullptr;
    if (!on) {
        StopTrackedEmitter(slot, effectType);
        return nullptr;
    }
    ParticleEmitter* emitter = TrackedEmitter(slot, effectType);
    if (!emitter) {
        slot = particles->StartEmitter(effectType, d.m_pos, direction, false);
        emitter = particles->GetEmitter(slot);
    }
    if (!emitter)
        return nullptr;
    emitter->m_vars.m_scale = d.m_scale;
    emitter->m_vars.m_pos = d.m_pos;
    emitter->m_vars.m_offset = offset;
    emitter->m_vars.m_value = direction;
    return emitter;
}

}  // namespace

ParticleManager* ItemParticles() { return GetWorldParticleManager(); }

void StopEmitter(ParticleEmitter& emitter) { emitter.Stop(); }

bool IsRunningEffect(const ParticleEmitter& emitter, int32_t effectType)
{
    return emitter.m_bActive && emitter.m_vars.m_effectType == effectType;
}

bool EnsureEmitter(ParticleEmitter& emitter, int32_t effectType, CL_Vec2<float> pos, float value)
{
    if (IsRunningEffect(emitter, effectType))
        return false;
    emitter.Setup(effectType, pos, value, false);
    return true;
}

ParticleEmitter* TrackedEmitter(int32_t slot, int32_t effectType)
{
    ParticleManager* particles = ItemParticles();
    ParticleEmitter* emitter = particles ? particles->GetEmitter(slot) : nullptr;
    return emitter && emitter->m_vars.m_effectType == effectType ? emitter : nullptr;
}

void StopTrackedEmitter(int32_t& slot, int32_t effectType)
{
    if (ParticleEmitter* emitter = TrackedEmitter(slot, effectType))
        emitter->Stop();
    slot = -1;
}

ParticleEmitter* UpdateAvatarEmitter(const AvatarRenderData& d, int32_t effectType, int32_t& slot, bool on,
                                     CL_Vec2<float> offset)
{
    return KeepPoolEmitter(d, effectType, slot, on, offset, d.m_facingLeft ? -1.0f : 1.0f);
}

ParticleEmitter* UpdateFollowEmitter(const AvatarRenderData& d, int32_t effectType, int32_t& slot, bool on,
                                     CL_Vec2<float> offset)
{
    return KeepPoolEmitter(d, effectType, slot, on, offset, d.m_facingLeft ? 1.0f : -1.0f);
}

ParticleEmitter* StartBurst(int32_t effectType, CL_Vec2<float> pos, float value)
{
    ParticleManager* particles = ItemParticles();
    return particles ? particles->GetEmitter(particles->StartEmitter(effectType, pos, value, false)) : nullptr;
}
