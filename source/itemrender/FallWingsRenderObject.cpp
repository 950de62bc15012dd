/*
 * Animates a mirrored pair of wings with a small state machine kept per avatar, and fires a punch
 * emitter toward the avatar's target. Update moves the phase, timer and frame index in State, and
 * RenderBackBehind looks up the cell from that phase and index. UpdateEffects works apart from the
 * phases, reading the avatar's animation state and punch effect directly. OnUnequip switches the
 * emitter off and is called from UpdateEffects and OnEquipped as well.
 */
#include "itemrender/FallWingsRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr MirroredPairSpec kFallWingPair{.span = 32.0f, .lift = 16.0f};

constexpr ItemCell kFallIdleFrames[] = {{1, 4}};
constexpr ItemCell kFallWalkFrames[] = {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}};
constexpr ItemCell kFallAirFrames[] = {{1, 3}, {5, 3}, {6, 3}, {7, 3}};
constexpr ItemCell kFallPunchFrames[] = {{1, 3}, {2, 3}, {3, 3}, {4, 3}};
constexpr uint32_t kFallPunchEffect = 230;

}  // namespace

FallWingsRenderObject::FallWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, 11238)
{
    FallWingsRenderObject::Init();
}

std::shared_ptr<FallWingsRenderObject::State> FallWingsRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

std::span<const ItemCell> FallWingsRenderObject::GetPhaseFrames(int32_t phase)
{
    // Each list holds at least one cell, which Update relies on when it clamps the index to count
    // - 1.
    switch (phase) {
    case kWalking: return kFallWalkFrames;
    case kAirborne: return kFallAirFrames;
    case kPunching: return kFallPunchFrames;
    default: return kFallIdleFrames;
    }
}

void FallWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pSurface = LoadItemSheet("game/particles_large3.hxtex");
    m_frames.assign(std::begin(kFallIdleFrames), std::end(kFallIdleFrames));
    m_frameCount = 1;
}

void FallWingsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& s = *GetState(d);
    // The phase from the previous call sets the period and decides whether the index may wrap,
    // even if the phase changes below.
    const int32_t before = s.m_phase;
    s.m_framePeriodMS = before == kWalking ? 200 : 100;
    // The timer counts in frames, not milliseconds: 16 ms at a period of 100 adds 0.16, so the
    // seventh such update passes 1 and moves the index.
    s.m_frameTimer += static_cast<float>(ItemClock::DeltaMs()) / static_cast<float>(s.m_framePeriodMS);
    const bool walking = d->m_onGround && std::abs(d->m_velocity.x) > 0.1f;
    const bool falling = !d->m_onGround && d->m_velocity.y > 0.1f;
    const bool rising = !d->m_onGround && d->m_velocity.y < 0.0f;
    const bool punching = d->m_animState == kAnimPunch;
    int32_t step = 1;
    // From index 3 the cells run back 3, 2, 1, and the phase is released only once the index is 1
    // or less. If the avatar is in the air by then, it passes through idle for one update before
    // the other branch makes it airborne.
    if (s.m_phase == kPunching && !punching) {
        // The punch's cells play back to the second before the wings walk or rest again.
        step = -1;
        if (s.m_frameIndex <= 1)
            s.m_phase = walking ? kWalking : kIdle;
    } else {
        // A punch outranks walking, and walking outranks the air phase. Off the ground with a
        // downward speed between 0 and 0.1 counts as neither falling nor rising, which gives idle.
        s.m_phase = punching ? kPunching : walking ? kWalking : (falling || rising) ? kAirborne : kIdle;
        // Falling plays the air cells backwards, so they run toward the first cell on the way down
        // and toward the last on the way up.
        if (s.m_phase == kAirborne && falling)
            step = -1;
    }
    const int32_t count = static_cast<int32_t>(GetPhaseFrames(s.m_phase).size());
    if (s.m_frameTimer > 1.0f) {
        // The remainder is dropped, so a long pause moves the wings by one cell at most.
        s.m_frameTimer = 0.0f;
        s.m_frameIndex += step;
        // Only walking loops, from index 4 back to 0; the other phases stop at an end cell through
        // the clamp below.
        if (s.m_frameIndex >= count && before == kWalking)
            s.m_frameIndex = 0;
    }
    // This also covers a change to a shorter list: walking index 4 becomes 3 on a punch and 0 at
    // rest.
    s.m_frameIndex = std::clamp(s.m_frameIndex, 0, count - 1);
}

void FallWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const State& s = *GetState(d);
    const ItemCell* cell = CellAt(GetPhaseFrames(s.m_phase), static_cast<size_t>(std::max(s.m_frameIndex, 0)));
    if (!cell)
        return;
    DrawMirroredPair(*this, m_pSurface, *cell, {x, y}, d->m_scale, kFallWingPair,
                     {.size = d->m_scale, .alignment = 1, .color = clothes});
}

void FallWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    // The emitter is switched off on each such call, so changing to another punch effect ends it
    // without unequipping the wings.
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideDying | kHideSleeping | kHideBodyHiddenByFeet) ||
        d->m_punchEffectId != kFallPunchEffect) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> o{0.0f, d->GetClothes(true)[kSlotShirt] == kDeviceShirt ? -16.0f : -24.0f};
    const CL_Vec2<float> anchor = SeatAnchor(*d, d->m_pos);
    EmitterHandle& shot = GetState(d)->m_punchEmitter;
    particles->SetEmitterActive(shot, d->m_animState == kAnimPunch, {}, EmitterOwnerFor(*d));
    const float f = d->m_facingLeft ? 1.0f : 0.0f;
    const float jitter = RandomRangeFloat(-9.0f, 9.0f);
    // A target x of 100 becomes 116 facing right and 84 facing left. One random value shifts both
    // axes, so the aim wanders along a diagonal.
    const CL_Vec2<float> aim{d->m_targetPos.x + 16.0f - 32.0f * f + jitter, d->m_targetPos.y + 16.0f + jitter};
    const CL_Vec2<float> scale = d->m_scale;
    const int32_t owner = d->m_ownerNetId;
    const float direction = d->GetFacingSign();
    // The values are captured by copy, so the binding holds no pointer to the avatar's record.
    particles->ApplyEmitterVars(shot, [=](ParticleEmitterVars& vars) {
        vars.m_ownerNetID = owner;
        vars.m_scale = scale;
        vars.m_pos = anchor;
        vars.m_offset = {scale.x * o.x, scale.y * o.y};
        vars.m_value = direction;
        vars.m_targetPos = aim;
    });
}

void FallWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_punchEmitter, false, {});
}

void FallWingsRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    OnUnequip(d);
}
