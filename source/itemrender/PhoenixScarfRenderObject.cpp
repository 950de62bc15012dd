/*
 * Draws a swaying scarf behind the avatar and sheds a flame burst from it at short intervals.
 * Update owns the timer, which is kept in the avatar's data, and sets up each burst. RenderBehind
 * chooses the picture and stretch from the clocks and the vertical speed. Both stop for a seated,
 * sleeping or plain-form avatar, which also pauses the timer.
 */
#include "itemrender/PhoenixScarfRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

bool ScarfOnSeatOrBed(const AvatarRenderData& d) { return d.m_isSeated || d.IsSleepingOnListedItem(); }

constexpr uint32_t kScarfAirborneStepMs = 100;
constexpr uint32_t kScarfStillStepMs = 200;
constexpr uint32_t kScarfColor = 0xFFFFFF96;
constexpr float kScarfSpawnSeconds = 0.075f;
constexpr int32_t kScarfFlameEffect = 392;

bool PhoenixScarfHidden(const AvatarRenderData& d) { return ScarfOnSeatOrBed(d) || IsPlainForm(d); }

}  // namespace

// Filed under the scarf's item, it answers to no layer of its own: the renderer reaches it through
// the calls it makes for every worn object.
PhoenixScarfRenderObject::PhoenixScarfRenderObject()
{
    m_itemId = kUnlayeredItemId;
    m_clothingSlot = kSlotChest;
    Init();
}

void PhoenixScarfRenderObject::Init() { m_scarfSurface = LoadItemSheet("game/sf_pnxcaf.hxtex"); }

void PhoenixScarfRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || PhoenixScarfHidden(*d))
        return;
    // Time is added until it reaches 0.075 s, and the update after that spawns. With steps of
    // 0.016 s, five updates reach 0.08 and the sixth sheds a flame. The remainder is dropped, and
    // a burst that fails to start waits for the next round.
    if (d->m_phoenixScarfValue < kScarfSpawnSeconds) {
        d->m_phoenixScarfValue += ItemClock::DeltaSeconds();
        return;
    }
    d->m_phoenixScarfValue = 0.0f;
    // Points away from the facing side, so flames start and drift behind the avatar.
    const float f = d->m_facingLeft ? 1.0f : -1.0f;
    const float jitterX = RandomRangeFloat(-28.0f, 28.0f);
    const float jitterY = RandomRangeFloat(-28.0f, 28.0f);
    const CL_Vec2<float> start{d->m_pos.x + 18.0f * f * m_scale.x + jitterX * f, d->m_pos.y - 48.0f * m_scale.y + jitterY};
    // The target lies 64 units from the start: (1, 0.75) normalizes to (0.8, 0.6), giving a step
    // of (51.2, 38.4) when facing left.
    const CL_Vec2<float> target = start + CL_Vec2<float>{f, 0.75f}.Normalized() * 64.0f;
    ParticleEmitter* flame = StartBurst(EmitterOwnerFor(*d), kScarfFlameEffect, start, 0.0f);
    if (!flame)
        return;
    // In the air the rounding gives 3, 4 or 5, with 4 about half the time; otherwise it gives 4 or
    // 5.
    const int32_t pieces = d->m_animState == kAnimAir
                               ? 3 + static_cast<int32_t>(std::lround(2.0f * RandomRangeFloat(0.0f, 1.0f)))
                               : 4 + static_cast<int32_t>(std::lround(RandomRangeFloat(0.0f, 1.0f)));
    flame->m_vars.m_cell = {pieces, 6};
    flame->m_vars.m_targetPos = target;
    flame->m_vars.m_color = {1.0f, 1.0f, 1.0f};
    flame->m_vars.m_blendMode = 1;
}

void PhoenixScarfRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    (void)x;
    (void)y;
    (void)tint;
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || PhoenixScarfHidden(*d))
        return;
    const bool still = d->m_velocity.y == 0.0f;
    const int32_t row = still ? 0 : 1;
    // Ping-pong through columns 0, 1, 2, 3, 2, 1.
    auto column = static_cast<int32_t>(CycleIndex(ItemClock::Now(), still ? kScarfStillStepMs : kScarfAirborneStepMs, 6));
    // Folds the last two of the six steps back: 4 becomes 2 and 5 becomes 1.
    if (column > 3)
        column = 6 - column;
    const bool left = d->m_facingLeft != 0;
    const CL_Vec2<float> s = m_scale;
    // Vertical speed makes the scarf narrower and longer by the same amount. A speed of 400 gives
    // 0.2, so the base 1.3 becomes 1.1 by 1.5; from 1000 on, the cap of 0.5 keeps the width above
    // zero.
    const float stretch = std::min(std::fabs(d->m_velocity.y / 2000.0f), 0.5f);
    const CL_Vec2<float> size{s.x * (1.3f + 0.05f * ItemClock::PulseSystem(3000) - stretch),
                              s.y * (1.3f + 0.05f * ItemClock::PulseSystem(2500) + stretch)};
    const ScopedBlendMode blend(m_scarfSurface, 2);
    DrawItemCell(*this, m_scarfSurface, {column, row}, {d->m_pos.x + (left ? 6.0f : -6.0f) * s.x, d->m_pos.y - 38.0f * s.y},
                 {.size = size, .alignment = 1, .color = kScarfColor, .mirror = left});
}
