/*
 * Chooses one sheet cell for the hair on each Update and draws it in RenderHair. Update starts
 * from the rest cell, then lets the idle show or the punch pose replace it. The idle timing lives
 * in the avatar's render data and the shake timer in a per-avatar state, so neither is tied to
 * this object. UpdateEffects separately keeps a coloured emitter at the head, and OnUnequip stops
 * it and clears the idle timing.
 */
#include "itemrender/PunchHairRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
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
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The draw colour with the avatar's hair colour.
uint32_t PunchHairColor(const AvatarRenderData& d, uint32_t color)
{
    return d.m_hairColor != 0 ? CombineColors(color, d.m_hairColor, 1.0f) : color;
}

// Sheet cells for one item: the rest cell, the punch cell, and three idle animations of two frames
// each.
struct PunchHairLook {
    int32_t itemId;
    CL_Vec2<int32_t> rest;
    CL_Vec2<int32_t> punch;
    CL_Vec2<int32_t> idle[3][2];
};
constexpr PunchHairLook kPunchHairLooks[] = {
    {9462, {0, 0}, {1, 0}, {{{2, 0}, {3, 0}}, {{4, 0}, {5, 0}}, {{6, 0}, {7, 0}}}},
    {9464, {2, 1}, {3, 1}, {{{4, 1}, {5, 1}}, {{6, 1}, {7, 1}}, {{2, 2}, {3, 2}}}},
};
constexpr uint32_t kPunchHairPeriodWithoutRecord = 500;
constexpr uint32_t kPunchHairIdleSeconds = 5;
constexpr CL_Vec2<float> kPunchHairIdleStart{16.0f, -44.0f};
constexpr uint32_t kPunchHairBeamEffect = 151;
constexpr uint32_t kPunchHairShakeMs = 400;
constexpr float kPunchHairHeadRise = 6.0f;
constexpr CL_Vec2<float> kPunchHairCellOffset{32.0f, -32.0f};
constexpr uint32_t kPunchHairAlignment = 8;
// Ticks are unsigned 32-bit values, so in a signed 64-bit integer they are never negative and
// cannot be mistaken for this marker.
constexpr int64_t kPunchHairNotIdle = -1;

// Returns null for an item without a row, so callers have to check. The result points into the
// constant table and stays valid.
const PunchHairLook* FindPunchHairLook(int32_t itemId)
{
    const auto look = std::find_if(std::begin(kPunchHairLooks), std::end(kPunchHairLooks),
                                   [itemId](const PunchHairLook& l) { return l.itemId == itemId; });
    return look != std::end(kPunchHairLooks) ? look : nullptr;
}

// Clearing the pending flag as well means that the start burst waits until the avatar has moved
// again.
void ResetIdleShow(AvatarRenderData& d)
{
    d.m_hairIdleSince = kPunchHairNotIdle;
    d.m_hairIdleShowPending = 0;
}

}  // namespace

PunchHairRenderObject::PunchHairRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHair, itemId) { Init(); }

std::shared_ptr<PunchHairRenderObject::State> PunchHairRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PunchHairRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // A negative interval is raised to 0 first, since the cast to unsigned would turn it into a
    // huge period. A period of 0 is dealt with by NonZeroPeriod where it is used.
    m_framePeriod = m_pItemInfo ? static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0))
                                : kPunchHairPeriodWithoutRecord;
    m_idleAnimations.clear();
    if (const PunchHairLook* look = FindPunchHairLook(m_itemId)) {
        for (int32_t i = 0; i < 3; ++i)
            m_idleAnimations[i] = {std::begin(look->idle[i]), std::end(look->idle[i])};
        m_cell = look->rest;
    }
}

void PunchHairRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const bool idle = d->m_animState == kAnimStand && d->m_velocity == CL_Vec2<float>{} && d->m_onGround;
    const PunchHairLook* look = FindPunchHairLook(m_itemId);
    // Going back to the rest cell first ends the last idle or punch frame as soon as neither
    // applies.
    if (look)
        m_cell = look->rest;
    if (!d->m_pNetAvatar)
        return;
    RunIdleShow(*d, idle);
    if (d->m_animState == kAnimPunch)
        RunPunchPose(*d);
}

