/*
 * Animates a pair of wings, two orbs and the splash and drip particles of one back item. Update
 * picks the air or ground cell list and re-arms the splash on the ground; UpdateEffects then fires
 * or stops the splash and runs the drips; RenderBackBehind draws the orbs first and the wings over
 * them. Burst flags, drip ticks and the orb phase are stored in the avatar's record, so they
 * outlast a single call and are shared between these steps. Update has to keep running for a later
 * jump to splash again.
 */
#include "itemrender/AquaWingRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include <cmath>

namespace {

constexpr int32_t kAquaSplash = 497;
constexpr int32_t kAquaDrip = 498;
constexpr uint32_t kAquaFramePeriodMs = 150;
constexpr MirroredPairSpec kAquaWingPair{.span = 38.0f, .lift = 18.0f};
constexpr ItemCell kAquaAirFrames[] = {{3, 0}, {2, 0}, {1, 0}, {0, 0}};
constexpr ItemCell kAquaGroundFrames[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}};
constexpr ItemCell kAquaOrbCellsA[] = {{10, 15}, {11, 15}};
constexpr ItemCell kAquaOrbCellsB[] = {{12, 15}, {13, 15}};

// Both conditions are needed: vertical speed alone doesn't count while the avatar is on the
// ground. Update's ground test is the exact opposite of this one.
bool IsAirborne(const AvatarRenderData& d) { return d.m_velocity.y != 0.0f && !d.m_onGround; }

}  // namespace

// Inside a constructor the virtual call resolves to this class's own Init, so the sheets and cell
// lists are in place once construction ends.
AquaWingRenderObject::AquaWingRenderObject() : GenericAvatarRenderObject(kSlotBack, 10170) { Init(); }

void AquaWingRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_wingTexture = LoadItemSheet("game/wn_quaa.hxtex");
    // A record naming an extra file of its own still draws the wings' sheet.
    if (m_pItemInfo && !m_pItemInfo->extraFile.empty() && m_wingTexture)
        m_pSurface = m_wingTexture;
    m_orbTexture = LoadItemSheet("game/particles5.hxtex");
    m_framePeriod = kAquaFramePeriodMs;
    m_airFrames.assign(std::begin(kAquaAirFrames), std::end(kAquaAirFrames));
    m_groundFrames.assign(std::begin(kAquaGroundFrames), std::end(kAquaGroundFrames));
    m_orbCellsA.assign(std::begin(kAquaOrbCellsA), std::end(kAquaOrbCellsA));
    m_orbCellsB.assign(std::begin(kAquaOrbCellsB), std::end(kAquaOrbCellsB));
    m_orbRangeX = -18;
    m_orbRiseY = 20;
    m_orbPhaseMS = {3000, 2000};
    m_dripDelayMS = 350;
}

void AquaWingRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_onGround || d->m_velocity.y == 0.0f) {
        m_frames = m_groundFrames;
        // Re-arms the splashes: a clear flag 2 lets the next takeoff fire, and a set flag 1 holds
        // the double-jump splash back until that takeoff has fired.
        d->m_aquaWingFlag1 = 1;
        d->m_aquaWingFlag2 = 0;
    } else {
        m_frames = m_airFrames;
    }
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    // Skipped for an empty list, which has no index to cycle through; m_frame then keeps its
    // value.
    if (m_frameCount != 0)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size()));
}

void AquaWingRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (d->m_velocity.y == 0.0f && d->m_velocity.x != 0.0f && d->m_onGround)
        RunDrips();
    if (IsItemHidden(*d, kHidePlainForm | kHideDying | kHideSleeping | kHideDisguised)) {
        // Hiding the wings reuses the unequip path to stop the splash emitter, and returning here
        // leaves the burst flags as they were.
        OnUnequip(d);
        return;
    }
    ParticleEmitter& slot = GetParticles();
    const bool airborne = IsAirborne(*d);
    // Takeoff fires once and clears flag 1; reaching two air jumps then fires once more and sets
    // it. Later calls in the same flight find the flags used up and stop the slot emitter. If the
    // first airborne call already sees two air jumps, flag 1 is still set and nothing fires.
    if (airborne && d->m_pNetAvatar && d->m_pNetAvatar->m_airJumps >= 2) {
        if (!d->m_aquaWingFlag1)
            FireBurst(slot);
        else
            StopEmitter(slot);
        d->m_aquaWingFlag1 = 1;
    } else if (airborne) {
        if (!d->m_aquaWingFlag2) {
            FireBurst(slot);
            d->m_aquaWingFlag1 = 0;
            d->m_aquaWingFlag2 = 1;
        } else {
            StopEmitter(slot);
        }
    } else {
        StopEmitter(slot);
        d->m_aquaWingFlag1 = 1;
    }
}

void AquaWingRenderObject::FireBurst(ParticleEmitter& slotEmitter)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const CL_Vec2<float> p = d.m_pos;
    // The avatar's slot emitter serves the +x side and a separately started burst the -x side,
    // with targets 20 to either side and 30 up, times the scale. Only the slot emitter is stopped
    // by UpdateEffects.
    slotEmitter.Setup(kAquaSplash, {}, 0.0f, false);
    slotEmitter.m_vars.m_targetPos = {p.x + 20.0f * m_scale.x, p.y - 30.0f * m_scale.y};
    if (ParticleEmitter* other = StartBurst(EmitterOwnerFor(d), kAquaSplash, {}, 0.0f))
        other->m_vars.m_targetPos = {p.x - 20.0f * m_scale.x, p.y - 30.0f * m_scale.y};
}

