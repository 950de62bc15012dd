#include "itemrender/DJumpUmbrellaRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/UmbrellaGlide.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kUmbrellaBoost = 188;
constexpr int32_t kParasolBoost = 512;
constexpr int32_t kUmbrellaSpray = 268;
constexpr int32_t kParasolGlide = 514;
constexpr ItemCell kClosedParasolCells[] = {{0, 12}, {1, 12}};
constexpr ItemCell kOpenParasolCells[] = {{2, 12}, {3, 12}};
constexpr uint32_t kClosedParasolPeriodMs = 1000;
constexpr uint32_t kOpenParasolPeriodMs = 400;

constexpr int32_t kDanceEffect = 70;
constexpr int32_t kDanceSpinEffect = 71;
constexpr uint32_t kWornFlagHidesFeet = 0x1;

constexpr uint32_t kBonusItems[] = {5134, 5152, 5170, 5188, 9212};
constexpr int32_t kDandyTrailEffect = 320;

}  // namespace

DJumpUmbrellaRenderObject::DJumpUmbrellaRenderObject()
{
    m_clothingSlot = kSlotHand;
    m_itemId = 7696;
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void DJumpUmbrellaRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void DJumpUmbrellaRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    CL_Vec2<float> tip;
    if (!d || !UpdateUmbrellaTip(*this, *d, kUmbrellaBoost, tip) || !IsGlidingDown(*d))
        return;
    if (ParticleManager* particles = ItemParticles())
        particles->SpawnEffect(kUmbrellaSpray, tip.x + RandomRangeFloat(-16.0f, 16.0f),
                               d->m_rect.bottom - 50.0f + d->m_bodyDrawOffset.y, d->m_velocity.x, d->m_velocity.y,
                               0.0f, 0);
    PlayAvatarSoundWithCooldown(*d, kUmbrellaGlideSound);
}

void DJumpUmbrellaRenderObject::RenderHandItem(float x, float y, float angle, int32_t, uint32_t skin,
                                               uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible())
        return;
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    const float f = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * f) * d->m_frontArmAngle;
    if (HidesUmbrella(*this, *d))
        return;
    if ((m_flags & kGenericGlow) && (tint == 0 || ItemColor::IsOpaque(tint))) {
        if (const ItemCell* cell = CellOrFirst(m_frames, static_cast<size_t>(m_frame))) {
            const float e = (ItemClock::PulseGame(1000) * 0.5f + 0.5f) * 0.0625f;
            const CL_Vec2<float> g = m_scale + e;
            DrawGlow(*cell, {x - 7.0f * g.x + 14.0f * g.x * f, y - 14.0f * g.y}, GlowColor(), facingLeft, 5,
                     rotation, {0.0f, 1.0f});
        }
    }
    const CellDraw how{.size = m_scale, .alignment = 5, .color = UmbrellaColor(*this, tint), .rotation = rotation,
                       .pivot = {0.0f, 1.0f}, .mirror = facingLeft};
    if (d->m_onGround) {
        if (const ItemCell* cell = CellOrFirst(m_frames, static_cast<size_t>(m_frame)))
            DrawItemCell(*this, m_pSurface, *cell, {x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 14.0f * m_scale.y},
                         how);
    } else if (const ItemCell* cell = CellOrFirst(m_secondFrames, static_cast<size_t>(m_secondFrame))) {
        CellDraw open = how;
        open.alignment = 1;
        open.rotation = 0.0f;
        DrawItemCell(*this, m_pSurface, *cell, UmbrellaTip(*d, kUmbrellaDrawnTipLift), open);
    }
}

DarkestSkullParasolRenderObject::DarkestSkullParasolRenderObject()
{
    m_clothingSlot = kSlotHand;
    m_itemId = 10186;
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void DarkestSkullParasolRenderObject::Init()
{
    InitFromItemData(*this, {.frames = false, .flags = true});
    GenericAvatarRenderObject::Init();
}

void DarkestSkullParasolRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    CL_Vec2<float> tip;
    if (!d || !UpdateUmbrellaTip(*this, *d, kParasolBoost, tip))
        return;
    const bool gliding = IsGlidingDown(*d);
    if (!gliding) {
        StopTrackedEmitter(d->m_dJumpUmbrellaId);
        return;
    }
    if (ParticleEmitter* glide = TrackedEmitter(d->m_dJumpUmbrellaId, kParasolGlide)) {
        if (!glide->m_bActive)
            glide->Setup(kParasolGlide, tip, 0.0f, false);
        glide->m_vars.m_pos = tip;
    } else {
        KeepTrackedEmitter(d->m_dJumpUmbrellaId, kParasolGlide, EmitterOwnerFor(*d), tip, 0.0f);
    }
    PlayAvatarSoundWithCooldown(*d, kUmbrellaGlideSound);
}

void DarkestSkullParasolRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin,
                                                     uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible() || HidesUmbrella(*this, *d))
        return;
    const float h = facingLeft ? -1.0f : 1.0f;
    const uint32_t now = ItemClock::Now();
    const CellDraw how{.size = m_scale, .alignment = 5, .color = UmbrellaColor(*this, tint),
                       .pivot = {0.0f, 1.0f}, .mirror = facingLeft};
    if (!d->m_onGround) {
        const float rotation = -90.0f * h;
        CL_Vec2<float> q = ComputeRotatedArmOffsetEx({x, y}, {}, facingLeft, rotation, m_scale, true, 0.0f, 0.0f,
                                                     false, -7.0f, -12.0f);
        q += UmbrellaTipReach(*d, m_scale, kUmbrellaDrawnTipLift);
        q = {q.x - 16.0f * h * m_scale.x, q.y + 7.0f * m_scale.y};
        if (const ItemCell* cell = CycledCell(kOpenParasolCells, now, kOpenParasolPeriodMs)) {
            CellDraw open = how;
            open.rotation = rotation;
            DrawItemCell(*this, m_pSurface, *cell, q, open);
        }
    }
    DrawArm(x, y, d->m_frontArmAngle, skin, clothes, facingLeft);
    if (!d->m_onGround)
        return;
    const CL_Vec2<float> hand = ComputeRotatedArmOffsetEx({x, y}, {}, facingLeft, d->m_frontArmAngle, m_scale, true,
                                                          -11.0f, 2.5f, false, -7.0f, -12.0f);
    if (const ItemCell* cell = CycledCell(kClosedParasolCells, now, kClosedParasolPeriodMs)) {
        CellDraw closed = how;
        closed.rotation = h * d->m_frontArmAngle;
        DrawItemCell(*this, m_pSurface, *cell, hand, closed);
    }
}

DanceMastersCrownRenderObject::DanceMastersCrownRenderObject()
{
    m_clothingSlot = kSlotHat;
    m_itemId = 6300;
    m_pItemInfo = FindAvatarItem(m_itemId);
    m_color = ItemColor::kWhite;
}

std::shared_ptr<DanceMastersCrownRenderObject::State> DanceMastersCrownRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void DanceMastersCrownRenderObject::Init()
{
    if (InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true})) {
        m_normalFrames = m_frames;
        m_danceFrames = m_secondFrames;
    }
    GenericAvatarRenderObject::Init();
}

void DanceMastersCrownRenderObject::StartDanceEmitter(AvatarRenderData& d)
{
    StopDanceEmitter(d);
    d.m_danceMastersCrownList = {StartItemEmitter(EmitterOwnerFor(d), kDanceSpinEffect, d.m_pos, 0.0f)};
}

void DanceMastersCrownRenderObject::StopDanceEmitter(AvatarRenderData& d)
{
    for (EmitterHandle& spin : d.m_danceMastersCrownList)
        StopTrackedEmitter(spin);
    d.m_danceMastersCrownList.clear();
}

void DanceMastersCrownRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || (d->GetWornObjectFlags() & kWornFlagHidesFeet) || IsPlainForm(*d))
        return;
    const bool dancing = d->m_animState == kAnimDance;
    ParticleEmitter& emitter = GetParticles();
    const EmitterHandle spinHandle =
        d->m_danceMastersCrownList.empty() ? EmitterHandle{} : d->m_danceMastersCrownList.front();
    if (IsRunningEffect(emitter, kDanceEffect) || !dancing) {
        if (!emitter.m_bActive)
            return;
        if (!dancing) {
            StopEmitter(emitter);
            StopDanceEmitter(*d);
            return;
        }
        const ParticleEmitter* spin = TrackedEmitter(spinHandle, kDanceSpinEffect);
        if (!spin || !spin->m_bActive)
            StartDanceEmitter(*d);
        return;
    }
    if (!emitter.m_bActive) {
        uint8_t& toggle = GetState(d)->m_danceSpinToggle;
        emitter.Setup(kDanceEffect, d->m_pos, toggle == 0 ? -30.0f : 30.0f, false);
        toggle = toggle == 0 ? 1 : 0;
    }
    if (d->m_danceMastersCrownList.empty())
        StartDanceEmitter(*d);
}

void DanceMastersCrownRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
    StopDanceEmitter(*d);
}

void DanceMastersCrownRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && d->GetClothes(true)[kSlotHat] != m_itemId)
        OnEquipped(d);
}

void DanceMastersCrownRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> head{x + d->m_headBob.x * 0.5f * m_scale.x,
                              y - 16.0f * m_scale.y + d->m_headBob.y * 0.5f * m_scale.y};
    if (clothes == 0 || ItemColor::IsOpaque(clothes)) {
        if (const ItemCell* glowCell = CellOrFirst(m_normalFrames, static_cast<size_t>(m_frame))) {
            const uint32_t glow = (m_flags & kGenericRainbow) ? CombineColors(m_color, GlowColor(), 1.0f) : GlowColor();
            DrawGlow(*glowCell, head, glow, facingLeft, 2);
        }
    }
    uint32_t color = (m_flags & kGenericRainbow) ? CombineColors(m_color, clothes, 1.0f) : clothes;
    color = ItemColor::Override(*d, color);
    const bool dancing = d->m_animState == kAnimDance;
    const ItemCell* cell = dancing ? CellOrFirst(m_danceFrames, static_cast<size_t>(m_secondFrame))
                                   : CellOrFirst(m_normalFrames, static_cast<size_t>(m_frame));
    if (cell)
        DrawCell(*cell, head, color, facingLeft);
}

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
    if ((d->m_onGround && d->m_velocity.x == 0.0f) || !HasListedBonusItem(*d)) {
        if (IsRunningEffect(trail, kDandyTrailEffect))
            OnUnequip(d);
        return;
    }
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
