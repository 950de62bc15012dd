/*
 * Animates a scarf that lifts when its wearer starts walking, streams out behind, and settles
 * again when the wearer stops. Update advances a small state machine kept per avatar, and
 * RenderChest turns its mode, progress and spread into sheet cells, widths and fades.
 * UpdateEffects runs two emitters from the same state: a trail scattered along the cloth and an
 * effect for item jumps. Leaving the ground interrupts any mode and resets the cloth.
 */
#include "itemrender/SacredScarfRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int32_t kSacredScarf = 11302;
constexpr uint32_t kSacredFramePeriodMs = 100;

constexpr std::array<ItemCell, 7> kRestingCells{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}};
constexpr std::array<ItemCell, 7> kFlyingCells{{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}};
constexpr std::array<ItemCell, 3> kLiftingCells{{{7, 1}, {8, 1}, {9, 1}}};
constexpr ItemCell kRisingCell{10, 1};
constexpr ItemCell kFallingCell{10, 0};

// Rates are per second: lifting from 0 to 1 takes half a second and settling back a sixth of one.
// The spread shrinks from 3 to 0.5 in a quarter of a second.
constexpr float kLiftRate = 2.0f;
constexpr float kSettleRate = 6.0f;
constexpr float kSpreadShrinkRate = 10.0f;
constexpr float kNarrowSpread = 0.5f;
constexpr float kWideSpread = 3.0f;
constexpr float kScarfLift = 16.0f;
// Kept just below 4: progress 0.2 gives cell 0, 0.3 gives cell 1 and 0.6 gives cell 2. Full
// progress gives 3, which the draw caps at the last cell, 2.
constexpr float kLiftingCellsPerProgress = 3.9f;
// The gloves that hold the flying cloth closer to the body.
constexpr uint16_t kCloseGloves = 6028;

constexpr uint16_t kScarfLowSeat = 1604;

constexpr float kTrailSpeed = 0.05f;
constexpr float kTrailInterval = 0.08f;

bool Moves(const AvatarRenderData& d)
{
    const CL_Vec2<float> v = d.m_velocity;
    // Compares the squared speed, so the limit is a speed of 0.1. An airborne avatar never counts
    // as moving, which keeps the scarf from starting to lift in mid-air.
    return d.m_onGround && v.x * v.x + v.y * v.y > 0.01f;
}

// The scarf vanishes, with its chest item, on the low seat, on a sleeping spot, with the device
// shirt, under a feet item that hides the body and in an override state.
bool ScarfHidden(const AvatarRenderData& d)
{
    return (d.m_isSeated && d.m_anchorTileItem == kScarfLowSeat) || d.IsSleepingOnListedItem() ||
           d.GetClothes(false)[kSlotShirt] == kDeviceShirt || d.IsBodyHiddenByFeetItem(false) ||
           d.HasOverrideStateFlag();
}

