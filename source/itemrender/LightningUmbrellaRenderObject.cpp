/*
 * Draws an umbrella that is closed with a pulsing glow at rest and open in the air or during its
 * own strike. IsOpen decides this for both Update, which swaps the frame list and advances the
 * glow clock, and RenderHandItem, which draws the matching form. The static point helpers compute
 * where the sprite and sparks sit from one shared shoulder point. UpdateEffects compares the
 * animation with the one seen on its previous call to catch the start of a punch or jump, then
 * drives four emitters held in the avatar's State.
 */
#include "itemrender/LightningUmbrellaRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/KeyframeTrack.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using UmbrellaState = LightningUmbrellaRenderObject::State;

constexpr int32_t kUmbrellaItem = 11292;
constexpr uint32_t kUmbrellaStrikeEffect = 231;
constexpr float kUmbrellaCycleSeconds = 5.0f;
constexpr float kUmbrellaDegreesToRadians = 3.14159265f / 180.0f;
// The order matters: RenderHandItem draws index 1 as the closed umbrella and index 0 as the glow
// over it.
constexpr ItemCell kUmbrellaClosed[] = {{1, 1}, {0, 1}};
constexpr ItemCell kUmbrellaOpen[] = {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};

// The glow over the closed umbrella: none for a second, rising through the second, held for two,
// fading through the fifth.
const KeyframeTrack<float>& UmbrellaGlow()
{
    static const KeyframeTrack<float> glow({{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 1.0f}, {4.0f, 1.0f}, {5.0f, 0.0f}},
                                           false);
    return glow;
}

bool UmbrellaStrikes(const AvatarRenderData& d)
{
    // A punch alone is not enough. The punch effect must be this umbrella's, so a punch with
    // another effect leaves it closed on the ground.
    return !IsPlainForm(d) && d.m_animState == kAnimPunch && d.m_punchEffectId == kUmbrellaStrikeEffect &&
           !d.HasOverrideStateFlag();
}

bool UmbrellaOwnerDoubleJumped(const AvatarRenderData& d) { return d.m_pNetAvatar && d.m_pNetAvatar->m_bItemJump; }

// The shoulder point the umbrella's points start from.
CL_Vec2<float> UmbrellaShoulder(float x, float y, float f, CL_Vec2<float> offset, CL_Vec2<float> scale)
{
    // The shoulder is 7 pixels behind the facing direction and 12 above. For (100, 100) at scale 1
    // with no offset it is (93, 88) facing right and (107, 88) facing left.
    return {x + (f * -7.0f + offset.x) * scale.x, y + (-12.0f + offset.y) * scale.y};
}

}  // namespace

LightningUmbrellaRenderObject::LightningUmbrellaRenderObject() : GenericAvatarRenderObject(kSlotHand, kUmbrellaItem)
{
    // A virtual call in a constructor runs this class's own version, so the closed frames are set
    // up even if a class derives from this one.
    Init();
}

void LightningUmbrellaRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    // Without an item record the frames and period stay as they were. A negative period is raised
    // to 0 first, since the unsigned cast would turn it into a huge one.
    m_frames.assign(std::begin(kUmbrellaClosed), std::end(kUmbrellaClosed));
    m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
}

std::shared_ptr<LightningUmbrellaRenderObject::State> LightningUmbrellaRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

bool LightningUmbrellaRenderObject::IsOpen(const AvatarRenderData& d) const
{
    return UmbrellaStrikes(d) || d.m_animState == kAnimAir;
}

void LightningUmbrellaRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& state = *GetState(d);
    // The frame list is chosen anew on each update. The closed branch sets no index because
    // RenderHandItem picks its two cells itself.
    if (IsOpen(*d)) {
        m_frames.assign(std::begin(kUmbrellaOpen), std::end(kUmbrellaOpen));
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, std::size(kUmbrellaOpen)));
    } else {
        m_frames.assign(std::begin(kUmbrellaClosed), std::end(kUmbrellaClosed));
    }
    // Restarting at 0 keeps the clock within the glow track's last key at 5 seconds; the overshoot
    // is dropped, so 5.02 becomes 0, not 0.02.
    state.m_glowSeconds += ItemClock::DeltaSeconds();
    if (state.m_glowSeconds > kUmbrellaCycleSeconds)
        state.m_glowSeconds = 0.0f;
}

void LightningUmbrellaRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                   uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (!IsOpen(*d)) {
        // The base draw reads m_frame, so it is set just before each of the two draws. The glow
        // becomes the alpha of the clothes colour: at 3 seconds it is 1 and gives 255, at half a
        // second it is 0 and the second cell is invisible.
        m_frame = 1;
        GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
        const float glow = UmbrellaGlow().Evaluate(GetState(d)->m_glowSeconds, false);
        m_frame = 0;
        DrawArmForItem(x, y, angle, item, facingLeft,
                       ItemColor::WithAlpha(clothes, static_cast<uint32_t>(glow * 255.0f)), 5);
        return;
    }
    // Clamping makes the exact comparison with 180 below dependable, since any larger angle
    // becomes exactly 180.
    const float a = std::min(angle, 180.0f);
    DrawArm(x, y, a, skin, clothes, facingLeft);
    const ItemCell* cell = CurrentCell();
    if (!cell)
        return;
    const bool straightUp = a == 180.0f;
    // The sprite is turned by a further 90 degrees, so its width and height scales are swapped to
    // fit the avatar's. Straight up, the turn is 270 degrees and the sprite's vertical axis lies
    // sideways on screen, which is why facing left then needs flipY in place of mirror.
    DrawItemCell(*this, m_pSurface, *cell, GetHandlePoint(x, y, a, facingLeft, {}, m_scale),
                 {.size = {m_scale.y, m_scale.x},
                  .alignment = 1,
                  .color = tint != 0 ? tint : m_color,
                  .rotation = a + 90.0f,
                  .mirror = facingLeft && !straightUp,
                  .flipY = facingLeft && straightUp});
}

