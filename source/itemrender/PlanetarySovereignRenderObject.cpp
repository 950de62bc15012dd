/*
 * Surrounds the avatar with an orb, a moon that passes behind and in front of the body, and
 * sparks. RenderBehind draws the orb and the moon's far half, RenderFront the near half; the depth
 * kept in the per-avatar State by DrawMoon decides which of them draws the moon next.
 * UpdateEffects emits the twinkle and, while the avatar moves sideways, the trail, on timers held
 * in that same State.
 */
#include "itemrender/PlanetarySovereignRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kPlanetItem = 10496;
constexpr int32_t kPlanetAnimState = 4;  // punching
constexpr uint16_t kPlanetBenchItem = 1604;
constexpr ItemCell kPlanetHaloCell{1, 3};
constexpr ItemCell kPlanetHatFrames[] = {{4, 28}, {5, 28}, {6, 28}, {7, 28}};
constexpr ItemCell kPlanetIdleOrb{0, 2};
constexpr ItemCell kPlanetPunchOrb{0, 3};
constexpr ItemCell kPlanetMoonFrames[] = {{7, 11}, {8, 11}, {9, 11}, {10, 11}};
constexpr uint32_t kPlanetHatPeriodMs = 100;
constexpr uint32_t kPlanetMoonPeriodMs = 200;
constexpr int32_t kPlanetTrailEffect = 610;
constexpr int32_t kPlanetSparkEffect = 611;
constexpr int32_t kPlanetBagSize = 9;
// The moon's swing and depth share a 2400 ms wave; the depth runs 600 ms behind the swing, written
// as 1800 ms ahead so that the phase never goes below zero.
constexpr int32_t kPlanetMoonWaveMs = 2400;
constexpr uint32_t kPlanetDepthPhaseMs = 1800;
constexpr uint32_t kPlanetLiftWaveMs = 4000;

constexpr HideTerms kPlanetShowHideTest = kHidePlainForm | kHideDeviceShirt | kHideSleepingOnBed;
// The effects have their own test: unlike the drawing they go on while the avatar sleeps on a bed,
// but they stop when it is dying or disguised.
constexpr HideTerms kPlanetEffectsHideTest = kHidePlainForm | kHideDying | kHideDisguised | kHideDeviceShirt;

// Halves round upward, so 2.5 gives 3 and -2.5 gives -2. PlanetTruncated cuts toward zero instead,
// and -3.7 gives -3.
float PlanetNearest(float v) { return std::floor(v + 0.5f); }

CL_Vec2<float> PlanetTruncated(CL_Vec2<float> p) { return {std::trunc(p.x), std::trunc(p.y)}; }

}  // namespace

PlanetarySovereignRenderObject::PlanetarySovereignRenderObject() { Init(); }

std::shared_ptr<PlanetarySovereignRenderObject::State> PlanetarySovereignRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PlanetarySovereignRenderObject::Init()
{
    m_clothingSlot = kSlotHat;
    m_itemId = kPlanetItem;
    m_pSurface = LoadItemSheet("game/player_cosmetics1.hxtex");
    m_pOrbSurface = LoadItemSheet("game/particles_large2.hxtex");
    m_pMoonSurface = LoadItemSheet("game/particles6.hxtex");
    // The smallest moon size also sets where it changes layers: 0.5 puts the middle of the depth
    // range at 0.75.
    m_moonMinScale = 0.5f;
    m_trailIntervalMS = 200;
    m_sparkIntervalMS = 100;
    m_twinkleIntervalMS = 200;
    m_flags |= kGenericAnimateFrames;
    // DrawOrb also uses this period as a speed, so changing it alters the orb's spin and the
    // halo's pulse.
    m_framePeriod = kPlanetHatPeriodMs;
    m_pulseMin = 0.4f;
    m_pulseMax = 1.2f;
    m_frames.assign(std::begin(kPlanetHatFrames), std::end(kPlanetHatFrames));
    m_idleOrbFrames.assign({kPlanetIdleOrb});
    m_punchOrbFrames.assign({kPlanetPunchOrb});
    m_moonFrames.assign(std::begin(kPlanetMoonFrames), std::end(kPlanetMoonFrames));
}

bool PlanetarySovereignRenderObject::IsShown(const AvatarRenderData& d) const
{
    return !IsItemHidden(d, kPlanetShowHideTest);
}

bool PlanetarySovereignRenderObject::SitsOnBench(const AvatarRenderData& d)
{
    // The avatar pointer is needed for the tile lookup, so without one a seated avatar counts as
    // not on the bench.
    if (!d.m_isSeated || !d.m_pNetAvatar)
        return false;
    const Tile* tile = GetTileUnderAvatar(*d.m_pNetAvatar);
    return tile && tile->GetVisibleForeground() == kPlanetBenchItem;
}

