/*
 * Decides on every update whether the avatar's shirt-slot emitter should run a walking trail, and
 * keeps no state besides that emitter. The disguise and hat tests come first, then ground contact
 * and speed, and failing any of them stops the trail.
 */
#include "itemrender/SwampMonsterRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

#include <cmath>

namespace {

constexpr int32_t kSwampMonsterItem = 10690;
constexpr uint16_t kSwampMonsterHat = 10692;
constexpr int32_t kSwampMonsterTrail = 680;
constexpr float kSwampMonsterWalkSpeed = 0.1f;
// The trail sits this far behind the avatar (scaled).
constexpr float kSwampMonsterTrailBehind = 24.0f;
constexpr HideTerms kSwampMonsterHidden = kHideDisguised | kHidePlainForm;

}  // namespace

SwampMonsterRenderObject::SwampMonsterRenderObject() : GenericAvatarRenderObject(kSlotShirt, kSwampMonsterItem)
{
    GenericAvatarRenderObject::Init();
}

void SwampMonsterRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsItemHidden(*d, kSwampMonsterHidden) || d->GetClothes(true)[kSlotHat] != kSwampMonsterHat) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& trail = d->m_clothingParticles[kSlotShirt];
    // A speed of exactly 0.1 still counts as standing.
    if (!d->m_onGround || std::fabs(d->m_velocity.x) <= kSwampMonsterWalkSpeed) {
        StopEmitter(trail);
        return;
    }
    const float sign = d->GetFacingSign();
    EnsureEmitter(trail, kSwampMonsterTrail, d->m_pos, sign);
    // Refreshed on each update so the trail follows the avatar. The offset is opposite to the
    // facing sign: with sign 1 and scale 1.5 it is -36.
    trail.m_vars.m_pos = d->m_pos;
    trail.m_vars.m_offset = {-sign * kSwampMonsterTrailBehind * d->m_scale.x, 0.0f};
    trail.m_vars.m_value = sign;
}

// Also called by UpdateEffects whenever the look is hidden or the hat is missing, so it has to
// tolerate repeated calls.
void SwampMonsterRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(d->m_clothingParticles[kSlotShirt]);
}
