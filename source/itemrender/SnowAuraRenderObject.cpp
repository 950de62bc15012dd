/*
 * Animates a back piece, starts snow emitters on random timers, and fades in flakes once the
 * avatar has been left undisturbed for some seconds. The timers live in the per-avatar State,
 * while sheets and cells belong to the object. RenderBehind restarts the quiet time that
 * RenderFront reads, so the front flakes depend on the behind pass being run. Moving does not
 * count as a disturbance.
 */
#include "itemrender/SnowAuraRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t kSnowAuraLowSeat = 1604;

constexpr int32_t kSnowAura = 10500;
constexpr int32_t kSnowA = 604;
constexpr int32_t kSnowB = 605;
constexpr int32_t kSnowTrail = 583;
constexpr float kSnowLift = 48.0f;
constexpr float kSnowAhead = 20.0f;
constexpr uint32_t kSnowMovingPeriodMs = 100;
constexpr uint32_t kSnowRestPeriodMs = 160;
constexpr uint32_t kBigFlakeAfterMs = 5000;
constexpr uint32_t kFlakesAfterMs = 3000;
constexpr uint32_t kFlakeSpacingMs = 2000;
constexpr float kFlakeFadeMs = 1000.0f;

// Dying stops new snow emitters but is not among the flake conditions below.
bool SnowHiddenOrDying(const AvatarRenderData& d) { return IsPlainForm(d) || d.m_animState == kAnimDying; }

bool SnowWearsDeviceShirt(const AvatarRenderData& d) { return d.GetClothes(false)[kSlotShirt] == kDeviceShirt; }

// The snow aura's flakes go while the avatar sleeps on a sleeping spot, hides or wears the device
// shirt.
bool FlakesDisturbed(const AvatarRenderData& d)
{
    return d.IsSleepingOnListedItem() || IsPlainForm(d) || SnowWearsDeviceShirt(d);
}

// The alpha share grows evenly over a second and then stays at 1: an age of 500 ms gives half.
uint32_t FadedWhite(uint32_t ageMs)
{
    return ItemColor::WithAlphaShare(ItemColor::kWhite, std::min(1.0f, static_cast<float>(ageMs) / kFlakeFadeMs));
}

}  // namespace

// The base is built without a slot or item, so Init has to fill in both.
SnowAuraRenderObject::SnowAuraRenderObject() { SnowAuraRenderObject::Init(); }

void SnowAuraRenderObject::Init()
{
    m_itemId = kSnowAura;
    m_clothingSlot = kSlotBack;
    // The back layer's colour rules read the record.
    m_pItemInfo = FindAvatarItem(kSnowAura);
    m_pSurface = LoadItemSheet("game/particles_large2.hxtex");
    m_pFlakeSurface = LoadItemSheet("game/particles6.hxtex");
    m_idleSnowDelayMs = 300;
    m_trailDelayMs = 450;
    m_cells = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    m_flakeCells = {{11, 9}, {12, 9}, {13, 9}};
}

void SnowAuraRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    m_frameCount = static_cast<uint32_t>(m_cells.size());
    const bool moving = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    // One round of the eight cells takes 800 ms while moving and 1280 ms at rest.
    m_framePeriodNow = static_cast<int32_t>(moving ? kSnowMovingPeriodMs : kSnowRestPeriodMs);
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), static_cast<uint32_t>(m_framePeriodNow), m_cells.size()));
    if (const ItemCell* cell = CellAt(m_cells, static_cast<size_t>(m_frame)))
        DrawFrame(x, y, item, clothes, facingLeft, *cell);
}

void SnowAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleManager* particles = ItemParticles();
    if (!d || !particles || SnowHiddenOrDying(*d) || d->IsSleepingOnListedItem() || d->m_disguiseActive ||
        SnowWearsDeviceShirt(*d))
        return;
    const CL_Vec2<float> v = d->m_velocity;
    const bool atRest = v.x == 0.0f && v.y == 0.0f;
    const bool walking = v.y == 0.0f && v.x != 0.0f;
    // Any vertical speed, as in a jump or fall, starts nothing new. Emitters already started are
    // not stopped here.
    if (!atRest && !walking)
        return;
    State& s = *GetState(d);
    const uint32_t now = ItemClock::Now();
    const bool left = d->m_facingLeft != 0;
    // Walking left at (100, 200) with scale 1 puts the snow at (80, 152) with value 1; at rest it
    // is at (100, 152) with value 0.
    const float dx = atRest ? 0.0f : (left ? -kSnowAhead : kSnowAhead) * d->m_scale.x;
    const float value = atRest ? 0.0f : (left ? 1.0f : -1.0f);
    const CL_Vec2<float> p{std::round(d->m_pos.x + dx), std::round(d->m_pos.y - kSnowLift * d->m_scale.y)};
    // Added to the 300 ms delay, this spaces the starts about 250 to 400 ms apart at rest and 200
    // to 350 ms while walking.
    const int32_t jitterLow = atRest ? -50 : -100;
    const int32_t jitterHigh = atRest ? 100 : 50;
    // Each emitter has its own tick and its own random delay, so the two drift apart even when
    // they start together.
    for (const auto& [effect, tick] : {std::pair<int32_t, uint32_t*>{kSnowA, &s.m_snowTickA}, {kSnowB, &s.m_snowTickB}}) {
        if (*tick >= now)
            continue;
        StartItemEmitter(EmitterOwnerFor(*d), effect, p, value);
        *tick = now + static_cast<uint32_t>(RandomRangeInt(jitterLow, jitterHigh) + m_idleSnowDelayMs);
    }
    // The trail starts at the avatar's position without the lift, about every 250 to 650 ms.
    if (walking && s.m_trailTick < now) {
        StartItemEmitter(EmitterOwnerFor(*d), kSnowTrail, {std::round(d->m_pos.x), std::round(d->m_pos.y)}, value);
        s.m_trailTick = now + static_cast<uint32_t>(RandomRangeInt(-200, 200) + m_trailDelayMs);
    }
}

void SnowAuraRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Tinted draws leave before the quiet time is touched, so they neither show flakes nor restart
    // the wait.
    if (tint != 0 || !d)
        return;
    State& s = *GetState(d);
    const uint32_t now = ItemClock::Now();
    if (FlakesDisturbed(*d)) {
        // Moving the start along with the clock makes the full wait begin when the disturbance
        // ends.
        s.m_auraQuietSince = now;
        return;
    }
    // Unsigned subtraction keeps the elapsed time right even if the 32-bit clock wraps between the
    // two ticks.
    const uint32_t quiet = now - s.m_auraQuietSince;
    // This check also keeps the age passed to FadedWhite above zero. At 5500 ms of quiet the big
    // flake is half visible.
    if (quiet <= kBigFlakeAfterMs)
        return;
    float ox = 20.0f;
    float oy = 26.0f;
    // For a net avatar the height comes from the seat position even when standing; x is replaced
    // only when seated. Other avatars keep the point passed in.
    if (d->m_pNetAvatar) {
        const CL_Vec2<float> seat = d->GetSeatPosition();
        y = seat.y + 8.0f;
        oy = 0.0f;
        if (d->m_isSeated) {
            x = seat.x;
            ox = 28.0f;
            const Tile* tile = GetTileUnderAvatar(*d->m_pNetAvatar);
            if (!tile || tile->GetVisibleForeground() != kSnowAuraLowSeat)
                oy -= 1.0f;
        }
    }
    const bool left = d->m_facingLeft != 0;
    // The offset is added when facing left and subtracted when facing right, which keeps the flake
    // on the side away from the facing.
    DrawItemCell(*this, m_pFlakeSurface, m_bigFlakeCell, {x + (left ? ox : -ox) * m_scale.x, y + oy * m_scale.y},
                 {.size = m_scale, .alignment = 2, .color = FadedWhite(quiet - kBigFlakeAfterMs), .mirror = left});
}

void SnowAuraRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // The disturbance is tested again here, so front flakes vanish at once whatever the quiet time
    // says.
    if (tint != 0 || !d || FlakesDisturbed(*d))
        return;
    const uint32_t quiet = ItemClock::Now() - GetState(d)->m_auraQuietSince;
    if (quiet <= kFlakesAfterMs)
        return;
    float ox = 0.0f;
    float oy = 2.0f;
    if (d->m_pNetAvatar) {
        const CL_Vec2<float> seat = d->GetSeatPosition();
        y = seat.y + 8.0f;
        oy = 0.0f;
        if (d->m_isSeated) {
            x = seat.x;
            oy -= 1.0f;
            ox = -8.0f;
        }
    }
    for (size_t i = 0; i < m_flakeCells.size(); ++i) {
        // The three flakes start after 3000, 5000 and 7000 ms. At 5500 ms the first is full, the
        // second half faded in and the third skipped.
        const uint32_t start = kFlakesAfterMs + kFlakeSpacingMs * static_cast<uint32_t>(i);
        if (quiet <= start)
            continue;
        DrawItemCell(*this, m_pFlakeSurface, m_flakeCells[i], {x + ox * m_scale.x, y + oy * m_scale.y},
                     {.size = m_scale, .alignment = 2, .color = FadedWhite(quiet - start)});
    }
}