void AquaWingRenderObject::RunDrips()
{
    if (!ItemParticles())
        return;
    AvatarRenderData& d = *m_pAvatarRenderData;
    // Rounds the scale to a whole number, so 1.4 counts as 1 and 1.6 as 2, which keeps the drip
    // offsets whole.
    const float rx = std::floor(m_scale.x + 0.5f);
    const float ry = std::floor(m_scale.y + 0.5f);
    // With the default range and rise at scale 1 this gives dx = -22 and dy = -16, so the drips
    // start 22 to either side and 16 up.
    const float dx = static_cast<float>(m_orbRangeX - 4) * rx;
    const float dy = static_cast<float>(m_orbRiseY - 36) * ry;
    const CL_Vec2<float> p{std::trunc(d.m_pos.x), std::trunc(d.m_pos.y)};
    const uint32_t now = ItemClock::Now();
    // Each side has its own tick and its own jitter, so the drips don't stay in step: 350 ms plus
    // or minus 200 puts the next one 150 to 550 ms away.
    for (const auto& [tick, side] : {std::pair{&d.m_aquaWingTick2, 1.0f}, std::pair{&d.m_aquaWingTick3, -1.0f}}) {
        if (*tick < now) {
            StartItemEmitter(EmitterOwnerFor(d), kAquaDrip, {p.x + side * dx, p.y + dy}, 0.0f);
            *tick = NextJitteredTick(now, m_dripDelayMS, -200, 200);
        }
    }
}

void AquaWingRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    ItemCell cell{0, 0};
    if (const ItemCell* current = CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0)))) {
        cell = *current;
        if (IsAirborne(*d)) {
            // In the air the flap position comes from the record's m_wingFrame instead of the
            // clock. It is clamped at 0 and truncated, and an index past the list keeps the
            // clock's cell.
            const ItemCell* flap = CellAt(m_frames, static_cast<size_t>(std::max(d->m_wingFrame, 0.0f)));
            if (flap)
                cell = *flap;
        }
    }
    // The transform is built for its rotation, which the orbs and wings share; their sizes come
    // from m_scale, not from the 1.1 used here.
    m_transform = BuildSpriteTransform(d->m_pos + m_scale * d->m_renderOffset, m_scale * 1.1f, 0.0f);
    const float rotation = GetTransformRotationDegrees(m_transform);
    DrawOrbs(x, y, clothes, rotation);
    DrawMirroredPair(*this, m_wingTexture, cell, {x, y}, m_scale, kAquaWingPair,
                     {.size = m_scale, .alignment = 1, .color = clothes, .rotation = rotation});
}

void AquaWingRenderObject::DrawOrbs(float x, float y, uint32_t color, float rotation)
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    const uint32_t now = ItemClock::Now();
    // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps.
    const uint32_t elapsed = now - d.m_aquaWingTick1;
    // At least 1, because the elapsed time is divided by it.
    const uint32_t travel = static_cast<uint32_t>(std::max(m_orbPhaseMS[0], 1));
    const uint32_t pause = static_cast<uint32_t>(std::max(m_orbPhaseMS[1], 0));
    // Value 3 is 0 while the orbs travel and 1 while they pause. Flag 3 holds the direction and
    // flips on arrival, so the orbs already face back during the pause and the next trip starts
    // from where they stopped.
    if (!d.m_aquaWingValue3) {
        const float share = std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(travel));
        d.m_aquaWingValue1 = d.m_aquaWingFlag3 ? 1.0f - share : share;
        d.m_aquaWingValue2 = 1.0f + 0.01f * m_scale.y * ItemClock::PulseSystem(travel / 5);
        if (elapsed >= travel) {
            d.m_aquaWingValue2 = 1.0f;
            d.m_aquaWingValue3 = 1;
            d.m_aquaWingTick1 = now;
            d.m_aquaWingFlag3 = d.m_aquaWingFlag3 ? 0 : 1;
        }
    } else if (elapsed >= pause) {
        d.m_aquaWingValue3 = 0;
        d.m_aquaWingTick1 = now;
    }
    const size_t index = CycleIndex(now, m_framePeriod, 2);
    const ItemCell* a = CellAt(m_orbCellsA, index);
    const ItemCell* b = CellAt(m_orbCellsB, index);
    if (!a || !b)
        return;
    const float range = static_cast<float>(m_orbRangeX);
    // With a range of -18 the offset runs from -18 to 18 as value 1 goes from 0 to 1: 750 ms into
    // a 3000 ms trip gives 0.25 and -18 + 9 = -9. The second orb uses the negated offset, so the
    // two cross in the middle.
    const float dx = (range - std::trunc(2.0f * range * d.m_aquaWingValue1)) * m_scale.x;
    const float s = d.m_aquaWingValue2;
    const float lift = y - static_cast<float>(m_orbRiseY) * m_scale.y;
    const CellDraw orb{.size = m_scale * s, .alignment = 1, .color = color, .rotation = rotation};
    CellDraw first = orb;
    first.mirror = d.m_aquaWingFlag3 != 0;
    DrawItemCell(*this, m_orbTexture, *a, {x + dx, lift}, first);
    CellDraw second = orb;
    second.mirror = d.m_aquaWingFlag3 == 0;
    DrawItemCell(*this, m_orbTexture, *b, {x - dx, lift}, second);
}

void AquaWingRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
