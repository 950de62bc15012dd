#include "itemrender/ScorpionLordStaffRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int32_t kScorpionStaffItem = 10018;
constexpr ItemCell kScorpionIdleFrames[] = {{2, 1}, {3, 1}, {0, 3}, {1, 3}, {2, 3}};
constexpr ItemCell kScorpionPunchFrames[] = {{3, 3}};
constexpr uint32_t kScorpionPunchEffect = 160;
constexpr uint32_t kScorpionStaffColor = 0xFFFFFFE1;
constexpr int32_t kScorpionSparkleEffect = 640;
constexpr int32_t kScorpionDustEffect = 452;
constexpr HideTerms kScorpionDrawHidden = kHideSleeping | kHideDying | kHidePlainForm;

bool ScorpionTranslucent(uint32_t color) { return color != 0 && !ItemColor::IsOpaque(color); }

constexpr int32_t kSombreroItem = 10802;
constexpr const char* kSombreroSheetFile = "game/io_gax.hxtex";
constexpr ItemCell kSombreroListA[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr ItemCell kSombreroListB[] = {{2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
constexpr float kSombreroMoveSpeed = 0.1f;

constexpr int32_t kHornsItem = 10016;
constexpr uint32_t kHornsPeriodMs = 100;
constexpr const char* kHornsGlowSheetFile = "game/particles5.hxtex";
constexpr const char* kHornsPunchSheetFile = "game/pv_rspdt.hxtex";
constexpr ItemCell kHornsCycle[] = {{25, 20}, {26, 20}, {27, 20}, {28, 20}, {29, 20}};
constexpr ItemCell kHornsPunchCycle[] = {{1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}};
constexpr ItemCell kHornsGlowCell{3, 8};
constexpr uint32_t kHornsGlowCycleMs = 3000;

constexpr int32_t kRadiantItem = 9410;
constexpr uint16_t kRadiantHeldItem = 9410;
constexpr float kRadiantFollow = 0.05f;
constexpr uint32_t kRadiantSnapHomeMs = 200;
constexpr uint32_t kRadiantDeathHoldMs = 2000;
constexpr uint32_t kRadiantNoArmFlag = 0x2000;
constexpr uint32_t kRadiantNoArmPunchingFlag = 0x4000;
constexpr int32_t kRadiantHandEffect = 331;
constexpr int32_t kRadiantTipEffect = 332;
constexpr HideTerms kRadiantQuiet = kHideDying | kHidePlainForm | kHideSleeping;

}  // namespace

ScorpionLordStaffRenderObject::ScorpionLordStaffRenderObject() : GenericAvatarRenderObject(kSlotHand, kScorpionStaffItem)
{
}

void ScorpionLordStaffRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    const ItemInfo* info = FindAvatarItem(kScorpionStaffItem);
    if (!info)
        return;
    if (!info->textureFile.empty())
        m_pStaffSurface = LoadItemTextureSheet(info, 64, 64);
    m_framePeriod = static_cast<uint32_t>(std::max(info->animInterval, 0));
}

void ScorpionLordStaffRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (!m_pStaffSurface)
        Init();
    const bool punch = d->m_animState == kAnimPunch && d->m_punchEffectId == kScorpionPunchEffect;
    m_currentFrames = punch ? std::span<const ItemCell>(kScorpionPunchFrames) : kScorpionIdleFrames;
    d->m_scorpionLordStaffValue =
        static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_currentFrames.size()));
    GenericAvatarRenderObject::Update();
}

void ScorpionLordStaffRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    if (!m_pStaffSurface)
        Init();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pStaffSurface || IsItemHidden(*d, kScorpionDrawHidden) || ScorpionTranslucent(tint))
        return;
    const int32_t index = d->m_scorpionLordStaffValue;
    const ItemCell* cell = index >= 0 ? CellAt(m_currentFrames, static_cast<size_t>(index)) : nullptr;
    if (!cell)
        return;
    DrawItemCell(*this, m_pStaffSurface, *cell, {x, y - 8.0f * m_scale.y},
                 {.size = m_scale, .color = kScorpionStaffColor, .mirror = d->m_facingLeft != 0});
}

void ScorpionLordStaffRenderObject::SpawnSparkle(const AvatarRenderData& d, EmitterOwner owner, CL_Vec2<float> offset)
{
    if (!ItemParticles())
        return;
    CL_Vec2<float> p{RandomRangeFloat(d.m_rect.left, d.m_rect.right), RandomRangeFloat(d.m_rect.top, d.m_rect.bottom)};
    p += CL_Vec2<float>{d.GetFacingSign() * d.m_renderOffset.x, d.m_renderOffset.y};
    p.x += RandomRangeFloat(-10.0f, 10.0f) * d.m_scale.x;
    p.y += RandomRangeFloat(0.0f, 10.0f) * d.m_scale.y;
    p += offset;
    if (ParticleEmitter* sparkle = StartBurst(owner, kScorpionSparkleEffect, p, 0.0f))
        sparkle->m_vars.m_targetPos = {p.x, p.y - 60.0f * d.m_scale.y};
}

void ScorpionLordStaffRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const bool hidden = IsPlainForm(*d);
    if (tick300 && !hidden) {
        const float b = (360.0f - std::abs(d->m_frontArmAngle)) * 3.14159265f / 180.0f;
        CL_Vec2<float> o{20.0f * std::cos(b) + 8.0f * std::sin(b) - 8.0f, 8.0f * std::cos(b) - 16.0f - 20.0f * std::sin(b)};
        if (d->m_facingLeft)
            o.x = -o.x;
        SpawnSparkle(*d, EmitterOwnerFor(*d), o);
    }
    const uint8_t s = d->m_animState;
    if (s != kAnimStand && s != kAnimAir && s != kAnimSleep && d->m_onGround && d->m_velocity.x != 0.0f && !hidden) {
        const bool turned = d->m_facingLeft != d->m_prevFacingLeft;
        if (turned) {
            OnUnequip(d);
            d->m_prevFacingLeft = d->m_facingLeft;
        }
        m_effectType = kScorpionDustEffect;
        ParticleEmitter& dust = GetParticles();
        if (!IsRunningEffect(dust, kScorpionDustEffect) || turned) {
            const bool f = d->m_facingLeft != 0;
            dust.Setup(kScorpionDustEffect,
                       {d->m_renderOffset.x + d->m_pos.x + (f ? -32.0f : 32.0f),
                        d->m_renderOffset.y + d->m_pos.y + (d->m_isSeated ? -10.0f : -16.0f)},
                       f ? 180.0f : 10.0f, false);
        }
        dust.m_vars.m_scale = d->m_scale;
        return;
    }
    if (IsOwnEmitterRunning())
        OnUnequip(d);
}

void ScorpionLordStaffRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

SombreroAssaultRenderObject::SombreroAssaultRenderObject() : GenericAvatarRenderObject(kSlotHat, kSombreroItem)
{
    SombreroAssaultRenderObject::Init();
}

std::shared_ptr<SombreroAssaultRenderObject::SombreroAssaultData>
SombreroAssaultRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<SombreroAssaultData>(m_itemId);
}

void SombreroAssaultRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo)
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    m_pSurface = LoadItemSheet(kSombreroSheetFile);
}

void SombreroAssaultRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    SombreroAssaultData& s = *GetState(d);
    GenericAvatarRenderObject::Update();
    const uint32_t tick = ItemClock::Now();
    if ((m_pAvatarRenderer && m_pAvatarRenderer->IsAnyRenderModeActive()) || s.m_lastTick == tick)
        return;
    const CL_Vec2<float> v = d->m_velocity;
    if (std::abs(v.y) >= kSombreroMoveSpeed && v.x >= kSombreroMoveSpeed)
        s.m_mode = 2;
    if (d->m_onGround)
        s.m_mode = std::abs(v.x) >= kSombreroMoveSpeed ? 1 : 0;
    s.m_lastTick = tick;
    const std::span<const ItemCell> list = s.m_mode == 1 ? std::span<const ItemCell>(kSombreroListB) : kSombreroListA;
    s.m_frameIndex = static_cast<int32_t>(CycleIndex(tick, m_framePeriod, list.size()));
    s.m_frame = list[static_cast<size_t>(s.m_frameIndex)];
}

void SombreroAssaultRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const ItemCell cell = d->m_pNetAvatar ? GetState(d)->m_frame
                                          : *CycledCell(kSombreroListA, ItemClock::Now(), m_framePeriod);
    DrawItemCell(*this, m_pSurface, cell, {x, y - 32.0f * m_scale.y},
                 {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

SummoningHornsRenderObject::SummoningHornsRenderObject() : GenericAvatarRenderObject(kSlotHat, kHornsItem)
{
    SummoningHornsRenderObject::Init();
}

void SummoningHornsRenderObject::Init()
{
    m_framePeriod = kHornsPeriodMs;
    m_pGlowSurface = LoadItemSheet(kHornsGlowSheetFile);
    m_pPunchSurface = LoadItemSheet(kHornsPunchSheetFile);
    GenericAvatarRenderObject::Init();
}

CL_Vec2<float> SummoningHornsRenderObject::GetAnchor() const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    return d.m_isSeated || d.IsSleepingOnListedItem() ? d.GetSeatPosition() : d.m_pos;
}

void SummoningHornsRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t tick = ItemClock::Now();
    m_frames.assign(1, *CycledCell(kHornsCycle, tick, kHornsPeriodMs));
    m_frameCount = 1;
    m_frame = 0;
    if (d->m_animState != kAnimPunch || d->m_drawnAsPet)
        return;
    DrawItemCell(*this, m_pPunchSurface, *CycledCell(kHornsPunchCycle, tick, kHornsPeriodMs),
                 GetAnchor() + CL_Vec2<float>{0.0f, -16.0f}, {.size = m_scale});
}

