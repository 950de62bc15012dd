/*
 * Scatters sparkles around the wearer's companion pet and adjusts the back arm for one feet item.
 * UpdateEffects decides whether the item is hidden, and EmitPetParticles spawns on the 300 ms
 * tick. Drawing is left to the base class.
 */
#include "itemrender/ParticlePetRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

namespace {

constexpr int32_t kParticlePetSparkleEffect = 18;
constexpr int32_t kParticlePetSparkleSpread = 10;
// Feet item 10390 holds the back arm straight down.
constexpr uint16_t kParticlePetArmDownFeet = 10390;
constexpr float kParticlePetArmDownAngle = 270.0f;

}  // namespace

ParticlePetRenderObject::ParticlePetRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHand, itemId)
{
    GenericAvatarRenderObject::Init();
}

void ParticlePetRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                                 float angle, bool facingLeft)
{
    if (const AvatarRenderData* d = m_pAvatarRenderData) {
        // The fixed angle replaces the caller's only outside a punch, a seat and the plain form;
        // in those cases the incoming angle passes through unchanged.
        if (d->GetClothes(true)[kSlotFeet] == kParticlePetArmDownFeet && d->m_animState != kAnimPunch && !d->m_isSeated &&
            !IsPlainForm(*d))
            angle = kParticlePetArmDownAngle;
    }
    GenericAvatarRenderObject::RenderHandItemBack(x, y, skin, clothes, item, angle, facingLeft);
}

void ParticlePetRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                            bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    // Checked on every call rather than on the tick, so effects stop as soon as the item is
    // hidden. This class does not override OnUnequip, so the base version runs.
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm)) {
        OnUnequip(d);
        return;
    }
    EmitPetParticles(*d, tick300);
}

void ParticlePetRenderObject::EmitPetParticles(const AvatarRenderData& d, bool due) const
{
    if (!due)
        return;
    ParticleManager* particles = ItemParticles();
    const PetRenderData* pet = GetCompanionPet(d);
    if (!particles || !pet)
        return;
    const CL_Vec2<float> base = pet->GetBasePos();
    // The two offsets are rolled separately, so sparkles fill a square: a base of (100, 200) gives
    // x between 90 and 110 and y between 190 and 210.
    const float x = base.x + static_cast<float>(RandomRangeInt(-kParticlePetSparkleSpread, kParticlePetSparkleSpread));
    const float y = base.y + static_cast<float>(RandomRangeInt(-kParticlePetSparkleSpread, kParticlePetSparkleSpread));
    particles->SpawnEffect(kParticlePetSparkleEffect, x, y, 0.0f, 1.0f, 0.0f, 0);
}
