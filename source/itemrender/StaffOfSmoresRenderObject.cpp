/*
 * Draws a staff under the avatar's arm and runs two emitters during its punch, one at the staff's
 * tip and one aimed at the punch target. Update sets the arm's resting angle, RenderHandItem draws
 * with that angle, and UpdateEffects derives the tip from it. The emitter handles live in the
 * per-avatar State; OnUnequip switches both off and also serves UpdateEffects when the item is
 * hidden or another punch effect is in force.
 */
#include "itemrender/StaffOfSmoresRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/ArmTip.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/core/Angle.h"
#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kSmoresItem = 11248;
constexpr uint32_t kSmoresPunchEffect = 226;
constexpr float kSmoresRestArmAngle = -45.0f;
constexpr CL_Vec2<int32_t> kSmoresCell{20, 7};
constexpr uint32_t kSmoresAlignment = 5;
// The tip 12 pixels along the arm from the shoulder point (8 back, 16 up).
constexpr float kSmoresTipReach = 12.0f;
constexpr CL_Vec2<float> kSmoresShoulder{-8.0f, -16.0f};
constexpr int32_t kSmoresBursts = 6;
constexpr float kSmoresAimDrop = 16.0f;
constexpr HideTerms kSmoresHidden =
    kHideDisguised | kHidePlainForm | kHideDying | kHideSleeping | kHideBodyHiddenByFeet;

}  // namespace

StaffOfSmoresRenderObject::StaffOfSmoresRenderObject() : GenericAvatarRenderObject(kSlotHand, kSmoresItem)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<StaffOfSmoresRenderObject::State> StaffOfSmoresRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void StaffOfSmoresRenderObject::Update()
{
    // The base update goes first so that the resting angle set below is the one that remains.
    // During a punch the angle is left alone, since the punch moves the arm.
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GetState(d);
    if (d->m_animState != kAnimPunch)
        d->m_frontArmAngle = kSmoresRestArmAngle;
}

void StaffOfSmoresRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                               uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The staff has one fixed cell, written before each draw. An empty list has no front element,
    // so the cell is pushed in that case.
    if (m_frames.empty())
        m_frames.push_back(kSmoresCell);
    else
        m_frames.front() = kSmoresCell;
    // The arm goes over the staff.
    DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, tint, kSmoresAlignment);
    // Drawn second to lie on top. The arm takes the `angle` passed in, while the staff above
    // follows the avatar's stored front arm angle.
    DrawArm(x, y, angle, skin, clothes, facingLeft);
}

void StaffOfSmoresRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // Leaving without this call would let an emitter started by an earlier punch run on after the
    // staff is hidden or the effect changes.
    if (IsItemHidden(*d, kSmoresHidden) || d->m_punchEffectId != kSmoresPunchEffect) {
        OnUnequip(d);
        return;
    }
    const std::shared_ptr<State> state = GetState(d);
    ParticleManager* particles = ItemParticles();
    if (!state || !particles)
        return;
    const float sign = d->GetFacingSign();
    const CL_Vec2<float> scale = d->m_scale;
    // Both the start vector and the angle carry the facing sign, so the left-facing arm is the
    // mirror image of the right-facing one.
    const CL_Vec2<float> arm =
        CL_Vec2<float>{sign, 0.0f}.RotatedAround({}, Angle(sign * d->m_frontArmAngle, kAngleDegrees));
    // At arm angle 0 and scale 1, a sign of 1 gives (12 - 8, -16) = (4, -16), and a sign of -1
    // gives (-4, -16).
    const CL_Vec2<float> tip{(kSmoresTipReach * arm.x + kSmoresShoulder.x * sign) * scale.x,
                             (kSmoresTipReach * arm.y + kSmoresShoulder.y) * scale.y};
    const CL_Vec2<float> base = SeatAnchor(*d, d->m_pos);
    const bool punching = d->m_animState == kAnimPunch;
    const int32_t netId = d->m_ownerNetId;
    // The switch comes before the variables, so they are written to whatever emitter the handle
    // refers to after it. Outside a punch this same call turns the emitter off.
    particles->SetEmitterActive(state->m_staffHandle, punching, {}, EmitterOwnerFor(*d));
    // Written every frame, so the bursts start over while the punch lasts.
    particles->ApplyEmitterVars(state->m_staffHandle, [=](ParticleEmitterVars& vars) {
        vars.m_ownerNetID = netId;
        vars.m_scale = scale;
        vars.m_pos = base;
        vars.m_offset = tip;
        vars.m_burstsLeft = kSmoresBursts;
        vars.m_bCountBursts = true;
        vars.m_value = sign;
    });
    // The aim point lies 16 pixels below the avatar's target, as y grows downwards.
    const CL_Vec2<float> target{d->m_targetPos.x, d->m_targetPos.y + kSmoresAimDrop};
    particles->SetEmitterActive(state->m_aimHandle, punching, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state->m_aimHandle, [=](ParticleEmitterVars& vars) {
        vars.m_ownerNetID = netId;
        vars.m_scale = scale;
        vars.m_pos = base;
        vars.m_offset = {kSmoresShoulder.x * sign, kSmoresShoulder.y};
        vars.m_value = sign;
        vars.m_targetPos = target;
    });
}

void StaffOfSmoresRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    ParticleManager* particles = ItemParticles();
    if (!state || !particles)
        return;
    particles->SetEmitterActive(state->m_staffHandle, false, {});
    particles->SetEmitterActive(state->m_aimHandle, false, {});
}
