#include "itemrender/RidingBullRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// ---- The bull ----

constexpr int32_t kBullItem = 6966;
// The lift of the rider while the bull carries it.
constexpr CL_Vec2<float> kBullLift{0.0f, -4.0f};
constexpr float kBullHalfWidth = 16.0f;

struct BullFrames {
    uint8_t animState;
    std::span<const ItemCell> cells;
};
constexpr ItemCell kBullStanding[] = {{5, 0}};
constexpr ItemCell kBullMoving[] = {{5, 0}, {6, 0}};
constexpr ItemCell kBullInAir[] = {{6, 0}};
constexpr ItemCell kBullPunching[] = {{7, 0}, {5, 0}};
constexpr BullFrames kBullFrames[] = {
    {0, kBullStanding}, {1, kBullMoving}, {kAnimAir, kBullInAir}, {kAnimPunch, kBullPunching}};

// The bull's cells for an animation state; a state without cells of its own stands.
std::span<const ItemCell> GetRidingBullFrames(uint8_t animState)
{
    const auto row = std::find_if(std::begin(kBullFrames), std::end(kBullFrames),
                                  [animState](const BullFrames& f) { return f.animState == animState; });
    return row != std::end(kBullFrames) ? row->cells : kBullFrames[0].cells;
}

// ---- The dragon ----

constexpr uint32_t kDragonBodyFrames = 2;
constexpr float kDragonBob = 4.0f;
constexpr float kDragonHalfWidth = 16.0f;
// The body steps this many head periods per frame, slower while the dragon stands.
constexpr uint32_t kDragonStandingSteps = 7;
constexpr uint32_t kDragonWalkingSteps = 3;
constexpr float kDragonPeriodSpread = 0.1f;
// A new breath waits this long (in phase units, m_breathStep per update) before it starts.
constexpr float kDragonPauseFrom = -6.0f;
constexpr float kDragonPauseTo = -3.0f;
// The breath sheet is cut into 32-pixel cells for every user: its 16-pixel flame cell (6, 1) is the
// lower right quarter of cell (3, 0), drawn at half scale so that the flame keeps its size.
constexpr ItemCell kDragonFlameCell{3, 0};
constexpr float kDragonFlameCellShare = 0.5f;
constexpr CL_Vec2<float> kDragonMouth{20.0f, -10.0f};
constexpr float kDragonFlameAlpha = 0.8f;
constexpr int32_t kAdditive = 1;

// ---- The world locks ----

struct WorldLockTrail {
    int32_t itemId;
    int32_t effectType;
};
constexpr WorldLockTrail kWorldLockTrails[] = {{8898, 262}, {8900, 263}, {8902, 261}};
constexpr int32_t kWorldLockOtherTrail = 264;
constexpr float kWorldLockDrop = -6.0f;
constexpr float kWorldLockSink = 20.0f;
constexpr float kWorldLockLegsDrop = 9.0f;
constexpr ItemCell kWorldLockLegsCell{1, 0};
constexpr float kWorldLockTrailDrop = 8.0f;

CL_Vec2<float> MountPassScale(const AvatarRenderObject& object)
{
    return object.m_pAvatarRenderer ? object.m_pAvatarRenderer->m_scale : CL_Vec2<float>{1.0f, 1.0f};
}

}  // namespace

// ---- The bull ----

RidingBullRenderObject::RidingBullRenderObject() : GenericAvatarRenderObject(kSlotFeet, kBullItem)
{
    GenericAvatarRenderObject::Init();
}

CL_Vec2<float> RidingBullRenderObject::GetOffset(AvatarRenderData* d)
{
    if (d && (d->IsBodyHiddenByFeetItem(false) || d->m_isSeated || IsPlainForm(*d) || d->IsSleepingOnListedItem()))
        return {};
    return kBullLift;
}

void RidingBullRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t, uint32_t clothes,
                                        bool facingLeft, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface)
        return;
    const ItemCell* cell = CycledCell(GetRidingBullFrames(d->m_animState), ItemClock::SystemTick(), m_framePeriod);
    if (!cell)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const CL_Vec2<float> rs = MountPassScale(*this);
    const float h = rs.x * kBullHalfWidth * (facingLeft ? 1.0f : -1.0f);
    const float ty = y - legOffset - rs.y * GetOffset().y;
    const CellDraw how{.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, *cell, {x + h, ty}, how);
    DrawItemCell(*this, m_pSurface, {cell->x, cell->y + 1}, {x - h, ty}, how);
}

// ---- The dragon ----

RidingDragonRenderObject::RidingDragonRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    m_frameCount = kDragonBodyFrames;
    Init();
}

void RidingDragonRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pBreathSurface = LoadItemSheet("game/particles2.hxtex");
}

uint32_t RidingDragonRenderObject::AvatarFramePeriod(AvatarRenderData& d) const
{
    if (d.m_dragonFramePeriod == 0) {
        const float p = static_cast<float>(NonZeroPeriod(m_framePeriod));
        d.m_dragonFramePeriod = static_cast<int32_t>(
            RandomRangeFloat((1.0f - kDragonPeriodSpread) * p, (1.0f + kDragonPeriodSpread) * p));
    }
    return NonZeroPeriod(static_cast<uint32_t>(std::max(d.m_dragonFramePeriod, 1)));
}

void RidingDragonRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t q = AvatarFramePeriod(*d);
    const uint32_t now = ItemClock::SystemTick();
    m_headFrameIndex = static_cast<int32_t>(CycleIndex(now, q, m_headFrames.size()));
    const uint32_t steps = d->m_velocity.x == 0.0f ? kDragonStandingSteps : kDragonWalkingSteps;
    m_frame = static_cast<int32_t>(CycleIndex(now, steps * q, m_frameCount));
    if (d->m_dragonBreath >= 1.0f)
        d->m_dragonBreath = RandomRangeFloat(kDragonPauseFrom, kDragonPauseTo);
    d->m_dragonBreath += m_breathStep;
    m_bobOffset = kDragonBob * MountPassScale(*this).y;
}

void RidingDragonRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                          bool facingLeft, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || !m_pSurface)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const float e = MountPassScale(*this).x * kDragonHalfWidth * (facingLeft ? 1.0f : -1.0f);
    const int32_t tx = m_pItemInfo->textureX + m_frame;
    const int32_t ty = 2 * m_pItemInfo->textureY;
    const CellDraw how{.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, {tx, ty}, {x + e, y + m_bobOffset}, how);
    DrawItemCell(*this, m_pSurface, {tx, ty + 1}, {x - e, y + m_bobOffset}, how);
}

void RidingDragonRenderObject::RenderFeetExtra(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                               bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || !m_pSurface)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const ItemCell* head = CellAt(m_headFrames, static_cast<size_t>(std::max(m_headFrameIndex, 0)));
    if (!head || m_headFrameIndex < 0)
        return;
    const int32_t tx = m_pItemInfo->textureX;
    const int32_t ty = 2 * m_pItemInfo->textureY;
    DrawItemCell(*this, m_pSurface, {tx + head->x, ty + head->y}, {x, y + m_bobOffset},
                 {.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft});
    AvatarFramePeriod(*d);
    const float m = d->m_dragonBreath;
    if (!m_pBreathSurface || !(m > 0.0f))
        return;
    const CL_Vec2<float> rs = MountPassScale(*this);
    const CL_Vec2<float> at{x + rs.x * (facingLeft ? -kDragonMouth.x : kDragonMouth.x),
                            y + kDragonMouth.y * rs.y + m_bobOffset};
    const uint32_t alpha = static_cast<uint32_t>(255.0f * std::max(0.0f, kDragonFlameAlpha * (1.0f - m)));
    ScopedBlendMode additive(m_pBreathSurface, kAdditive);
    DrawItemCell(*this, m_pBreathSurface, kDragonFlameCell, at,
                 {.size = m_scale * (m * kDragonFlameCellShare),
                  .alignment = facingLeft ? 0u : 3u,
                  .color = ItemColor::WithAlpha(color, alpha),
                  .mirror = facingLeft});
}

// ---- The world locks ----

RidingWorldLockRenderObject::RidingWorldLockRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    m_frameCount = 2;
    GenericAvatarRenderObject::Init();
}

int32_t RidingWorldLockRenderObject::TrailEffect() const
{
    const auto row = std::find_if(std::begin(kWorldLockTrails), std::end(kWorldLockTrails),
                                  [this](const WorldLockTrail& t) { return t.itemId == m_itemId; });
    return row != std::end(kWorldLockTrails) ? row->effectType : kWorldLockOtherTrail;
}

void RidingWorldLockRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t, uint32_t clothes,
                                             bool facingLeft, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || !m_pSurface)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const CL_Vec2<float> s = m_scale;
    const CL_Vec2<float> at{x, y + legOffset + kWorldLockDrop + kWorldLockSink * s.y};
    const int32_t tx = m_pItemInfo->textureX;
    const int32_t ty = 2 * m_pItemInfo->textureY;
    const CellDraw how{.size = s, .alignment = 2, .color = color, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, {tx, ty}, at, how);
    const bool hidden = d->m_pNetAvatar && d->m_pNetAvatar->m_bInvisible;
    const bool legsShown = !hidden && (!d->IsInvisible() || d->GetClothes(true)[kSlotPants] != 0);
    if (legsShown && (d->GetWornObjectFlags() & kWornFlagNoLegs) == 0 && m_pAvatarRenderer) {
        DrawItemCell(*this, m_pAvatarRenderer->m_pPlayerSit, kWorldLockLegsCell, {x, y + kWorldLockLegsDrop * s.y},
                     {.size = s, .alignment = 2, .color = m_pAvatarRenderer->m_skinColor, .mirror = facingLeft});
    }
    // The lock's front half covers the legs.
    DrawItemCell(*this, m_pSurface, {tx + 1, ty}, at, how);
}

void RidingWorldLockRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const bool worn = m_clothingSlot >= 0 && static_cast<size_t>(m_clothingSlot) < kClothingSlots &&
                      d->GetClothes(true)[m_clothingSlot] == m_itemId;
    const bool moving = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    ParticleEmitter& trail = GetParticles();
    if (worn && moving && !IsPlainForm(*d)) {
        if (!trail.m_bActive) {
            const CL_Vec2<float> at = d->m_pos + d->m_renderOffset + CL_Vec2<float>{0.0f, kWorldLockTrailDrop * d->m_scale.y};
            trail.Setup(TrailEffect(), at, d->m_facingLeft ? 180.0f : 0.0f, false);
        }
    } else if (trail.m_vars.m_effectType == TrailEffect()) {
        OnUnequip(d);
    }
}

void RidingWorldLockRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& trail = GetParticles();
    if (trail.m_bActive)
        StopEmitter(trail);
}
