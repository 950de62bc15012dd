// Taking the rift cape off ends the cape's particles, which the cape itself no longer updates.
#include "avatar/AvatarServerValues.h"

#include "avatar/AvatarRenderData.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr uint16_t kRiftCapeItem = 10424;

}  // namespace

void RiftCapeSettings::StopEmittersIfNotWorn(const AvatarRenderData* d)
{
    if (!d || d->GetClothes(true)[kSlotBack] == kRiftCapeItem)
        return;
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    particles->StopEmitter(emitterSlotA);
    particles->StopEmitter(emitterSlotB);
}
