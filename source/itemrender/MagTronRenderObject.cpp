#include "itemrender/MagTronRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr int32_t kMagTronLocalEffect = 72;
constexpr int32_t kMagTronOtherEffect = 73;

constexpr uint32_t kTigerRaisedFront = 0x8;
constexpr ItemCell kTigerFrontCell{0, 1};

constexpr int32_t kBootsEffect = 347;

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
    DrawTwoRowFeetApart(*this, m_pSurface, {m_pItemInfo->textureX + m_frame, m_pItemInfo->textureY}, at, at,
                        {.size = m_scale, .alignment = 2, .color = ItemColor::Override(*d, clothes),
                         .mirror = facingLeft});
}

void MagTronRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    const int32_t effect =
        GetAvatarHost().IsLocalAvatar(d->m_pNetAvatar) ? kMagTronLocalEffect : kMagTronOtherEffect;
    ParticleEmitter& emitter = GetParticles();
    const bool worn = d->GetClothes(true)[m_clothingSlot] == m_itemId;
    if (worn && d->m_velocity.Length() != 0.0f && !IsPlainForm(*d)) {
        if (!emitter.m_bActive)
            emitter.Setup(effect, d->m_pos + d->m_renderOffset, 0.0f, false);
    } else if (IsRunningEffect(emitter, effect)) {
        OnUnequip(d);
    }
}

void MagTronRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && GetParticles().m_bActive)
        StopEmitter(GetParticles());
}

MightyTigerRenderObject::MightyTigerRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    m_pItemInfo = FindAvatarItem(itemId);
    m_frameCount = 2;
    Init();
}

void MightyTigerRenderObject::Init()
{
    if (InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true})) {
        m_rideFrames = m_frames;
        m_punchFrames = m_secondFrames;
        m_pFrontSurface = LoadItemOverlaySheet(m_pItemInfo, 8, 8);
    }
    GenericAvatarRenderObject::Init();
}

const std::vector<CL_Vec2<int32_t>>& MightyTigerRenderObject::CurrentList() const
{
    return m_pAvatarRenderData && m_pAvatarRenderData->m_animState == kAnimPunch ? m_punchFrames : m_rideFrames;
}

void MightyTigerRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const std::vector<CL_Vec2<int32_t>>& list = CurrentList();
    m_frameCount = static_cast<uint32_t>(list.size());
    if (!d->m_onGround && list.size() > 1)
        m_frame = 1;
    else if (d->m_animState == kAnimPunch || d->m_velocity.x != 0.0f)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, list.size()));
    else
        m_frame = 0;
}

void MightyTigerRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t,
                                         uint32_t clothes, bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface || !m_pAvatarRenderer)
        return;
    const CL_Vec2<int32_t>* cell = CellAt(CurrentList(), static_cast<size_t>(std::max(m_frame, 0)));
    if (!cell)
        return;
    const float side = 16.0f * m_pAvatarRenderer->m_scale.x * (facingLeft ? 1.0f : -1.0f);
    const float feetY = y - legOffset;
    DrawTwoRowFeetApart(*this, m_pSurface, *cell, {x + side, feetY}, {x - side, feetY},
                        {.size = m_scale, .alignment = 2, .color = ItemColor::Override(*d, clothes),
                         .mirror = facingLeft});
}

void MightyTigerRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pFrontSurface || !ItemColor::PassShowsEffects(tint))
        return;
    if (m_flags & kTigerRaisedFront)
        y -= 32.0f * m_scale.y;
    DrawItemCell(*this, m_pFrontSurface, kTigerFrontCell, {x, y},
                 {.size = m_scale, .alignment = 1, .color = m_color, .mirror = d->m_facingLeft != 0});
}

MexicanPointyBootsRenderObject::MexicanPointyBootsRenderObject()
    : GenericAvatarRenderObject(kSlotFeet, kUnlayeredItemId)
{
    m_effectType = kBootsEffect;
}

void MexicanPointyBootsRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                   bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    const bool standing =
        d->m_animState != kAnimAir && d->m_onGround && d->m_velocity.x == 0.0f && !IsPlainForm(*d);
    if (!standing) {
        if (IsOwnEmitterRunning())
            OnUnequip(d);
        return;
    }
    // Kept while it runs, set up again when the avatar has turned since the last frame.
    if (IsOwnEmitterRunning() && d->m_facingLeft == d->m_prevFacingLeft)
        return;
    const CL_Vec2<float> at{d->m_pos.x + d->m_renderOffset.x + (d->m_facingLeft ? -32.0f : 32.0f),
                            d->m_pos.y + d->m_renderOffset.y + (d->m_isSeated ? -10.0f : -16.0f)};
    GetParticles().Setup(kBootsEffect, at, d->m_facingLeft ? 180.0f : 10.0f, false);
}

void MexicanPointyBootsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && IsOwnEmitterRunning())
        StopEmitter(GetParticles());
}

AnimShoesRenderObject::AnimShoesRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    m_pItemInfo = FindAvatarItem(itemId);
    Init();
}

void AnimShoesRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

bool AnimShoesRenderObject::ReplacesDefaultLayer(int32_t)
{
    return false;
}