CL_Vec2<float> LightningUmbrellaRenderObject::GetTipPoint(CL_Vec2<float> pos, bool onGround, bool facingLeft,
                                                          CL_Vec2<float> offset, CL_Vec2<float> scale)
{
    const float f = facingLeft ? -1.0f : 1.0f;
    const CL_Vec2<float> base = UmbrellaShoulder(pos.x, pos.y, f, offset, scale);
    // The tip is 30 pixels ahead of the shoulder on the ground and 30 above it in the air. For
    // (100, 100) facing right at scale 1 that is (123, 88) or (93, 58).
    return onGround ? CL_Vec2<float>{base.x + f * 30.0f * scale.y, base.y}
                    : CL_Vec2<float>{base.x, base.y - 30.0f * scale.y};
}

CL_Vec2<float> LightningUmbrellaRenderObject::GetHandlePoint(float x, float y, float angle, bool facingLeft,
                                                             CL_Vec2<float> offset, CL_Vec2<float> scale)
{
    const float f = facingLeft ? -1.0f : 1.0f;
    const CL_Vec2<float> base = UmbrellaShoulder(x, y, f, offset, scale);
    // Measured from a level arm, and the angle's sign does not matter. At 90 the handle is 14
    // ahead of the shoulder and 3 up; at 180 it is 14 up and 3 back. From shoulder (93, 88) facing
    // right that gives (107, 85) and (90, 74).
    const float b = (std::fabs(angle) - 90.0f) * kUmbrellaDegreesToRadians;
    return {base.x + f * std::cos(b) * 14.0f * scale.y - 3.0f * f * std::sin(b) * scale.x,
            base.y - std::sin(b) * 14.0f * scale.y - 3.0f * std::cos(b) * scale.y};
}

CL_Vec2<float> LightningUmbrellaRenderObject::GetStrikePoint(const AvatarRenderData& d)
{
    // The punch routine aims effect 231 at the same point.
    return GetLightningUmbrellaTip(&d);
}

void LightningUmbrellaRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    const CL_Vec2<float> tip = GetTipPoint(d->m_pos, d->m_onGround != 0, d->m_facingLeft != 0, d->m_renderOffset,
                                           d->m_scale);
    const uint8_t anim = d->m_animState;
    // Both flags must be worked out before the stored animation is overwritten, or no start would
    // ever be seen. They hold for one call, so a long jump starts the sparks once.
    state.m_punchStarted = anim == kAnimPunch && state.m_lastAnimState != kAnimPunch;
    state.m_jumpStarted = anim == kAnimAir && state.m_lastAnimState != kAnimAir;
    state.m_lastAnimState = anim;
    const bool started = state.m_punchStarted || state.m_jumpStarted;
    const bool doubleJumped = UmbrellaOwnerDoubleJumped(*d);
    const auto placeAt = [](CL_Vec2<float> at) { return [at](ParticleEmitterVars& vars) { vars.m_pos = at; }; };

    if (started || doubleJumped)
        particles->SetEmitterActive(state.m_sparkEmitter, true, tip, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_sparkEmitter, placeAt(tip));
    // Stopping the hand emitter ends the resting sparks when a punch or jump begins. If this punch
    // is a strike, the branch further down starts it again at the strike point within the same
    // call.
    if (started || anim == kAnimSleep)
        particles->SetEmitterActive(state.m_handEmitter, false, {});
    if (doubleJumped)
        particles->SetEmitterActive(state.m_doubleJumpEmitter, true, tip, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_doubleJumpEmitter, placeAt(tip));

    const auto burstsOf = [](int32_t count, float interval, CL_Vec2<float> at) {
        return [count, interval, at](ParticleEmitterVars& vars) {
            vars.m_particlesPerBurst = count;
            vars.m_interval = interval;
            vars.m_pos = at;
        };
    };
    // At rest or walking, with no vertical speed, the hand gives 5 particles per burst at interval
    // 1. A strike raises this to 15 at 0.3 and moves them to the strike point. In the air neither
    // branch runs, so the hand emitter stays stopped.
    if (anim != kAnimAir && anim != kAnimPunch && anim != kAnimSleep && d->m_velocity.y == 0.0f) {
        const CL_Vec2<float> hand = d->GetHandPosition(true, 0.0f);
        particles->SetEmitterActive(state.m_handEmitter, true, hand, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(state.m_handEmitter, burstsOf(5, 1.0f, hand));
    } else if (UmbrellaStrikes(*d)) {
        const CL_Vec2<float> strike = GetStrikePoint(*d);
        particles->SetEmitterActive(state.m_handEmitter, true, strike, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(state.m_handEmitter, burstsOf(15, 0.3f, strike));
        particles->SetEmitterActive(state.m_strikeEmitter, true, strike, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(state.m_strikeEmitter, placeAt(strike));
    }
}

void LightningUmbrellaRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    // The handles live in the avatar's State, so this stops only that avatar's emitters and leaves
    // other wearers' running.
    for (EmitterHandle* handle :
         {&state.m_sparkEmitter, &state.m_handEmitter, &state.m_strikeEmitter, &state.m_doubleJumpEmitter})
        particles->SetEmitterActive(*handle, false, {});
}