void PlanetarySovereignRenderObject::DrawOrb(const AvatarRenderData& d, State& state)
{
    CL_Vec2<float> base = PlanetTruncated(d.m_pos);
    CL_Vec2<float> offset{0.0f, -24.0f};
    if (d.m_isSeated) {
        // Only x is taken from the seat; y stays that of the avatar's position.
        base.x = std::trunc(d.GetSeatPosition().x);
        offset = SitsOnBench(d) ? CL_Vec2<float>{-10.0f, -26.0f} : CL_Vec2<float>{-6.0f, -32.0f};
    }
    offset = {offset.x * m_scale.x, offset.y * m_scale.y};
    const float dt = ItemClock::DeltaSeconds();
    const uint32_t now = ItemClock::Now();
    const bool punching = d.m_animState == kPlanetAnimState;
    const float period = static_cast<float>(m_framePeriod);
    const ItemCell* cell = punching ? CellOrFirst(m_punchOrbFrames, 0) : CellOrFirst(m_idleOrbFrames, 0);
    const float size = punching ? 1.2f : 1.0f;
    if (punching)
        offset = offset * 1.2f;
    // Drawn several times a frame (shadow, copies), the orb moves on only in the first draw of a tick.
    const bool advances = state.m_lastOrbTick != now;
    state.m_lastOrbTick = now;
    // With the period at 100 the angle grows by 30 a second at rest and by 70 in a punch.
    if (advances)
        state.m_orbAngle += period * (punching ? 0.7f : 0.3f) * dt;
    const CL_Vec2<float> at = base + offset;
    if (cell)
        DrawItemCell(*this, m_pOrbSurface, *cell, at,
                     {.size = m_scale * size, .alignment = 1, .rotation = state.m_orbAngle});
    if (!punching)
        return;
    if (advances) {
        // At a period of 100 the halo grows by 1.5 a second, so going from 0.4 to 1.2 takes a
        // little over half a second before it jumps back.
        state.m_pulseScale += period * 0.015f * dt;
        if (state.m_pulseScale > m_pulseMax)
            state.m_pulseScale = m_pulseMin;
    }
    // The guard needs a name to live until the end of the function; an unnamed one would be gone
    // before the halo is drawn.
    const ScopedBlendMode additive(m_pOrbSurface, 1);
    DrawItemCell(*this, m_pOrbSurface, kPlanetHaloCell, at,
                 {.size = m_scale * state.m_pulseScale, .alignment = 1});
}

void PlanetarySovereignRenderObject::DrawMoon(const AvatarRenderData& d, State& state)
{
    CL_Vec2<float> base = PlanetTruncated(d.m_pos);
    // The avatar asleep on a listed bed shows no moon (IsShown), so only the seat moves it.
    if (d.m_isSeated) {
        base = PlanetTruncated(d.GetSeatPosition());
        base.x -= SitsOnBench(d) ? 10.0f : 6.0f;
    }
    const float depthWave = SinPulseWithPhase(kPlanetMoonWaveMs, kPlanetDepthPhaseMs);
    // Maps a wave of -1 to 1 onto the range from the smallest size to 1. With 0.5 as the smallest,
    // -1 gives 0.5, 0 gives 0.75 and 1 gives 1.
    state.m_moonDepth = (1.0f - m_moonMinScale) * (depthWave + 1.0f) / 2.0f + m_moonMinScale;
    const float hx = std::trunc(SinPulseWithPhase(kPlanetMoonWaveMs, 0) * 20.0f * m_scale.x);
    // At scale 1 with the pulse at 0 the moon hangs 16 pixels above the base; the pulse moves it
    // from there.
    const float hy =
        std::trunc(std::trunc(m_scale.y * 12.0f * ItemClock::PulseSystem(kPlanetLiftWaveMs) + 16.0f) * m_scale.y);
    if (const ItemCell* cell = CycledCell(m_moonFrames, ItemClock::Now(), kPlanetMoonPeriodMs))
        DrawItemCell(*this, m_pMoonSurface, *cell, {base.x + hx, base.y - hy},
                     {.size = m_scale * state.m_moonDepth, .alignment = 1});
}

void PlanetarySovereignRenderObject::RenderBehind(float, float, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsShown(*d) || tint != 0)
        return;
    const std::shared_ptr<State> state = GetState(d);
    DrawOrb(*d, *state);
    const float middle = (m_moonMinScale + 1.0f) / 2.0f;
    // DrawMoon is what refreshes the depth, so for an untinted avatar one of the two passes must
    // draw it or the moon would stay stuck in its layer. The test comes down to the far half, or
    // any depth on the bench.
    if (state->m_moonDepth < middle || (state->m_moonDepth >= middle && SitsOnBench(*d)))
        DrawMoon(*d, *state);
}

