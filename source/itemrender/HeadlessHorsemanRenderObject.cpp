/*
 * Draws a detached head whose motion lives in a HeadRecord held per avatar, not in the render
 * object. Update turns the avatar's sideways speed into a two-mode state, GetHeadPose turns that
 * state into an offset and a tilt, and RenderHat draws with them. RenderHat also writes the drawn
 * position and tilt back to the record, and UpdateEffects places the emitters from there, so the
 * effects follow the last drawn pose. OnUnequip stops the emitters but leaves the motion in the
 * record.
 */
#include "itemrender/HeadlessHorsemanRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using HeadRecord = HeadlessHorsemanRenderObject::HeadRecord;

constexpr int32_t kHorsemanItem = 10166;
// The avatar's own head is not drawn and the body layers treat the hat as worn on the body.
constexpr uint32_t kHorsemanWornFlags = kWornFlagNoHead | kWornFlagWornBody;
constexpr int32_t kHorsemanTrailEffect = 501;
constexpr int32_t kHorsemanGlowEffect = 500;
constexpr int32_t kHorsemanGroundEffect = 502;
constexpr int32_t kHorsemanSparkEffect = 499;
// Serves both mode changes in Update: above it a rest ends, below it a run ends, and a speed of
// exactly this value keeps the current mode.
constexpr float kHorsemanStill = 0.1f;
constexpr float kHorsemanSwingMsAtFullSpeed = 800.0f;
constexpr uint32_t kHorsemanSwingPeriodMs = 533;
constexpr float kHorsemanReach = 16.0f;
constexpr float kHorsemanLean = 30.0f;

bool HeadMoving(const HeadRecord& head) { return head.m_mode == 1; }

}  // namespace

HeadlessHorsemanRenderObject::HeadlessHorsemanRenderObject()
{
    GenericAvatarRenderObject::Init();
    m_itemId = kHorsemanItem;
    m_clothingSlot = kSlotHat;
    m_wornObjectFlags = kHorsemanWornFlags;
    const ItemInfoManager* items = GetItemInfoManager();
    m_pItemInfo = items ? items->GetItem(kHorsemanItem) : nullptr;
    if (m_pItemInfo) {
        m_headSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
        m_sleepSurface = LoadItemSheet("game/particles6.hxtex");
    }
}

// d must not be null. Callers keep a plain reference after the returned pointer is gone, which
// holds only while the avatar's data still owns the record.
std::shared_ptr<HeadlessHorsemanRenderObject::HeadRecord>
HeadlessHorsemanRenderObject::GetHeadRecord(AvatarRenderData* d) const
{
    return d->GetOrCreateState<HeadRecord>(m_itemId);
}

// The base update runs on each call, but the motion advances once per clock tick: a repeated call
// in the same tick stops at m_lastTick, so rest time is not added twice.
void HeadlessHorsemanRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GenericAvatarRenderObject::Update();
    HeadRecord& head = *GetHeadRecord(d);
    const uint32_t now = ItemClock::Now();
    if (head.m_lastTick == now)
        return;
    const float vx = d->m_velocity.x;
    if (!HeadMoving(head)) {
        head.m_restMS += static_cast<int32_t>(ItemClock::DeltaMs());
        if (std::fabs(vx) > kHorsemanStill) {
            head.m_mode = 1;
            head.m_peakVelocityX = 0.0f;
        }
    } else {
        // A turn replaces the peak at once, whatever its speed.
        const bool turned = SignOf(vx) != SignOf(head.m_peakVelocityX);
        // The zero test keeps a dead stop from counting as a turn, which would wipe the peak just
        // when the swing needs it. Speeds of 2, 5, 3 and 0 leave a peak of 5, while 5 followed by
        // -1 leaves -1.
        if (vx != 0.0f && (turned || std::fabs(vx) > std::fabs(head.m_peakVelocityX)))
            head.m_peakVelocityX = vx;
        if (std::fabs(vx) < kHorsemanStill) {
            head.m_mode = 0;
            // The swing in GetHeadPose is timed from this moment, so each stop starts the count
            // again.
            head.m_restMS = 0;
        }
    }
    head.m_lastTick = now;
}

void HeadlessHorsemanRenderObject::GetHeadPose(const AvatarRenderData& d, const HeadRecord& head,
                                               CL_Vec2<float>& offset, float& tilt) const
{
    offset = {0.0f, -16.0f};
    tilt = 0.0f;
    // Facing left gives +1, so a walking head is shifted against the facing; UpdateEffects uses
    // the opposite sign for its side value.
    const float dir = d.m_facingLeft ? 1.0f : -1.0f;
    // A zero reference becomes 1 because both branches below divide by it.
    const float reference = d.m_walkSpeedRef != 0.0f ? d.m_walkSpeedRef : 1.0f;
    if (HeadMoving(head)) {
        // The lean eases out with speed: at half the reference b is 0.5 and t is 0.75, giving 12
        // pixels and 22.5 degrees. From the full reference upwards t stays 1.
        const float b = 1.0f - std::min(std::fabs(d.m_velocity.x) / reference, 1.0f);
        const float t = 1.0f - b * b;
        offset.x += Lerp(0.0f, kHorsemanReach, t) * dir;
        tilt = Lerp(0.0f, kHorsemanLean, t) * dir;
        return;
    }
    offset.y += ItemClock::PulseGame(1000) - 1.0f;
    // Unlike the walking speed, c is not capped, so a peak above the reference swings for longer
    // than 800 ms. With c at 0.5 the swing lasts 400 ms, and 100 ms into it the fade factor is
    // 0.75.
    const float c = std::fabs(head.m_peakVelocityX) / reference;
    const float swingMs = kHorsemanSwingMsAtFullSpeed * c;
    // This also catches a zero peak, as in a fresh record: swingMs is then 0 and the division
    // below must not be reached.
    if (static_cast<float>(head.m_restMS) >= swingMs)
        return;
    const float s = (1.0f - static_cast<float>(head.m_restMS) / swingMs) *
                    ItemClock::Pulse(kHorsemanSwingPeriodMs, static_cast<uint32_t>(head.m_restMS));
    offset.x = -Lerp(0.0f, kHorsemanReach, c) * s * dir;
    tilt = -Lerp(0.0f, kHorsemanLean, c) * s * dir;
}

void HeadlessHorsemanRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    const uint32_t color = ItemColor::OrWhite(clothes);
    // Without a networked avatar the head is drawn still and without glow, and the record is left
    // alone.
    if (!d->m_pNetAvatar) {
        DrawItemCell(*this, m_headSurface, m_headCell, {x, y - 8.0f},
                     {.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft});
        return;
    }
    HeadRecord& head = *GetHeadRecord(d);
    CL_Vec2<float> offset;
    float tilt = 0.0f;
    GetHeadPose(*d, head, offset, tilt);
    const CL_Vec2<float> at{x + offset.x * m_scale.y, y + offset.y * m_scale.y};
    // The effects follow the head of the avatar itself, not of a small copy of it.
    if (!d->m_drawnAsPet) {
        head.m_headPos = at;
        head.m_headRotation = tilt;
    }
    const CellDraw how{.size = m_scale, .alignment = 2, .color = color, .rotation = tilt, .mirror = facingLeft};
    // The sleeping head replaces the normal one and returns before the glow layer.
    if (d->m_animState == kAnimSleep) {
        DrawItemCell(*this, m_sleepSurface, m_sleepCell, at, how);
        return;
    }
    DrawItemCell(*this, m_headSurface, m_headCell, at, how);
    CellDraw glow = how;
    // Only an untinted hat pulses: a pulse of -1 gives alpha 0 and a pulse of 1 gives 255. A
    // tinted hat draws its glow in the tint's colour.
    if (clothes == 0)
        glow.color = ItemColor::WhiteWithAlpha(
            static_cast<uint32_t>(std::ceil((ItemClock::PulseSystem(2000) + 1.0f) * 127.5f)));
    DrawItemCell(*this, m_headSurface, m_glowCell, at, glow);
}

void HeadlessHorsemanRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    // A hidden hat goes through OnUnequip on each call, so that method has to cope with emitters
    // that are already stopped.
    if (IsItemHidden(*d, kCommonHideTest)) {
        OnUnequip(d);
        return;
    }
    HeadRecord& head = *GetHeadRecord(d);
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    // The tilt doubles as the emitters' direction; an upright head has none, so the facing sign
    // stands in for it.
    const float direction = head.m_headRotation != 0.0f ? head.m_headRotation : side;
    const CL_Vec2<float> trailAt{head.m_headPos.x + 2.0f * side, head.m_headPos.y};
    const EmitterOwner owner = EmitterOwnerFor(*d);
    if (ParticleEmitter* trail = KeepTrackedEmitter(head.m_trailSlot, kHorsemanTrailEffect, owner, trailAt, direction)) {
        trail->m_vars.m_pos = trailAt;
        trail->m_vars.m_value = direction;
        trail->m_vars.m_offset = {5.5f * side, 0.0f};
    }
    // A live glow emitter is only moved, while one that has gone inactive is set up again in its
    // own slot.
    if (ParticleEmitter* glow = KeepTrackedEmitter(head.m_glowSlot, kHorsemanGlowEffect, owner, head.m_headPos, direction)) {
        if (glow->m_bActive) {
            glow->m_vars.m_pos = head.m_headPos;
            glow->m_vars.m_offset = {0.0f, -8.0f};
            glow->m_vars.m_value = direction;
        } else {
            glow->Setup(kHorsemanGlowEffect, head.m_headPos, direction, false);
        }
    }
    // This effect stays at the avatar's position rather than the head's, with a fixed interval
    // while moving and a random one at rest.
    if (ParticleEmitter* ground = KeepTrackedEmitter(head.m_groundSlot, kHorsemanGroundEffect, owner, d->m_pos, 0.0f)) {
        ground->m_vars.m_pos = d->m_pos;
        ground->m_vars.m_bRandomInterval = !HeadMoving(head);
        ground->m_vars.m_interval = HeadMoving(head) ? 0.1f : 0.0f;
    }
    if (HeadMoving(head) && RandomInt(3) >= 1) {
        if (ParticleEmitter* spark = StartBurst(owner, kHorsemanSparkEffect, head.m_headPos, side))
            spark->m_vars.m_bTimed = false;
    }
}

void HeadlessHorsemanRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    ParticleEmitter& slotEmitter = GetParticles();
    // The object's own emitter is stopped only when it carries the glow effect, so a different
    // effect in it keeps running.
    if (slotEmitter.m_vars.m_effectType == kHorsemanGlowEffect)
        StopEmitter(slotEmitter);
    HeadRecord& head = *GetHeadRecord(d);
    StopTrackedEmitter(head.m_trailSlot);
    StopTrackedEmitter(head.m_groundSlot);
    StopTrackedEmitter(head.m_glowSlot);
}
