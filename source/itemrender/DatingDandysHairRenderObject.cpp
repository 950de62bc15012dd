/*
 * Checks on every effect update whether the avatar is moving and has a listed bonus item, and
 * keeps the hair's own emitter running or stops it accordingly. Set-up is put off until the first
 * update, which the initialised flag marks as done.
 */
#include "itemrender/DatingDandysHairRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/UmbrellaGlide.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr uint32_t kBonusItems[] = {5134, 5152, 5170, 5188, 9212};
constexpr int32_t kDandyTrailEffect = 320;

}  // namespace

DatingDandysHairRenderObject::DatingDandysHairRenderObject(int32_t itemId)
    : GenericAvatarRenderObject(kSlotHair, itemId), m_bonusItems(std::begin(kBonusItems), std::end(kBonusItems))
{
}

void DatingDandysHairRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_initialised = 1;
}

void DatingDandysHairRenderObject::Update()
{
    if (!m_initialised)
        Init();
    GenericAvatarRenderObject::Update();
}

bool DatingDandysHairRenderObject::HasListedBonusItem(const AvatarRenderData& d) const
{
    return m_bonusItems.count(d.m_extraItemId) != 0;
}

void DatingDandysHairRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& trail = GetParticles();
    // Only standing still on the ground counts as rest, so a straight jump with no sideways speed
    // keeps the trail.
    if ((d->m_onGround && d->m_velocity.x == 0.0f) || !HasListedBonusItem(*d)) {
        // The running test keeps this from stopping the emitter when it is busy with another
        // effect.
        if (IsRunningEffect(trail, kDandyTrailEffect))
            OnUnequip(d);
        return;
    }
    // With the avatar at x 100 and no render offset, the trail is at 106 facing left and at 94
    // facing right.
    const CL_Vec2<float> behind{d->m_pos.x + d->m_renderOffset.x + (d->m_facingLeft ? 6.0f : -6.0f),
                                d->m_pos.y + d->m_renderOffset.y};
    if (EnsureEmitter(trail, kDandyTrailEffect, behind, 0.0f))
        trail.m_vars.m_targetPos = behind;
}

void DatingDandysHairRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
