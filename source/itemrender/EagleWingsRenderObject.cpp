/*
 * Draws one wing cell twice, the second time mirrored, behind the avatar and runs three particle
 * emitters for it. Update chooses the frame list and the index from the avatar's animation state,
 * and RenderBackBehind draws whichever cell that leaves current, so Update has to come first. The
 * emitter handles sit in a State kept on the avatar's record under the item id, while the wing
 * sheet and the frame list belong to this object. Equipping and unequipping both end in switching
 * the three handles off.
 */
#include "itemrender/EagleWingsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/SurfaceAnim.h"

namespace {

constexpr ItemCell kEagleGroundFrames[] = {{12, 1}, {11, 2}, {12, 2}, {13, 2}};
constexpr ItemCell kEagleAirFrames[] = {{15, 1}, {14, 1}, {13, 1}, {12, 1}};

}  // namespace

EagleWingsRenderObject::EagleWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, 11350)
{
    EagleWingsRenderObject::Init();
}

std::shared_ptr<EagleWingsRenderObject::State> EagleWingsRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void EagleWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Without an item record m_wingTexture stays null, and RenderBackBehind then draws nothing.
    if (!m_pItemInfo)
        return;
    m_wingTexture = LoadItemExtraSheet(m_pItemInfo, 64, 64);
    // Only the period is taken from the record; the frames are not, because Update rewrites
    // m_frames on each call that has an avatar.
    InitFromItemData(*this, {.frames = false, .period = true});
}

void EagleWingsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_animState == kAnimAir) {
        m_frames.assign(std::begin(kEagleAirFrames), std::end(kEagleAirFrames));
        // In the air the index is the avatar's own wing frame, so the wings keep step with its
        // flapping and not with the clock.
        m_frame = static_cast<int32_t>(d->m_wingFrame);
    } else {
        m_frames.assign(std::begin(kEagleGroundFrames), std::end(kEagleGroundFrames));
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size()));
    }
}

void EagleWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemCell* cell = CurrentCell();
    if (!m_wingTexture || !d || !cell)
        return;
    // The offset grows with the avatar: at a vertical scale of 1.5 the wings hang 15 below y.
    const CL_Vec2<float> at{x, y + 10.0f * d->m_scale.y};
    DrawItemCell(*this, m_wingTexture, *cell, at, {.size = d->m_scale, .alignment = 7, .color = clothes});
    DrawItemCell(*this, m_wingTexture, *cell, at,
                 {.size = d->m_scale, .alignment = 4, .color = clothes, .mirror = true});
}

void EagleWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    const bool visible = !IsPlainForm(*d);
    // Facing sign 1 at scale 1 gives {-15, -10}; the second trail negates only x and so sits at
    // {15, -10}.
    const CL_Vec2<float> o{d->GetFacingSign() * -15.0f * d->m_scale.x, -10.0f * d->m_scale.y};
    particles->SetEmitterActive(s.m_trailEmitterA, d->m_velocity.Length() != 0.0f && visible, d->m_pos, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_trailEmitterA, MakeAvatarEmitterBinding(*d, o));
    // This trail needs vertical speed, while the first runs on any movement, so a walk on level
    // ground shows one trail and a jump shows both.
    particles->SetEmitterActive(s.m_trailEmitterB, d->m_velocity.y != 0.0f && visible, d->m_pos, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_trailEmitterB, MakeAvatarEmitterBinding(*d, {-o.x, o.y}));
    if (d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        particles->SetEmitterActive(s.m_jumpEmitter, visible, d->m_pos, EmitterOwnerFor(*d));
}

void EagleWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    for (EmitterHandle* handle : {&s.m_trailEmitterA, &s.m_trailEmitterB, &s.m_jumpEmitter})
        particles->SetEmitterActive(*handle, false, {});
}

void EagleWingsRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Equipping starts with the emitters off; UpdateEffects then turns on those whose conditions
    // hold.
    OnUnequip(d);
}
