/*
 * Animates a shirt, draws wings and ember particles under the avatar, and plays a short set of
 * effects after a respawn. OnRespawned merely records the time and a pending flag; UpdateEffects
 * later acts on them, running the emitter table and starting the burst once. RenderUnderAvatar
 * draws the ember that the table keeps alive, then the wings. The emitter handles and respawn time
 * sit in a State reached through the avatar's data, so the update, draw and equip calls share
 * them.
 */
#include "itemrender/PhoenixArmorRenderObject.h"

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
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr uint32_t kPhoenixBenchSeatItem = 1604;
constexpr float kPhoenixMovingSpeed = 0.1f;
constexpr int64_t kPhoenixRebirthMs = 1000;

constexpr int32_t kPhoenixArmorRow = 2;
constexpr std::array<int32_t, 33> kPhoenixArmorColumns{24, 25, 26, 27, 27, 27, 27, 27, 27, 26, 25, 24, 24, 24, 24, 24, 25,
                                                26, 27, 28, 29, 30, 31, 31, 31, 31, 31, 29, 28, 27, 26, 25, 24};
constexpr std::array<ItemCell, 4> kPhoenixWingCells{{{0, 3}, {1, 3}, {2, 3}, {3, 3}}};
constexpr CL_Vec2<float> kPhoenixSeatedWingShift{4.0f, -2.0f};

bool PhoenixOnSeatOrBed(const AvatarRenderData& d) { return d.m_isSeated || d.IsSleepingOnListedItem(); }

// The armor's effects follow the body, or on a seat or bed the point where the chest was drawn.
CL_Vec2<float> PhoenixArmorSeatOffset(const AvatarRenderData& d)
{
    // The result is relative to m_pos, so callers add m_pos themselves. That is why the chest's
    // absolute draw position has m_pos taken off below.
    if (!PhoenixOnSeatOrBed(d))
        return d.m_renderOffset;
    CL_Vec2<float> o = d.m_layerDrawPos[kSlotChest] - d.m_pos;
    if (d.m_anchorTileItem == kPhoenixBenchSeatItem || d.IsSleepingOnListedItem()) {
        o.y -= 4.0f;
        // Without a tile at the centre, x keeps the value taken from the chest.
        if (const Tile* tile = d.GetTileAtCenter())
            o.x = tile->GetCenterPos().x - d.m_handAnchor.x;
    }
    return o;
}

using PhoenixArmorState = PhoenixArmorRenderObject::State;

// The window is half open: a respawn at 5000 counts as reborn from 5000 to 5999 and ends at 6000.
// The default respawnTick of -1000 makes the sum 0, so a fresh state is not reborn. The 64-bit sum
// keeps the addition from overflowing.
bool PhoenixReborn(const PhoenixArmorState& s) { return static_cast<int64_t>(ItemClock::Now()) < s.respawnTick + kPhoenixRebirthMs; }

// Each row names a handle, the condition for running it, its offset and, for the last one, extra
// settings. The ember and the rebirth glow exclude each other, since one needs PhoenixReborn to be
// false and the other true. The burst is not listed because it starts on an event, not while a
// condition holds.
constexpr EmitterRow<PhoenixArmorState> kPhoenixArmorRows[] = {
    {[](PhoenixArmorState& s) -> EmitterHandle& { return s.ember; },
     [](const AvatarRenderData& d, const PhoenixArmorState& s) { return d.m_animState != kAnimDying && !PhoenixReborn(s); },
     [](const AvatarRenderData& d, const PhoenixArmorState&) {
         return PhoenixArmorSeatOffset(d) - CL_Vec2<float>{0.0f, 16.0f * d.m_scale.y};
     }},
    {[](PhoenixArmorState& s) -> EmitterHandle& { return s.trail; },
     [](const AvatarRenderData& d, const PhoenixArmorState&) { return std::fabs(d.m_velocity.x) > kPhoenixMovingSpeed; },
     [](const AvatarRenderData& d, const PhoenixArmorState&) { return PhoenixArmorSeatOffset(d); }},
    {[](PhoenixArmorState& s) -> EmitterHandle& { return s.rebirthGlow; },
     [](const AvatarRenderData&, const PhoenixArmorState& s) { return PhoenixReborn(s); },
     [](const AvatarRenderData&, const PhoenixArmorState&) { return CL_Vec2<float>{0.0f, 4.0f}; }},
    {[](PhoenixArmorState& s) -> EmitterHandle& { return s.rebirthTrail; },
     [](const AvatarRenderData&, const PhoenixArmorState& s) { return PhoenixReborn(s); }, nullptr,
     [](ParticleEmitterVars& vars, const AvatarRenderData&, const PhoenixArmorState&) {
         vars.m_scale = {1.2f, 1.2f};
         vars.m_interval = 0.07f;
     }},
};
constexpr CL_Vec2<float> kPhoenixRebirthBurstOffset{0.0f, -16.0f};

}  // namespace

