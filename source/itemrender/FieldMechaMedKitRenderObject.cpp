#include "itemrender/FieldMechaMedKitRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ItemCell kMedKitBackFrames[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {2, 2}, {3, 2}};
constexpr ItemCell kMedKitFrontFrames[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
constexpr uint32_t kMedKitStateBit = 0x200000;
constexpr int32_t kMedKitPuffEffect = 174;

constexpr uint32_t kFingerGunPunchEffect = 222;
constexpr float kFlashSeconds = 0.2f;
constexpr ItemCell kFlashCell{14, 6};
constexpr float kMuzzleReach = 20.0f;

constexpr ItemCell kFishSwimFrames[] = {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {2, 8}, {1, 8}};
constexpr ItemCell kFishBiteCell{4, 8};
constexpr uint32_t kFishPeriodMs = 200;
constexpr uint32_t kFishRhythmMs = 200;
constexpr uint32_t kFishBusyRhythmLeadMs = 150;

constexpr int32_t kBookTrailEffect = 269;
constexpr uint32_t kBookRaisedFlag = 0x8;

}  // namespace

FieldMechaMedKitRenderObject::FieldMechaMedKitRenderObject() : GenericAvatarRenderObject(kSlotChest, 10774)
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    m_extraTexture = LoadItemExtraSheet(m_pItemInfo, 64, 64);
    InitFromItemData(*this, {.frames = false, .period = true});
}

void FieldMechaMedKitRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft,
                                               bool, bool firstPass)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const size_t i = CycleIndex(ItemClock::Now(), m_framePeriod, std::size(kMedKitBackFrames));
    if (firstPass) {
        DrawItemCell(*this, m_extraTexture, kMedKitBackFrames[i], {x, y},
                     {.size = m_scale, .color = clothes, .mirror = d->m_facingLeft != 0});
        return;
    }
    const float side = 6.0f * d->m_scale.x;
    DrawItemCell(*this, m_pSurface, kMedKitFrontFrames[i], {facingLeft ? x + side : x - side, y},
                 {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void FieldMechaMedKitRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (d && (d->m_stateFlags & kMedKitStateBit))
        StartBurst(EmitterOwnerFor(*d), kMedKitPuffEffect, d->m_pos + d->m_renderOffset, 0.0f);
}

FingerGunRenderObject::FingerGunRenderObject() : GenericAvatarRenderObject(kSlotHand, 11162)
{
    FingerGunRenderObject::Init();
}

std::shared_ptr<FingerGunRenderObject::State> FingerGunRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void FingerGunRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_flashFade = KeyframeCurve({{0.0f, 1.0f}, {kFlashSeconds, 0.0f}}, false);
    m_flashTexture = LoadItemSheet("game/particles8.hxtex");
}

void FingerGunRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                           uint32_t clothes, bool facingLeft, uint32_t tint)
{
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || (m_pAvatarRenderer && m_pAvatarRenderer->IsAnyRenderModeActive()) ||
        d->m_animState != kAnimPunch || d->m_punchEffectId != kFingerGunPunchEffect || d->HasOverrideStateFlag())
        return;
    State& s = *GetState(d);
    s.m_flashTimer += ItemClock::DeltaSeconds();
    if (s.m_flashTimer > kFlashSeconds) {
        s.m_flashTimer = 0.0f;
        s.m_flashAngle = RandomRangeInt(0, 360);
    }
    CL_Vec2<float> muzzle = d->m_handAnchor;
    const bool steep = facingLeft ? angle < -180.0f : angle < 180.0f;
    muzzle.y += d->m_isSeated && steep ? 4.0f : -4.0f;
    muzzle += {(d->m_facingLeft ? 7.0f : -7.0f) * d->m_scale.x, -12.0f * d->m_scale.y};
    const float a = WrapDegrees((d->m_facingLeft ? -d->m_frontArmAngle : d->m_frontArmAngle) + 90.0f) *
                    3.1415927f / 180.0f;
    muzzle += CL_Vec2<float>{std::cos(a), std::sin(a)} * (kMuzzleReach * d->m_scale.y);
    if (!m_flashTexture)
        return;
    const float share = EvaluateKeyframeCurve(m_flashFade, s.m_flashTimer, false);
    DrawItemCell(*this, m_flashTexture, kFlashCell, muzzle,
                 {.size = m_scale, .alignment = 1, .color = ItemColor::WithAlphaShare(clothes, share),
                  .rotation = static_cast<float>(s.m_flashAngle)});
}