// Advances one avatar's scarf by one frame. Progress runs from 0 (resting) to 1 (fully lifted) and
// stays at 1 while flying, so settling starts from the full height. The spread is back at its
// narrow value whenever the cloth starts to lift from rest.
void StepScarf(SacredScarfRenderObject::State& s, const AvatarRenderData& d)
{
    using Scarf = SacredScarfRenderObject;
    // Read before the next line overwrites it; the flying case needs both values to notice a turn.
    const bool wasFacingLeft = s.m_bFacingLeft;
    s.m_bFacingLeft = d.m_facingLeft != 0;
    // Taken from the shared clock rather than counted per avatar: at 1250 the index is 12 % 7 = 5.
    s.m_frameIndex = static_cast<int32_t>((ItemClock::Now() / kSacredFramePeriodMs) % kRestingCells.size());
    const float dt = d.m_frameDelta;
    const bool moves = Moves(d);
    // Tested before the switch, so a jump from any mode lands in the default case, which clears
    // progress and spread at once.
    if (!d.m_onGround)
        s.m_mode = Scarf::kAirborne;
    switch (s.m_mode) {
    case Scarf::kLifting:
        s.m_progress += kLiftRate * dt;
        if (s.m_progress >= 1.0f) {
            s.m_progress = 1.0f;
            s.m_mode = Scarf::kFlying;
        }
        // Placed after the completion check, so stopping on the very frame the lift completes
        // still leads to settling.
        if (!moves)
            s.m_mode = Scarf::kSettling;
        break;
    case Scarf::kFlying:
        // A turn folds the cloth back to its narrow width, and it has to stream out again on the
        // other side.
        if (wasFacingLeft != s.m_bFacingLeft)
            s.m_spread = kNarrowSpread;
        // Widens by one unit a second while moving, so reaching full width from the narrowest
        // takes 2.5 seconds.
        s.m_spread += moves ? dt : -kSpreadShrinkRate * dt;
        if (!moves && s.m_spread <= kNarrowSpread)
            s.m_mode = Scarf::kSettling;
        s.m_spread = std::clamp(s.m_spread, kNarrowSpread, kWideSpread);
        break;
    case Scarf::kSettling:
        s.m_progress -= kSettleRate * dt;
        if (s.m_progress <= 0.0f) {
            s.m_progress = 0.0f;
            s.m_mode = Scarf::kResting;
        }
        // Progress is kept here, so an avatar that sets off again lifts the cloth from where it is
        // instead of from zero.
        if (moves)
            s.m_mode = Scarf::kLifting;
        break;
    default:
        // Landing goes to resting first, but the next test can turn that into lifting in the same
        // step when the avatar lands moving.
        if (s.m_mode == Scarf::kAirborne && d.m_onGround)
            s.m_mode = Scarf::kResting;
        if (moves)
            s.m_mode = Scarf::kLifting;
        s.m_progress = 0.0f;
        s.m_spread = kNarrowSpread;
        break;
    }
}

}  // namespace

SacredScarfRenderObject::SacredScarfRenderObject() : GenericAvatarRenderObject(kSlotChest, kSacredScarf)
{
    // Named with its class because a virtual call in a constructor would not reach a further
    // derived override anyway.
    SacredScarfRenderObject::Init();
}

void SacredScarfRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_framePeriod = kSacredFramePeriodMs;
    // The sheet is loaded once, even if Init runs again.
    if (m_pItemInfo && !m_pScarfSurface)
        m_pScarfSurface = LoadItemExtraSheet(m_pItemInfo, 32, 32);
}

void SacredScarfRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    // The base update runs first, and without a served avatar there is no state to advance.
    if (AvatarRenderData* d = m_pAvatarRenderData)
        StepScarf(*GetState(d), *d);
}

