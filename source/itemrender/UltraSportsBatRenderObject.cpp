/*
 * Makes a ball fly after the avatar and leave a particle trail. RenderFront sets the spot the ball
 * should reach, Update moves the ball toward it, and UpdateEffects ties the trail emitter to the
 * ball's position. All three share one state per avatar, so Update steers by the target of the
 * latest RenderFront. Death, respawn and long gaps between updates put the ball straight back at
 * the avatar instead of letting it fly there.
 */
#include "itemrender/UltraSportsBatRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr ItemCell kBallCell{13, 1};
// The ball's rest spot: 30 pixels behind the avatar and 30 up.
constexpr float kBallSide = 30.0f;
constexpr float kBallLift = 30.0f;
constexpr uint32_t kBallStaleMs = 200;
// From this distance on, the ball uses the avatar's walking speed reference in place of its own 90
// pixels a second.
constexpr float kBallFarDistance = 224.0f;
constexpr float kBallSpeed = 90.0f;
constexpr float kBallArriveDistance = 64.0f;
constexpr uint32_t kBallSpinMs = 200;
constexpr uint32_t kBallRockMs = 3500;
constexpr float kBallRockDegrees = 18.0f;
constexpr uint32_t kBallBobMs = 2000;
constexpr float kBallBob = 3.0f;
constexpr int32_t kBallTrailEffect = 528;
constexpr float kBallTrailDrop = 4.0f;
// Besides the usual terms, the ball's trail pauses while the avatar punches.
constexpr HideTerms kBallHideTest = kCommonHideTest;

// A vector of at most `length`.
CL_Vec2<float> Limit(CL_Vec2<float> v, float length)
{
    const float l = v.Length();
    // Shorter vectors pass unchanged, and the second test keeps a zero vector from being divided
    // by its length.
    return l > length && l > 0.0f ? v * (length / l) : v;
}

}  // namespace

UltraSportsBatRenderObject::UltraSportsBatRenderObject() : GenericAvatarRenderObject(kSlotHand, 10250)
{
    m_pBallSurface = LoadItemSheet("game/particles6.hxtex");
    Init();
}

// Places the ball of a new state at the avatar; it would otherwise start from the state's default
// position. `d` must not be null.
std::shared_ptr<UltraSportsBatRenderObject::State> UltraSportsBatRenderObject::GetBallState(AvatarRenderData* d) const
{
    // Has to be looked up before the next line, which creates the entry.
    const bool fresh = d->m_states.find(m_itemId) == d->m_states.end();
    std::shared_ptr<State> state = d->GetOrCreateState<State>(m_itemId);
    if (fresh && state)
        state->m_ballPos = d->m_pos;
    return state;
}

void UltraSportsBatRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Checked before the base update, so an avatar drawn as a pet or without a net avatar skips
    // that too, and its ball stays put.
    if (!d || d->m_drawnAsPet || !d->m_pNetAvatar)
        return;
    GenericAvatarRenderObject::Update();
    State& r = *GetBallState(d);
    const uint32_t now = ItemClock::Now();
    // A wearer not updated for a while (off screen) gets its ball back.
    const bool worn = d->GetClothes(false)[m_clothingSlot] == m_itemId;
    // Tick 0 means the ball was never updated. The unsigned difference stays right when the clock
    // wraps.
    if (worn && (r.m_lastUpdateTick == 0 || now - r.m_lastUpdateTick >= kBallStaleMs))
        r.m_ballPos = d->m_pos;
    r.m_maxSpeed = (r.m_ballPos - d->m_pos).Length() >= kBallFarDistance ? d->m_walkSpeedRef : kBallSpeed;
    // Arrive: full speed toward the target, slowing inside 64 pixels of it.
    const CL_Vec2<float> way = r.m_target - r.m_ballPos;
    const float distance = way.Length();
    // A ball exactly on its target wants no velocity; the test avoids a division by zero.
    CL_Vec2<float> desired = distance > 0.0f ? way * (r.m_maxSpeed / distance) : CL_Vec2<float>{};
    // At 32 pixels from the target the wanted speed is halved, from 90 to 45, so the ball eases in
    // without overshooting.
    if (distance < kBallArriveDistance)
        desired = desired * (distance / kBallArriveDistance);
    const CL_Vec2<float> steering = desired - r.m_ballVelocity;
    r.m_ballVelocity = Limit(r.m_ballVelocity + steering, r.m_maxSpeed);
    // The velocity is in pixels per second, so the frame time keeps the flight independent of the
    // frame rate.
    r.m_ballPos += r.m_ballVelocity * ItemClock::DeltaSeconds();
    r.m_lastUpdateTick = now;
}

void UltraSportsBatRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& r = *GetBallState(d);
    // Points behind the avatar: to the right when it faces left.
    const float g = d->m_facingLeft ? 1.0f : -1.0f;
    // A punch spins the ball through up to a full turn; otherwise it rocks, in a direction
    // mirrored by the facing.
    const float spin = d->m_animState == kAnimPunch ? ToUnitRange(ItemClock::PulseSystem(kBallSpinMs)) * 360.0f
                                                    : ItemClock::PulseSystem(kBallRockMs) * kBallRockDegrees * g;
    // Read before the new value is stored below, so the ball is drawn with the bob of the previous
    // call.
    const float bob = r.m_bob;
    const CL_Vec2<float> rest{x + kBallSide * g, y - kBallLift};
    // Drawing the avatar as a pet must not move the target, or the real ball would be sent to the
    // pet's spot.
    if (!d->m_drawnAsPet) {
        r.m_target = rest;
        r.m_bob = ItemClock::PulseSystem(kBallBobMs) * kBallBob;
    }
    // Update does not move the ball in these cases, so it is drawn at the rest spot, without bob.
    const CL_Vec2<float> at =
        !d->m_pNetAvatar || d->m_drawnAsPet ? rest : CL_Vec2<float>{r.m_ballPos.x, r.m_ballPos.y + bob};
    DrawItemCell(*this, m_pBallSurface, kBallCell, at,
                 {.size = m_scale,
                  .alignment = 1,
                  .color = ItemColor::OrWhite(tint),
                  .rotation = spin,
                  .mirror = d->m_facingLeft != 0});
}

void UltraSportsBatRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                               bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    const State& r = *GetBallState(d);
    // Ends the trail the same way as taking the item off. The trail comes back on a later call,
    // once neither condition holds.
    if (d->m_animState == kAnimPunch || IsItemHidden(*d, kBallHideTest)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& trail = d->m_clothingParticles[static_cast<size_t>(m_clothingSlot)];
    // Set up only when the slot holds another effect; doing it on every call would keep restarting
    // the trail.
    if (trail.m_vars.m_effectType != kBallTrailEffect)
        trail.Setup(kBallTrailEffect, d->m_pos, 0.0f, false);
    trail.m_vars.m_pos = d->m_pos;
    // The emitter stays at the avatar and reaches the ball by its offset. A ball at (130, 70) with
    // the avatar at (100, 100) gives (30, -34), 4 pixels above the ball.
    trail.m_vars.m_offset = {r.m_ballPos.x - d->m_pos.x, r.m_ballPos.y - d->m_pos.y - kBallTrailDrop};
    trail.m_vars.m_scale = d->m_scale;
}

void UltraSportsBatRenderObject::OnKilled(AvatarRenderData* d, float x, float y)
{
    // The base class handles the death first; then the ball jumps to where the dying avatar is
    // drawn.
    GenericAvatarRenderObject::OnKilled(d, x, y);
    if (d)
        GetBallState(d)->m_ballPos = d->m_deathDrawPos;
}

void UltraSportsBatRenderObject::OnRespawned(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Without this the ball would have to fly from the place of death to the respawn point.
    if (d)
        GetBallState(d)->m_ballPos = d->m_pos;
}

void UltraSportsBatRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Equipping starts from the unequipped state; UpdateEffects sets up the trail afterwards.
    if (d)
        OnUnequip(d);
}