PhoenixArmorRenderObject::PhoenixArmorRenderObject() : GenericAvatarRenderObject(kSlotShirt, 11008)
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    m_frames.clear();
    for (const int32_t column : kPhoenixArmorColumns)
        m_frames.push_back({column, kPhoenixArmorRow});
    m_flags = m_pItemInfo->renderFlags | kGenericAnimateFrames;
    // The clamp comes before the unsigned cast: an interval of -1 becomes 0 instead of 4294967295.
    // RenderUnderAvatar relies on 0 meaning no animation.
    m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    m_armorSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
}

std::shared_ptr<PhoenixArmorRenderObject::State> PhoenixArmorRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PhoenixArmorRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    // A disguise takes the same path as taking the armor off, and the rows start again from their
    // conditions once it ends.
    if (d->m_isDisguised) {
        OnUnequip(d);
        return;
    }
    const std::shared_ptr<State> state = GetState(d);
    ParticleManager* particles = ItemParticles();
    if (!state || !particles)
        return;
    RunEmitterRows(kPhoenixArmorRows, *d, *state, EmitterOwnerFor(*d));
    // Clearing the flag makes this a single start per respawn. Two respawns before the next update
    // give one burst, timed by the later one.
    if (state->rebirthBurstPending && static_cast<int64_t>(ItemClock::Now()) >= state->respawnTick) {
        particles->StartEmitterForHandle(state->rebirthBurst, EmitterOwnerFor(*d));
        state->rebirthBurstPending = false;
    }
    // Applied on every update, not just at the start, so the burst's binding is refreshed from the
    // avatar's current data.
    particles->ApplyEmitterVars(state->rebirthBurst, MakeAvatarEmitterBinding(*d, kPhoenixRebirthBurstOffset));
}

void PhoenixArmorRenderObject::OnRespawned(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (const std::shared_ptr<State> state = GetState(d)) {
        state->respawnTick = static_cast<int32_t>(ItemClock::Now());
        state->rebirthBurstPending = true;
    }
}

void PhoenixArmorRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // The burst is left to finish by itself.
    if (const std::shared_ptr<State> state = GetState(d))
        StopEmitterRows(kPhoenixArmorRows, *state);
}

// Stops the table's emitters on equipping, so the next UpdateEffects decides afresh which ones
// run. The respawn time and pending burst are left as they are.
void PhoenixArmorRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}

void PhoenixArmorRenderObject::RenderUnderAvatar(float x, float y, uint32_t tint)
{
    (void)x;
    (void)y;
    (void)tint;
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || m_pAvatarRenderer->IsAnyRenderModeActive() ||
        m_pAvatarRenderer->IsRenderModeActive(3) || m_pAvatarRenderer->IsRenderModeActive(5) ||
        d->GetClothes(true)[kSlotShirt] == kDeviceShirt)
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    // The ember goes first so that the wings are painted over it.
    DrawTrackedParticles(state->ember);
    // A record without a period shows the first wing picture still.
    const size_t index = m_framePeriod == 0 ? 0 : CycleIndex(ItemClock::Now(), m_framePeriod, kPhoenixWingCells.size());
    // The extra shift is for seats and beds other than the bench item, and is not multiplied by
    // the avatar's scale.
    const CL_Vec2<float> e = PhoenixOnSeatOrBed(*d) && d->m_anchorTileItem != kPhoenixBenchSeatItem ? kPhoenixSeatedWingShift
                                                                                      : CL_Vec2<float>{};
    const CL_Vec2<float> o = PhoenixArmorSeatOffset(*d);
    const CL_Vec2<float> s = d->m_scale;
    DrawItemCell(*this, m_armorSurface, kPhoenixWingCells[index],
                 {d->m_pos.x + o.x + e.x, d->m_pos.y + o.y + e.y - 32.0f * s.y}, {.size = s, .alignment = 1});
}