FishFrenzyRenderObject::FishFrenzyRenderObject()
{
    m_itemId = 9738;
    m_clothingSlot = kSlotHand;
    FishFrenzyRenderObject::Init();
}

void FishFrenzyRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_frames = {kFishSwimFrames[0]};
    m_framePeriod = kFishPeriodMs;
    if (m_pItemInfo && m_pSurface)
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 32);
}

void FishFrenzyRenderObject::Update()
{
    if (!m_pSurface)
        Init();
}

void FishFrenzyRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                            uint32_t clothes, bool facingLeft, uint32_t tint)
{
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    // The fish keeps the crystal sword's sparkle rhythm, though it throws no sparkles.
    if (now - static_cast<uint32_t>(d->m_crystalSwordValue) >= kFishRhythmMs)
        d->m_crystalSwordValue = static_cast<int32_t>(d->m_animState != kAnimStand ? now - kFishBusyRhythmLeadMs : now);
    if (d->m_animState == kAnimPunch)
        m_frames = {kFishBiteCell};
    else
        m_frames = {*CycledCell(kFishSwimFrames, now, m_framePeriod)};
}

FloatingHBookRenderObject::FloatingHBookRenderObject()
{
    m_itemId = 8954;
    m_clothingSlot = kSlotChest;
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void FloatingHBookRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void FloatingHBookRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    if (!(m_flags & kGenericAnimateFrames))
        return;
    if (m_frameCount == 0)
        m_frameCount = static_cast<uint32_t>(m_frames.size());
    if (m_frameCount == 0 || !m_pAvatarRenderData)
        return;
    const uint32_t phase = static_cast<uint32_t>(m_pAvatarRenderData->m_animPhaseSeed);
    m_frame = static_cast<int32_t>((phase + ItemClock::Now() / NonZeroPeriod(m_framePeriod)) % m_frameCount);
}

CL_Vec2<float> FloatingHBookRenderObject::GetBookPosition(float x, float y) const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    if (d.m_isSeated && d.m_pNetAvatar) {
        if (const Tile* tile = GetTileUnderAvatar(*d.m_pNetAvatar)) {
            const CL_Vec2<float> seat = ComputeTileAnchoredPosition(d.m_rect, d.m_scale, d.m_facingLeft != 0, true,
                                                                    tile->GetVisibleForeground(), 10.0f, 8.0f, 2.0f,
                                                                    10.0f);
            x = seat.x;
            y = seat.y;
        }
    }
    if (m_flags & kBookRaisedFlag)
        y -= 32.0f * m_scale.y;
    const uint32_t phase = static_cast<uint32_t>(d.m_animPhaseSeed);
    const float sway = ItemClock::PulseSystem(phase + 2800) * 2.0f;
    x -= (d.m_facingLeft ? sway + 20.0f : sway - 20.0f) * m_scale.x;
    y -= (ItemClock::PulseSystem(phase + 2000) * 4.0f + 17.0f) * m_scale.y;
    return {x, y};
}

void FloatingHBookRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState == kAnimSleep || (tint != 0 && !ItemColor::IsOpaque(tint)))
        return;
    if (const ItemCell* cell = CurrentCell())
        DrawItemCell(*this, m_pSurface, *cell, GetBookPosition(x, y),
                     {.size = m_scale, .alignment = 1, .color = m_color, .mirror = d->m_facingLeft != 0});
}

void FloatingHBookRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& trail = GetParticles();
    if (IsItemHidden(*d, kHideDying | kHideSleeping | kHidePlainForm)) {
        if (trail.m_bActive)
            OnUnequip(d);
        return;
    }
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    const CL_Vec2<float> book = GetBookPosition(at.x, at.y);
    if (!trail.m_bActive)
        trail.Setup(kBookTrailEffect, book, 0.0f, false);
    m_effectPos = book;
    trail.m_vars.m_scale = m_scale;
}

void FloatingHBookRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && IsRunningEffect(GetParticles(), kBookTrailEffect))
        StopEmitter(GetParticles());
}
