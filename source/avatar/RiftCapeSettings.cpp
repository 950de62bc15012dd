// Taking the rift cape off ends the cape's particles, which the cape itself no longer updates.
#include "avatar/AvatarServerValues.h"

#include "avatar/AvatarRenderData.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr uint16_t kRiftCapeItem = 10424;

}  // namespace

void RiftCapeSettings::StopEmittersIfNotWorn(const AvatarRenderData* d) const
{
    if ((emitterSlotA < 0 && emitterSlotB < 0) || !d || d->GetClothes(true)[kSlotBack] == kRiftCapeItem)
        return;
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    for (const int32_t slot : {emitterSlotA, emitterSlotB}) {
        ParticleEmitter* emitter = particles->GetEmitter(slot);
        if (emitter && (emitter->m_vars.m_effectType == 592 || emitter->m_vars.m_effectType == 593))
            emitter->Stop();
    }
}