void PlanetarySovereignRenderObject::RenderFront(float, float, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsShown(*d))
        return;
    const std::shared_ptr<State> state = GetState(d);
    const float middle = (m_moonMinScale + 1.0f) / 2.0f;
    // A tinted draw gets the near half only on the bench, while RenderBehind skips tinted draws
    // altogether.
    if (state->m_moonDepth >= middle && (tint == 0 || SitsOnBench(*d)))
        DrawMoon(*d, *state);
}

void PlanetarySovereignRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kPlanetEffectsHideTest))
        return;
    const std::shared_ptr<State> state = GetState(d);
    EmitTwinkle(*d, *state);
    if (d->m_velocity.x != 0.0f)
        EmitTrail(*d, *state);
}

void PlanetarySovereignRenderObject::EmitTwinkle(const AvatarRenderData& d, State& state)
{
    const uint32_t now = ItemClock::Now();
    ParticleManager* particles = ItemParticles();
    // Returning without touching the tick leaves the twinkle due, so it starts as soon as there is
    // a particle manager.
    if (now <= state.m_planetTwinkleTick || !particles)
        return;
    float ox = RandomRangeFloat(-14.0f, 14.0f);
    // The height falls between 46 and 32 pixels above the base; on the bench the 6 added below
    // makes that 40 to 26.
    float oy = RandomRangeFloat(-6.0f, 8.0f) - 40.0f;
    CL_Vec2<float> base = PlanetTruncated(d.m_pos);
    if (d.m_isSeated) {
        ox -= 6.0f;
        const CL_Vec2<float> seat = d.GetSeatPosition();
        base = {PlanetNearest(seat.x), PlanetNearest(seat.y)};
        if (SitsOnBench(d)) {
            ox -= 6.0f;
            oy += 6.0f;
        }
    }
    if (d.IsSleepingOnListedItem())
        ox += d.m_facingLeft ? -1.0f : 1.0f;
    StartItemEmitter(EmitterOwnerFor(d), kPlanetSparkEffect,
                     {base.x + PlanetNearest(ox * d.m_scale.x), base.y + PlanetNearest(oy * d.m_scale.y)}, 0.0f);
    state.m_planetTwinkleTick = NextJitteredTick(now, m_twinkleIntervalMS, -50, 100);
}

void PlanetarySovereignRenderObject::EmitTrail(const AvatarRenderData& d, State& state)
{
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const uint32_t now = ItemClock::Now();
    const CL_Vec2<float> base = PlanetTruncated(d.m_pos);
    const float facing = d.m_facingLeft ? 1.0f : -1.0f;
    // Trail and spark have separate ticks, so one being due does not hold back the other, and each
    // draws its own random height.
    if (now > state.m_planetTrailTick) {
        const float oy = RandomRangeFloat(-32.0f, 0.0f);
        const int32_t variant = PickTrailVariant(state);
        // The last argument carries two things: its size is the variant and its sign the facing.
        // Variant 4 is passed as 4 facing left and as -4 facing right.
        StartItemEmitter(EmitterOwnerFor(d), kPlanetTrailEffect, {base.x, base.y + PlanetNearest(oy)},
                         static_cast<float>(variant) * facing);
        state.m_planetTrailTick = NextJitteredTick(now, m_trailIntervalMS, -50, 100);
    }
    if (now > state.m_planetSparkTick) {
        const float oy = RandomRangeFloat(-38.0f, 0.0f);
        StartItemEmitter(EmitterOwnerFor(d), kPlanetSparkEffect, {base.x, base.y + PlanetNearest(oy)}, facing);
        state.m_planetSparkTick = NextJitteredTick(now, m_sparkIntervalMS, -50, 100);
    }
}

int32_t PlanetarySovereignRenderObject::PickTrailVariant(State& state)
{
    std::vector<int32_t>& bag = state.m_planetBag;
    // Nine variants are put in and taken out one at a time, so none comes again until the bag has
    // run empty and been refilled.
    if (bag.empty()) {
        for (int32_t v = 0; v < kPlanetBagSize; ++v)
            bag.push_back(v);
    }
    // The last pick can only be in a full bag, so its neighbour always exists.
    size_t i = static_cast<size_t>(RandomRangeInt(0, static_cast<int32_t>(bag.size())));
    // A fresh bag could repeat the pick that emptied the old one, so a neighbour is taken. After a
    // last pick of 8, index 8 becomes 7; after 0, index 0 becomes 1.
    if (state.m_planetLastPick != -1 && bag[i] == state.m_planetLastPick)
        i = i == 0 ? 1 : i - 1;
    state.m_planetLastPick = bag[i];
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(i));
    // Adding 1 gives 1 to 9. A variant of 0 would lose the facing, as EmitTrail multiplies it by
    // the sign.
    return state.m_planetLastPick + 1;
}