uint32_t SummoningHornsRenderObject::CycleColor(uint32_t tick)
{
    const uint32_t phase = (tick % kHornsGlowCycleMs) / 1000;
    const float w = static_cast<float>(tick % 1000) / 1000.0f;
    float r = 250.0f - 4.0f * w;
    float g = 205.0f - 67.0f * w;
    float b = 244.0f * w;
    if (phase == 0) {
        r = 246.0f - 136.0f * w;
        g = 138.0f - 62.0f * w;
        b = 244.0f - 178.0f * w;
    } else if (phase == 1) {
        r = 110.0f + 140.0f * w;
        g = 76.0f + 129.0f * w;
        b = 66.0f - 66.0f * w;
    }
    const auto channel = [](float c) { return static_cast<uint32_t>(c) & 0xFF; };
    return channel(b) << 24 | channel(g) << 16 | channel(r) << 8 | 0xFF;
}

void SummoningHornsRenderObject::RenderFront(float, float, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState == kAnimPunch || IsItemHidden(*d, kHideDeviceShirt))
        return;
    const float lift = std::trunc(m_scale.y * (5.0f * ItemClock::PulseSystem(3000) - 48.0f));
    DrawItemCell(*this, m_pGlowSurface, kHornsGlowCell, GetAnchor() + CL_Vec2<float>{0.0f, lift},
                 {.size = m_scale, .color = tint != 0 ? tint : CycleColor(ItemClock::Now())});
}

RadiantDoomStaffRenderObject::RadiantDoomStaffRenderObject() : GenericAvatarRenderObject(kSlotHand, kRadiantItem)
{
    m_pItemInfo = FindAvatarItem(kRadiantItem);
}

std::shared_ptr<RadiantDoomStaffRenderObject::State> RadiantDoomStaffRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void RadiantDoomStaffRenderObject::Init()
{
    if (m_pItemInfo) {
        // Set, not appended: the base update runs Init again while the sheet is missing.
        m_frames.clear();
        SetFrames(m_pItemInfo->frameList);
        m_flags = m_pItemInfo->renderFlags;
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
        if (m_pAvatarRenderData)
            GetState(m_pAvatarRenderData)->m_staffPos = m_pAvatarRenderData->m_pos;
    }
    GenericAvatarRenderObject::Init();
}

void RadiantDoomStaffRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& s = *GetState(d);
    const uint32_t now = ItemClock::Now();
    if (d->m_pNetAvatar && !d->m_drawnAsPet && d->GetClothes(false)[kSlotHand] == kRadiantHeldItem &&
        (!s.m_bUpdated || now - s.m_staffLastUpdateTick >= kRadiantSnapHomeMs)) {
        s.m_staffPos = d->m_pos;
        s.m_staffScale = {1.0f, 1.0f};
    }
    s.m_staffLastUpdateTick = now;
    s.m_bUpdated = true;
}

void RadiantDoomStaffRenderObject::OnKilled(AvatarRenderData* d, float x, float y)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& s = *GetState(d);
    s.m_staffPos = {x, y};
    s.m_staffDeathTick = ItemClock::Now();
}

void RadiantDoomStaffRenderObject::OnRespawned(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& s = *GetState(d);
    s.m_staffPos = d->m_pos;
    s.m_staffScale = {1.0f, 1.0f};
}

void RadiantDoomStaffRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState == kAnimDying)
        return;
    State& st = *GetState(d);
    const bool f = d->m_facingLeft != 0;
    st.m_staffAngle = f ? 90.0f : -90.0f;
    const uint32_t now = ItemClock::Now();
    if (st.m_staffDeathTick != UINT32_MAX && now - st.m_staffDeathTick > kRadiantDeathHoldMs)
        st.m_staffDeathTick = UINT32_MAX;
    const bool held = st.m_staffDeathTick != UINT32_MAX;
    if (ScorpionTranslucent(tint))
        return;
    const float s = f ? -1.0f : 1.0f;
    y -= 5.0f * m_scale.x;
    if (d->m_animState == kAnimPunch) {
        const float reach = 55.0f + (d->m_velocity.x != 0.0f ? 15.0f : 0.0f);
        x = 0.25f * (x + s * reach * m_scale.y) + 0.75f * st.m_staffPos.x;
    } else {
        x -= 30.0f * s;
        const float t = st.m_staffPos.y - 5.0f * m_scale.x * ToUnitRange(ItemClock::PulseSystem(4000));
        st.m_staffAngle += 0.08f * st.m_staffAngle * ItemClock::PulseSystem(8000);
        if (!held) {
            x = (1.0f - kRadiantFollow) * st.m_staffPos.x + kRadiantFollow * x;
            y = 0.75f * t + 0.25f * y;
        }
    }
    st.m_staffMoving = std::abs(x - st.m_staffPos.x) > 0.1f;
    st.m_staffPos = {x, y};
    const float side = (f ? 16.0f : -16.0f) * m_scale.y;
    st.m_staffTipPos = {x + side, y - 34.0f * m_scale.y};
    const ItemCell* cell = CurrentCell();
    if (!cell)
        return;
    DrawItemCell(*this, m_pSurface, *cell, st.m_staffPos,
                 {.size = {m_scale.y, m_scale.x},
                  .color = m_color,
                  .rotation = st.m_staffAngle,
                  .pivot = {side, 0.0f},
                  .mirror = f});
}

void RadiantDoomStaffRenderObject::RenderBehind(float, float, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState != kAnimDying)
        return;
    State& st = *GetState(d);
    const bool f = d->m_facingLeft != 0;
    st.m_staffPos = d->m_deathDrawPos + CL_Vec2<float>{2.0f * (f ? -1.0f : 1.0f), -39.0f};
    const ItemCell* cell = CurrentCell();
    if (ScorpionTranslucent(tint) || !cell)
        return;
    DrawItemCell(*this, m_pSurface, *cell, st.m_staffPos,
                 {.size = st.m_staffScale, .color = m_color, .rotation = f ? 90.0f : -90.0f, .mirror = f});
}

void RadiantDoomStaffRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                                  bool facingLeft, uint32_t)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible() || (m_flags & kRadiantNoArmFlag) ||
        ((m_flags & kRadiantNoArmPunchingFlag) && d->m_animState == kAnimPunch))
        return;
    DrawArm(x, y, d->m_frontArmAngle, skin, clothes, facingLeft);
}

void RadiantDoomStaffRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& st = *GetState(d);
    const bool f = d->m_facingLeft != 0;
    m_effectPos = {st.m_staffPos.x, st.m_staffPos.y + 10.0f * m_scale.y};
    const bool quiet = IsItemHidden(*d, kRadiantQuiet);
    const bool active = !quiet && st.m_staffMoving;
    ParticleEmitter& hand = GetParticles();
    if (active && !hand.m_bActive)
        hand.Setup(kRadiantHandEffect, m_effectPos, f ? 90.0f : -90.0f, false);
    else if (!active && hand.m_bActive)
        OnUnequip(d);
    hand.m_vars.m_scale = m_scale;
    hand.m_vars.m_value = (f ? 90.0f : -90.0f) * (1.0f + 0.08f * ItemClock::PulseSystem(8000));
    st.m_staffAngle = f ? std::abs(st.m_staffAngle) : -std::abs(st.m_staffAngle);
    if (quiet) {
        StopTrackedEmitter(st.m_staffEmitterSlot);
        return;
    }
    CL_Vec2<float> tip = st.m_staffTipPos;
    tip.RotateAround({tip.x, tip.y + 34.0f * m_scale.y},
                     Angle(st.m_staffAngle + (f ? -90.0f : 90.0f), kAngleDegrees));
    ParticleEmitter* e = TrackedEmitter(st.m_staffEmitterSlot, kRadiantTipEffect);
    if (e && !e->m_bActive) {
        e->Setup(kRadiantTipEffect, st.m_staffTipPos, st.m_staffAngle, false);
    } else if (!e) {
        e = KeepTrackedEmitter(st.m_staffEmitterSlot, kRadiantTipEffect, EmitterOwnerFor(*d), st.m_staffTipPos,
                               st.m_staffAngle);
    }
    if (!e)
        return;
    e->m_vars.m_scale = m_scale;
    e->m_vars.m_pos = tip;
}

void RadiantDoomStaffRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& hand = GetParticles();
    if (hand.m_vars.m_effectType == kRadiantHandEffect)
        StopEmitter(hand);
    StopTrackedEmitter(GetState(d)->m_staffEmitterSlot);
}
