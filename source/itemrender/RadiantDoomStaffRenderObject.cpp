/*
 * Floats a staff beside the avatar and places two emitters by it. RenderFront, for a living
 * avatar, and RenderBehind, for a dying one, work out where the staff is and store it in the
 * avatar's State. UpdateEffects reads those values back, so the emitters follow the last drawn
 * frame. Update, OnKilled and OnRespawned overwrite the stored position, so that the easing does
 * not start from a stale point.
 */
#include "itemrender/RadiantDoomStaffRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A tint of 0 does not count as translucent and draws as usual; a nonzero color that is not opaque
// makes the caller skip the draw.
bool RadiantTranslucent(uint32_t color) { return color != 0 && !ItemColor::IsOpaque(color); }

constexpr int32_t kRadiantItem = 9410;
constexpr uint16_t kRadiantHeldItem = 9410;
// Share of the horizontal gap closed per drawn frame: a staff 100 pixels from its target moves 5
// pixels.
constexpr float kRadiantFollow = 0.05f;
constexpr uint32_t kRadiantSnapHomeMs = 200;
constexpr uint32_t kRadiantDeathHoldMs = 2000;
constexpr uint32_t kRadiantNoArmFlag = 0x2000;
constexpr uint32_t kRadiantNoArmPunchingFlag = 0x4000;
constexpr int32_t kRadiantHandEffect = 331;
constexpr int32_t kRadiantTipEffect = 332;
constexpr HideTerms kRadiantQuiet = kHideDying | kHidePlainForm | kHideSleeping;

}  // namespace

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
        // A negative interval would turn into a huge unsigned period, hence the floor of 0.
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
    // Puts the staff straight on the avatar at the first update, or when 200 ms or more passed
    // since the last one, so it does not glide in from an old place. The ticks are unsigned, so
    // the difference survives a wrap of the clock.
    if (d->m_pNetAvatar && !d->m_drawnAsPet && d->GetClothes(false)[kSlotHand] == kRadiantHeldItem &&
        (!s.m_bUpdated || now - s.m_staffLastUpdateTick >= kRadiantSnapHomeMs)) {
        s.m_staffPos = d->m_pos;
        s.m_staffScale = {1.0f, 1.0f};
    }
    s.m_staffLastUpdateTick = now;
    s.m_bUpdated = true;
}

// The stored tick makes RenderFront place the staff without easing until 2,000 ms have passed.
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

// Each call moves the staff one step toward its target and draws it there, so the speed of the
// easing follows the draw rate.
void RadiantDoomStaffRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState == kAnimDying)
        return;
    State& st = *GetState(d);
    const bool f = d->m_facingLeft != 0;
    st.m_staffAngle = f ? 90.0f : -90.0f;
    const uint32_t now = ItemClock::Now();
    // Dropping an old death here keeps it from looking recent again once the tick counter wraps.
    if (st.m_staffDeathTick != UINT32_MAX && now - st.m_staffDeathTick > kRadiantDeathHoldMs)
        st.m_staffDeathTick = UINT32_MAX;
    const bool held = st.m_staffDeathTick != UINT32_MAX;
    // Returns ahead of the position math, so a translucent pass moves neither the staff nor its
    // tip.
    if (RadiantTranslucent(tint))
        return;
    const float s = f ? -1.0f : 1.0f;
    y -= 5.0f * m_scale.x;
    if (d->m_animState == kAnimPunch) {
        // The reach is 55 pixels, or 70 with horizontal speed, and a quarter of the way is taken
        // per frame. Facing right at scale 1 with avatar and staff both at x 100 and no speed:
        // 0.25 * 155 + 0.75 * 100 = 113.75.
        const float reach = 55.0f + (d->m_velocity.x != 0.0f ? 15.0f : 0.0f);
        x = 0.25f * (x + s * reach * m_scale.y) + 0.75f * st.m_staffPos.x;
    } else {
        x -= 30.0f * s;
        const float t = st.m_staffPos.y - 5.0f * m_scale.x * ToUnitRange(ItemClock::PulseSystem(4000));
        st.m_staffAngle += 0.08f * st.m_staffAngle * ItemClock::PulseSystem(8000);
        // Height closes a quarter of its gap per frame, much faster than x. While a death is
        // recent both are skipped and the staff sits at its target at once, 30 pixels behind the
        // avatar.
        if (!held) {
            x = (1.0f - kRadiantFollow) * st.m_staffPos.x + kRadiantFollow * x;
            y = 0.75f * t + 0.25f * y;
        }
    }
    // Has to come before the position is overwritten: the difference is this frame's movement, and
    // UpdateEffects runs the hand emitter only while it exceeds 0.1 pixel.
    st.m_staffMoving = std::abs(x - st.m_staffPos.x) > 0.1f;
    st.m_staffPos = {x, y};
    const float side = (f ? 16.0f : -16.0f) * m_scale.y;
    // The tip before any swing. Facing right at scale 1, a staff at (100, 100) has its tip at (84,
    // 66).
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

// Takes over from RenderFront while the avatar dies: the staff is pinned 39 pixels above the death
// position and 2 toward the facing side, with no easing.
void RadiantDoomStaffRenderObject::RenderBehind(float, float, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState != kAnimDying)
        return;
    State& st = *GetState(d);
    const bool f = d->m_facingLeft != 0;
    st.m_staffPos = d->m_deathDrawPos + CL_Vec2<float>{2.0f * (f ? -1.0f : 1.0f), -39.0f};
    const ItemCell* cell = CurrentCell();
    if (RadiantTranslucent(tint) || !cell)
        return;
    DrawItemCell(*this, m_pSurface, *cell, st.m_staffPos,
                 {.size = st.m_staffScale, .color = m_color, .rotation = f ? 90.0f : -90.0f, .mirror = f});
}

void RadiantDoomStaffRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                                  bool facingLeft, uint32_t)
{
    // The first flag suppresses the arm at all times, the second only during a punch.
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
    // Stopping goes through OnUnequip, which ends the tip emitter too. If the staff is merely
    // still and not hidden, the code further down brings the tip emitter back.
    if (active && !hand.m_bActive)
        hand.Setup(kRadiantHandEffect, m_effectPos, f ? 90.0f : -90.0f, false);
    else if (!active && hand.m_bActive)
        OnUnequip(d);
    hand.m_vars.m_scale = m_scale;
    hand.m_vars.m_value = (f ? 90.0f : -90.0f) * (1.0f + 0.08f * ItemClock::PulseSystem(8000));
    // The sign of the angle carries the facing, so a turn made since the last draw is applied
    // here.
    st.m_staffAngle = f ? std::abs(st.m_staffAngle) : -std::abs(st.m_staffAngle);
    if (quiet) {
        StopTrackedEmitter(st.m_staffEmitterSlot);
        return;
    }
    // Only the swing away from rest turns the tip: facing left at angle 97, it rotates 97 - 90 = 7
    // degrees around the point 34 pixels below it at scale 1.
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
    // Left alone if it is running some other effect.
    if (hand.m_vars.m_effectType == kRadiantHandEffect)
        StopEmitter(hand);
    StopTrackedEmitter(GetState(d)->m_staffEmitterSlot);
}