void SacredScarfRenderObject::RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft,
                                          bool pose, bool firstPass)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || ScarfHidden(*d))
        return;
    if (d->m_isSeated && d->m_pNetAvatar) {
        if (const Tile* tile = GetTileUnderAvatar(*d->m_pNetAvatar)) {
            const CL_Vec2<float> seat = ComputeSeatPosition(d->m_rect, d->m_facingLeft != 0, tile->GetVisibleForeground());
            // The seat position replaces the given point for both the scarf and the base chest
            // item, so the two stay together.
            x = seat.x;
            y = seat.y;
        }
    }
    const State& s = *GetState(d);
    const float sx = m_scale.x;
    const float sy = m_scale.y;
    const bool left = d->m_facingLeft != 0;
    const float dir = left ? -1.0f : 1.0f;
    const bool rising = !d->m_onGround && d->m_velocity.y < 0.0f;
    CellDraw how{.size = m_scale, .alignment = left ? 6u : 8u, .color = clothes, .mirror = left};
    const ItemCell flying = kFlyingCells[static_cast<size_t>(s.m_frameIndex) % kFlyingCells.size()];
    ItemCell main = kRestingCells[static_cast<size_t>(s.m_frameIndex) % kRestingCells.size()];
    float offset = 0.0f;
    switch (s.m_mode) {
    case kLifting:
    case kSettling: {
        // The cloth shows its last lifting cell once it has lifted past 0.77.
        const auto lift = std::min(static_cast<size_t>(s.m_progress * kLiftingCellsPerProgress), kLiftingCells.size() - 1);
        // Drawn with the unchanged colour and size; how is altered only afterwards, for the
        // streaming cloth that fades in over it.
        DrawItemCell(*this, m_pScarfSurface, kLiftingCells[lift], {x, y - kScarfLift * sy}, how);
        // The streaming cloth is invisible up to half progress and then fades in: progress 0.75
        // gives a share of 0.5 and an alpha of 127. The minimum below keeps it from being more
        // opaque than the clothes.
        const float share = std::clamp((s.m_progress - 0.5f) * 2.0f, 0.0f, 1.0f);
        how.color = ItemColor::WithAlpha(clothes, std::min(clothes & 0xFF, static_cast<uint32_t>(share * 255.0f)));
        how.size = {s.m_spread, sy};
        main = flying;
        offset = -8.0f * dir * sx;
        break;
    }
    case kFlying:
        // The spread sets the cloth's width, so it lengthens as the avatar keeps running.
        how.size = {s.m_spread, sy};
        main = flying;
        offset = (d->GetClothes(false)[kSlotHand] == kCloseGloves ? -5.0f : -7.0f) * dir * sx;
        break;
    case kAirborne:
        // Negative vertical speed means upwards; at the top of the jump and after it the falling
        // cell is shown.
        main = rising ? kRisingCell : kFallingCell;
        offset = -10.0f * dir * sx;
        break;
    default:
        break;
    }
    DrawItemCell(*this, m_pScarfSurface, main, {x + offset, y - kScarfLift * sy}, how);
    // Drawn last, so the chest item lies over the scarf.
    GenericAvatarRenderObject::RenderChest(x, y, item, clothes, facingLeft, pose, firstPass);
}

void SacredScarfRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                            bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    const bool trail = d->m_onGround && std::fabs(d->m_velocity.x) > kTrailSpeed;
    // Called on every update with the current flag, so the same line starts the trail and ends it.
    particles->SetEmitterActive(s.m_trailEmitter, trail, {}, EmitterOwnerFor(*d));
    const int32_t netId = d->m_ownerNetId;
    const CL_Vec2<float> scale = d->m_scale;
    if (trail) {
        const float dir = d->m_facingLeft ? -1.0f : 1.0f;
        // A random point behind the avatar within the cloth's reach: 8 to 16 pixels back at the
        // narrowest spread of 0.5, up to 96 at the widest of 3. It is picked anew on each update,
        // which scatters the particles along the scarf.
        const CL_Vec2<float> point{d->m_pos.x - dir * RandomRangeFloat(8.0f, s.m_spread * 32.0f),
                                   d->m_pos.y - RandomRangeFloat(6.0f, 24.0f)};
        // Captures plain copies, so the function doesn't depend on the avatar's data.
        particles->ApplyEmitterVars(s.m_trailEmitter, [=](ParticleEmitterVars& vars) {
            vars.m_ownerNetID = netId;
            vars.m_scale = scale;
            vars.m_pos = point;
            vars.m_value = -dir;
            vars.m_interval = kTrailInterval;
        });
    }
    const bool extraJump = d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump;
    // Needs both the item jump flag and the air animation, so the effect ends on landing even if
    // the flag is still set.
    particles->SetEmitterActive(s.m_jumpEmitter, extraJump && d->m_animState == kAnimAir, {}, EmitterOwnerFor(*d));
    if (extraJump) {
        const CL_Vec2<float> pos = d->m_pos;
        particles->ApplyEmitterVars(s.m_jumpEmitter, [=](ParticleEmitterVars& vars) {
            vars.m_ownerNetID = netId;
            vars.m_scale = scale;
            vars.m_pos = pos;
        });
    }
}

void SacredScarfRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    // Both handles live in the avatar's own state, so other wearers' emitters are unaffected.
    State& s = *GetState(d);
    particles->SetEmitterActive(s.m_trailEmitter, false, {});
    particles->SetEmitterActive(s.m_jumpEmitter, false, {});
}

void SacredScarfRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Equipping begins with both emitters off; the next UpdateEffects starts whichever the
    // avatar's movement calls for.
    OnUnequip(d);
}
