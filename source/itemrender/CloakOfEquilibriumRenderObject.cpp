#include "itemrender/CloakOfEquilibriumRenderObject.h"

#include "avatar/AvatarItemLook.h"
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

#include <algorithm>

namespace {

constexpr int32_t kCloakRow = 27;
constexpr uint32_t kCloakPeriodMs = 200;
constexpr uint32_t kCloudCapePeriodMs = 200;
constexpr int32_t kPulsingKind = 19;
constexpr float kHorseRise = 7.0f;

}  // namespace

CloakOfEquilibriumRenderObject::CloakOfEquilibriumRenderObject()
{
    m_itemId = 10210;
    m_clothingSlot = kSlotBack;
    CloakOfEquilibriumRenderObject::Init();
}

void CloakOfEquilibriumRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo && m_pSurface)
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    m_framePeriod = kCloakPeriodMs;
    BuildFrames();
}

void CloakOfEquilibriumRenderObject::BuildFrames()
{
    m_capeCells = {{0, kCloakRow}, {1, kCloakRow}, {2, kCloakRow}, {3, kCloakRow}};
    m_frontCell = {4, kCloakRow};
}

void CloakOfEquilibriumRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool)
{
    if (const ItemCell* cell = CycledCell(m_capeCells, ItemClock::Now(), m_framePeriod))
        DrawFrame(x, y, item, clothes, false, *cell);
}

void CloakOfEquilibriumRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawFrame(x + (facingLeft ? -1.0f : 1.0f), y, item, clothes, false, m_frontCell);
}

CloudCapeRenderObject::CloudCapeRenderObject(int32_t itemId, int32_t cloudEffect) : m_cloudEffect(cloudEffect)
{
    m_clothingSlot = kSlotBack;
    m_itemId = itemId;
    m_pItemInfo = FindAvatarItem(itemId);
}

void CloudCapeRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true}))
        return;
    m_framePeriod = kCloudCapePeriodMs;
    if (!m_pItemInfo->extraFile.empty())
        m_pSurface = LoadItemExtraSheet(m_pItemInfo, 32, 32);
    const std::vector<ItemCell>& source = m_secondFrames.empty() ? m_frames : m_secondFrames;
    if (!source.empty())
        m_frontCell = {source.front().x + 4, source.front().y};
    // A record without frames keeps its lists empty: the cape then draws nothing behind.
}

void CloudCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (!m_pAvatarRenderData)
        return;
    const size_t index = CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size());
    const ItemCell* cell = CellAt(m_frames, index);
    if (!cell)
        return;
    DrawFrame(x, y, item, clothes, facingLeft, *cell);
    if (GetItemVisualKind(m_pItemInfo) != kPulsingKind || !m_pAvatarRenderer)
        return;
    if (const ItemCell* pulse = CellOrFirst(m_secondFrames, index))
        m_pAvatarRenderer->DrawPulsingCell(m_pItemInfo, m_pSurface, pulse->x, pulse->y, {x, y}, m_scale, 2, clothes,
                                           0.0f, {0.0f, 1.0f}, facingLeft);
}

void CloudCapeRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawFrame(x, y, item, clothes, facingLeft, m_frontCell);
}

void CloudCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& cloud = GetParticles();
    if (!cloud.m_bActive && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        cloud.Setup(m_cloudEffect, d->m_pos + m_extraOffset, 0.0f, false);
    else if (d->m_velocity.y > 0.0f)
        StopEmitter(cloud);
}

void CloudCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

CloudyHorseRenderObject::CloudyHorseRenderObject() : GenericAvatarRenderObject(kSlotFeet, 7100)
{
    GenericAvatarRenderObject::Init();
    m_effectType = kTrailEffect;
    if (!m_pItemInfo)
        return;
    if (m_frames.empty())
        m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
    m_frames[0].y *= 2;
    const ItemCell base = m_frames[0];
    m_stateFrames[kAnimStand] = {base, {base.x + 1, base.y}};
    m_stateFrames[kAnimWalk] = {{base.x + 1, base.y}, {base.x + 2, base.y}};
    m_stateFrames[kAnimAir] = {{base.x + 2, base.y}};
}

const std::vector<ItemCell>& CloudyHorseRenderObject::GetStateFrames(int32_t state) const
{
    const bool known = state >= 0 && static_cast<size_t>(state) < m_stateFrames.size();
    return m_stateFrames[known ? static_cast<size_t>(state) : static_cast<size_t>(kAnimStand)];
}

CL_Vec2<float> CloudyHorseRenderObject::GetOffset(AvatarRenderData* d)
{
    if (d && (IsItemHidden(*d, kHideBodyHiddenByFeet | kHideSeated | kHidePlainForm | kHideSleepingOnBed)))
        return {};
    return {0.0f, -kHorseRise};
}

void CloudyHorseRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t,
                                         uint32_t clothes, bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface || !m_pAvatarRenderer)
        return;
    const ItemCell* cell = CycledCell(GetStateFrames(d->m_animState), ItemClock::SystemTick(), m_framePeriod);
    if (!cell)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const CL_Vec2<float> r = m_pAvatarRenderer->m_scale;
    const float t = (facingLeft ? -16.0f : 16.0f) * r.x;
    const float k = -r.y * GetOffset().y;
    const float lift = -r.y * legOffset - legOffset + k;
    const CellDraw how{.size = m_scale, .color = color, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, *cell, {x - t, y + 0.5f * r.x * d->m_backLegOffset + lift}, how);
    DrawItemCell(*this, m_pSurface, {cell->x, cell->y + 1}, {x + t, y + 0.5f * r.x * d->m_frontLegOffset + lift}, how);
}

void CloudyHorseRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsPlainForm(*d) || (d->m_animState != kAnimWalk && d->m_animState != kAnimAir)) {
        if (IsOwnEmitterRunning())
            OnUnequip(d);
        return;
    }
    const float width = (d->m_rect.right - d->m_rect.left) * m_trailParamFactor;
    ParticleEmitter& trail = GetParticles();
    if (IsRunningEffect(trail, kTrailEffect))
        trail.m_vars.m_value = width;
    else
        trail.Setup(kTrailEffect, d->m_pos + d->m_renderOffset, width, false);
}

void CloudyHorseRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
