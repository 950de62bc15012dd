/*
 * Draws feet from a two-frame walk cycle and runs one particle effect while the wearer moves.
 * Update saves the current frame in the wearer's State, and RenderFeet loads it into the shared
 * frame member just before drawing. UpdateEffects starts and stops the emitter that GetParticles
 * returns, with an effect number that depends on whether the avatar is the local one.
 */
#include "itemrender/MagTronRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr int32_t kMagTronLocalEffect = 72;
constexpr int32_t kMagTronOtherEffect = 73;

}  // namespace

MagTronRenderObject::MagTronRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    m_pItemInfo = FindAvatarItem(itemId);
    m_frameCount = 2;
}

std::shared_ptr<MagTronRenderObject::State> MagTronRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void MagTronRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& state = *GetState(d);
    // The frame depends on the clock and not on when the walk began, so wearers with the same
    // period step together.
    if (d->m_velocity.x != 0.0f)
        state.m_walkFrame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
}

void MagTronRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t, uint32_t clothes,
                                     bool facingLeft, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || !m_pSurface)
        return;
    m_frame = GetState(d)->m_walkFrame;
    const CL_Vec2<float> at{x, y + legOffset};
    // The walk frame is added to the record's column: column 4 with frame 1 draws column 5 of the
    // same row. Both feet get the same point.
    DrawTwoRowFeetApart(*this, m_pSurface, {m_pItemInfo->textureX + m_frame, m_pItemInfo->textureY}, at, at,
                        {.size = m_scale, .alignment = 2, .color = ItemColor::Override(*d, clothes),
                         .mirror = facingLeft});
}

void MagTronRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    // The base gets the call before the null test, so it also receives a null avatar.
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    const int32_t effect =
        GetAvatarHost().IsLocalAvatar(d->m_pNetAvatar) ? kMagTronLocalEffect : kMagTronOtherEffect;
    ParticleEmitter& emitter = GetParticles();
    const bool worn = d->GetClothes(true)[m_clothingSlot] == m_itemId;
    if (worn && d->m_velocity.Length() != 0.0f && !IsPlainForm(*d)) {
        // Setup is limited to an idle emitter; without this test the effect would start over on
        // each call while the avatar moves.
        if (!emitter.m_bActive)
            emitter.Setup(effect, d->m_pos + d->m_renderOffset, 0.0f, false);
    } else if (IsRunningEffect(emitter, effect)) {
        // Reached only when the emitter runs this item's effect, so standing still does not cut
        // off a different effect on the same emitter.
        OnUnequip(d);
    }
}

void MagTronRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Unlike the stop in UpdateEffects, this one ends whatever effect the emitter is running.
    if (d && GetParticles().m_bActive)
        StopEmitter(GetParticles());
}
