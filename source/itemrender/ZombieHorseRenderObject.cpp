/*
 * Draws a two-part mount at the wearer's feet and keeps two particle emitters running for it.
 * Update advances a standing or moving state at most once per tick, and RenderFeet reads that
 * state to pick one texture column for both halves. UpdateEffects works apart from the drawing: it
 * places or restarts the emitters, or stops them through OnUnequip while the avatar is in a hidden
 * state. The clock, mode and hoof emitter live in the State kept with each avatar, because the
 * render object itself only points at the avatar it is serving at the moment.
 */
#include "itemrender/ZombieHorseRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <cmath>

namespace {

constexpr int32_t kHorseItem = 10236;
// The idle animation's columns, 100 ms each, from 2,001 ms of standing on.
constexpr int32_t kHorseIdleColumns[] = {2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int32_t kHorseIdleStartMs = 2000;
constexpr int32_t kHorseIdleCellMs = 100;
// One threshold serves both directions with strict comparisons, so a speed of exactly 0.1 leaves
// the mode as it is.
constexpr float kHorseMoveSpeed = 0.1f;
constexpr float kHorseHalfSide = 16.0f;
constexpr float kHorseLiftTrim = 5.5f;
constexpr int32_t kHorseMistEffect = 500;
constexpr CL_Vec2<float> kHorseMistOffset{9.0f, 13.0f};
constexpr int32_t kHorseHoofEffect = 526;
// Only UpdateEffects tests these terms; they decide when the emitters stop, not whether RenderFeet
// draws.
constexpr HideTerms kHorseHideTest =
    kHideDisguised | kHideSeated | kHideSleeping | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet |
    kHideDeviceShirt;

// The frame time, none while the game timer is paused and the active tick is the system timer's.
int32_t HorseFrameMs()
{
    return ItemClock::Now() == ItemClock::GameTick() ? static_cast<int32_t>(ItemClock::DeltaMs()) : 0;
}

}  // namespace

ZombieHorseRenderObject::ZombieHorseRenderObject()
{
    m_itemId = kHorseItem;
    m_clothingSlot = kSlotFeet;
    GenericAvatarRenderObject::Init();
    m_pItemInfo = FindAvatarItem(kHorseItem);
    m_pHorseSurface = m_pSurface;
}

std::shared_ptr<ZombieHorseRenderObject::State> ZombieHorseRenderObject::GetRiderState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void ZombieHorseRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The reference outlives the temporary shared_ptr, so it relies on the avatar's record still
    // holding the state.
    State& s = *GetRiderState(d);
    const uint32_t now = ItemClock::Now();
    // A second call within the same tick must not add the frame time to m_idleMs again, or the
    // idle animation would run too fast.
    if (s.m_lastTick == now)
        return;
    const float vx = std::abs(d->m_velocity.x);
    if (s.m_mode == 0) {
        s.m_idleMs += HorseFrameMs();
        if (vx > kHorseMoveSpeed)
            s.m_mode = 1;
    }
    // This can't undo a switch to moving made just above, since that needed a speed over the
    // threshold. Stopping clears the clock, so the two-second wait begins again after each move.
    if (s.m_mode == 1 && vx < kHorseMoveSpeed) {
        s.m_mode = 0;
        s.m_idleMs = 0;
    }
    s.m_lastTick = now;
}

void ZombieHorseRenderObject::DrawHalf(int32_t half, float x, float y, float lift, float bob, int32_t column,
                                       uint32_t color)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    // The two halves swap sides with the facing. At scale 1, half 0 is drawn at x - 16 facing
    // right and x + 16 facing left, and half 1 takes the opposite point.
    const float side = (half == 0 ? -1.0f : 1.0f) * (d.m_facingLeft ? -1.0f : 1.0f);
    // Each textureY covers two sheet rows, one per half: textureY 3 gives row 6 for half 0 and row
    // 7 for half 1. Without an item record the rows are 0 and 1.
    const int32_t row = half + 2 * (m_pItemInfo ? m_pItemInfo->textureY : 0);
    DrawItemCell(*this, m_pHorseSurface, {column, row},
                 {x + side * kHorseHalfSide * m_scale.x, y + bob * m_scale.x * 0.5f - lift * m_scale.y},
                 {.size = m_scale, .color = color, .mirror = d.m_facingLeft != 0});
}

void ZombieHorseRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t, uint32_t clothes, bool,
                                         bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo)
        return;
    const State& s = *GetRiderState(d);
    const CL_Vec2<float> o = d->SumRenderObjectOffsets();
    d->m_acmeRocketValue3 = 1.0f;
    // Takes the summed render object offsets, scaled by the avatar, back out of the point, so the
    // horse doesn't move with them.
    x -= d->m_scale.x * o.x;
    y -= d->m_scale.y * o.y;
    // A leg offset of 5.5 gives no lift; a larger one raises both halves, as DrawHalf subtracts
    // the lift from y.
    const float lift = legOffset - kHorseLiftTrim;
    const int32_t base = m_pItemInfo->textureX;
    int32_t column = base;
    if (s.m_mode == 0) {
        // The strict test keeps the difference positive before the cast to size_t. At 2,050 ms the
        // cell is 0 and the column 2, at 2,150 ms cell 1 gives column 3, and from 2,400 ms the
        // column is 0 until the list repeats at 3,400 ms. These columns replace textureX rather
        // than add to it.
        if (s.m_idleMs > kHorseIdleStartMs) {
            const auto cell = static_cast<size_t>((s.m_idleMs - kHorseIdleStartMs) / kHorseIdleCellMs);
            column = kHorseIdleColumns[cell % std::size(kHorseIdleColumns)];
        }
    } else if (d->m_backLegOffset < -0.5f) {
        // While moving, the back leg alone picks the step picture for both halves, so they always
        // change together.
        column = base + 1;
    }
    DrawHalf(0, x, y, lift, d->m_frontLegOffset, column, clothes);
    DrawHalf(1, x, y, lift, d->m_backLegOffset, column, clothes);
}

void ZombieHorseRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Stored before the null test, so a null avatar also clears the pointer and Update and
    // RenderFeet return early.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // The emitters run on their own once started, so a hidden avatar needs them stopped, not just
    // left without updates.
    if (IsItemHidden(*d, kHorseHideTest)) {
        OnUnequip(d);
        return;
    }
    UpdateMistEmitter(*d);
    UpdateHoofEmitter(*d, *GetRiderState(d));
}

void ZombieHorseRenderObject::UpdateMistEmitter(AvatarRenderData& d)
{
    ParticleEmitter& e = d.m_clothingParticles[kSlotFeet];
    const CL_Vec2<float> p{d.m_pos.x, d.m_pos.y + 16.0f};
    // Setup runs only when the feet slot's emitter holds another effect; running it every call
    // would keep restarting the mist. Later calls just move the emitter and refresh its offset and
    // scale.
    if (e.m_vars.m_effectType != kHorseMistEffect) {
        e.Setup(kHorseMistEffect, p, 0.0f, false);
        e.m_vars.m_offset = kHorseMistOffset;
        return;
    }
    e.m_vars.m_pos = p;
    e.m_vars.m_offset = kHorseMistOffset;
    e.m_vars.m_scale = d.m_scale;
}

void ZombieHorseRenderObject::UpdateHoofEmitter(AvatarRenderData& d, State& s)
{
    const CL_Vec2<float> p{d.m_pos.x, d.m_pos.y + 14.0f};
    // A slot another effect has taken is left to it; the hooves start afresh.
    if (ParticleEmitter* e = TrackedEmitter(s.m_hoofSlot, kHorseHoofEffect)) {
        // A running emitter follows the avatar, while a finished one is set up again in place, so
        // the hoof effect repeats without taking another emitter.
        if (e->m_bActive)
            e->m_vars.m_pos = p;
        else
            e->Setup(kHorseHoofEffect, p, 0.0f, false);
        return;
    }
    // Reached when the slot no longer tracks a hoof emitter, as on the first call for an avatar.
    KeepTrackedEmitter(s.m_hoofSlot, kHorseHoofEffect, EmitterOwnerFor(d), p, 0.0f);
}

void ZombieHorseRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // The feet slot's emitter may already carry another item's effect, so it is stopped only while
    // it still holds the mist.
    ParticleEmitter& mist = d->m_clothingParticles[kSlotFeet];
    if (mist.m_vars.m_effectType == kHorseMistEffect)
        StopEmitter(mist);
    StopTrackedEmitter(GetRiderState(d)->m_hoofSlot);
}

void ZombieHorseRenderObject::OnEquipped(AvatarRenderData* d)
{
    // Equipping begins from stopped emitters; the next UpdateEffects that finds the avatar visible
    // starts them.
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}