void PunchHairRenderObject::RunIdleShow(AvatarRenderData& d, bool idle)
{
    // Any movement discards the wait and arms the burst for the next show.
    if (!idle) {
        d.m_hairIdleSince = kPunchHairNotIdle;
        d.m_hairIdleShowPending = 1;
        return;
    }
    const uint32_t tick = ItemClock::SystemTick();
    // The first call after a movement only picks the animation and notes the time, so one choice
    // holds for the whole time the avatar stands still.
    if (d.m_hairIdleSince < 0) {
        d.m_hairIdleAnimation = static_cast<float>(RandomRangeInt(0, 3));
        d.m_hairIdleSince = tick;
        return;
    }
    // Unsigned subtraction stays right when the tick wraps: from 4294967000 to 1000 is 1296 ms.
    // The division drops the remainder, so 4999 ms still counts as 4 seconds and the show begins
    // at 5000.
    if ((tick - static_cast<uint32_t>(d.m_hairIdleSince)) / 1000 < kPunchHairIdleSeconds)
        return;
    // The burst plays once per show, because the flag is cleared at the end of this call. Its
    // offset is cut to whole units and mirrored with the facing: at scale 0.9 it is 14 sideways
    // and 39 up.
    if (d.m_hairIdleShowPending) {
        const CL_Vec2<float> s = d.m_scale;
        const float side = d.m_facingLeft ? -1.0f : 1.0f;
        const CL_Vec2<float> at = d.m_pos + d.m_renderOffset +
                                  CL_Vec2<float>{side * std::trunc(kPunchHairIdleStart.x * s.x),
                                                 std::trunc(kPunchHairIdleStart.y * s.y)};
        if (ParticleEmitter* start = StartBurst(EmitterOwnerFor(d), kIdleStartEffect, at, 0.0f))
            start->m_vars.m_scale = s;
    }
    m_currentFrames = m_idleAnimations[static_cast<int32_t>(d.m_hairIdleAnimation)];
    // Looking up an index without an entry yields an empty list. The check then keeps the rest
    // cell and avoids a modulo by zero.
    if (!m_currentFrames.empty()) {
        const uint32_t phase = static_cast<uint32_t>(std::max(d.m_animPhaseSeed, 0));
        // The seed puts avatars out of step. With tick 1300, period 500 and phase 1, (2 + 1) % 2 =
        // 1 selects the second frame.
        m_cell = m_currentFrames[(tick / NonZeroPeriod(m_framePeriod) + phase) % m_currentFrames.size()];
    }
    d.m_hairIdleShowPending = 0;
}

void PunchHairRenderObject::RunPunchPose(AvatarRenderData& d)
{
    const PunchHairLook* look = FindPunchHairLook(m_itemId);
    // Punching alone is not enough: the pose also needs the beam's effect id and an aimed hair
    // emitter.
    if (!look || d.m_punchEffectId != kPunchHairBeamEffect || !d.m_hairEmitterAimed)
        return;
    m_cell = look->punch;
    State& state = *GetState(&d);
    // The timer advances only while the pose holds and is not reset here, so the next punch takes
    // up the shake where the last one left it. It counts seconds, while Pulse is given
    // milliseconds: 0.25 becomes 250 of the 400 ms period.
    state.m_punchEffectTimer += ItemClock::DeltaSeconds();
    d.m_headBob = {ItemClock::Pulse(kPunchHairShakeMs, static_cast<uint32_t>(state.m_punchEffectTimer * 1000.0f)),
                   0.0f};
}

void PunchHairRenderObject::RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The sheet comes from the item passed in, while the cell is the one Update chose for this
    // object's own item.
    SurfaceAnim* sheet = LoadItemTextureSheet(FindAvatarItem(item), 64, 64);
    const CL_Vec2<float> s = m_scale;
    DrawItemCell(*this, sheet, m_cell, {x + kPunchHairCellOffset.x * s.x, y + kPunchHairCellOffset.y * s.y},
                 {.size = s, .alignment = kPunchHairAlignment, .color = PunchHairColor(*d, clothes), .mirror = facingLeft});
}

void PunchHairRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // The head emitter starts only once the object has served the avatar.
    if (!m_pAvatarRenderData || !d)
        return;
    m_pAvatarRenderData = d;
    const bool hidden = IsPlainForm(*d);
    if (!hidden) {
        const CL_Vec2<float> at{d->m_pos.x, d->m_pos.y - kPunchHairHeadRise * d->m_scale.y};
        ParticleEmitter* head = TrackedEmitter(d->m_hairEmitterSlot, kHeadEffect);
        // Null means that the slot holds no tracked head emitter, so one is made. The colour is
        // worked out only at that point, and later hair colour changes do not reach a running
        // emitter through this code.
        if (!head) {
            head = KeepTrackedEmitter(d->m_hairEmitterSlot, kHeadEffect, EmitterOwnerFor(*d), at, 0.0f);
            const uint32_t layer = m_pAvatarRenderer ? m_pAvatarRenderer->m_clothesColor : ItemColor::kWhite;
            const uint32_t color = PunchHairColor(*d, layer);
            // Turns one byte of the colour into 0 to 1, so 51 becomes 0.2. The lowest byte is not
            // used.
            const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF) / 255.0f; };
            if (head)
                head->m_vars.m_color = {channel(8), channel(16), channel(24)};
        }
        // An emitter that is still tracked but has gone inactive is started again at the head's
        // present position.
        if (head && !head->m_bActive)
            head->Setup(kHeadEffect, at, 0.0f, false);
    }
    // Looked up again because the hidden case skips the block above and must still find an emitter
    // started earlier.
    const ParticleEmitter* head = TrackedEmitter(d->m_hairEmitterSlot, kHeadEffect);
    if (head && head->m_bActive && hidden)
        OnUnequip(d);
}

void PunchHairRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ResetIdleShow(*d);
    StopTrackedEmitter(d->m_hairEmitterSlot);
}

void PunchHairRenderObject::OnLogicsRebuilt()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // The idle timing is kept on the avatar and would outlast a change of hair, so it is cleared
    // when another item is in the slot.
    if (d && d->GetClothes(false)[kSlotHair] != m_itemId)
        ResetIdleShow(*d);
}
