/*
 * Fires one hand effect per punch and gets ready again when the avatar stands. Update does both,
 * using an armed flag kept per wearer, so one avatar's punch does not use up another's shot.
 */
#include "itemrender/ParticlesTesterRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr int32_t kParticlesTesterItem = 9726;
constexpr int32_t kParticlesTesterShotEffect = 356;

}  // namespace

// Filed and drawn under its own item, so the hand layer draws the tester's record and no other
// item's layer reaches it.
ParticlesTesterRenderObject::ParticlesTesterRenderObject() : GenericAvatarRenderObject(kSlotHand, kParticlesTesterItem)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<ParticlesTesterRenderObject::State> ParticlesTesterRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void ParticlesTesterRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    ParticleEmitter& hand = GetParticles();
    // The flag is cleared after firing, so a punch lasting many frames fires once. Punches that
    // follow each other without a standing frame between them fire only the first time.
    if (d->m_animState == kAnimPunch && state->m_armed) {
        if (hand.m_bActive)
            StopEmitter(hand);
        hand.Setup(kParticlesTesterShotEffect, {}, d->m_facingLeft ? 1.0f : -1.0f, false);
        state->m_armed = false;
    }
    // Standing both ends the running effect and arms the next punch.
    if (d->m_animState == kAnimStand) {
        StopEmitter(hand);
        state->m_armed = true;
    }
}

void ParticlesTesterRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
