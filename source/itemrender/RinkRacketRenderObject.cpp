/*
 * Poses the racket arm, places a puck relative to the hand and drives two emitters, one for
 * skating and one for the slap shot. Update works out the puck's offset and stores it in the
 * per-avatar State; RenderHandItem draws the puck there and UpdateEffects places the shot with it.
 * During a slap shot Update leaves the offset alone, so the shot starts from where the puck last
 * was. Tile hits start a separate effect.
 */
#include "itemrender/RinkRacketRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"

#include <cmath>

namespace {

constexpr int32_t kRacketItem = 11358;
constexpr uint32_t kRacketSlapShot = 111;
constexpr ItemCell kRacketPuckCell{24, 4};
constexpr CL_Vec2<float> kRacketSprayOffset{-5.0f, 2.0f};
constexpr CL_Vec2<float> kRacketPuck{16.0f, -2.0f};
constexpr CL_Vec2<float> kRacketSeatedPuck{10.0f, 6.0f};
constexpr float kRacketPuckSwing = 10.0f;
constexpr uint32_t kRacketPuckSwingMs = 500;
constexpr uint16_t kRacketStiltFeet = 7384;
constexpr uint16_t kRacketBaggyPants = 3464;
constexpr uint16_t kRacketRaptorLegs = 6294;
constexpr float kRacketRidingArm = -30.0f;
constexpr float kRacketSeatedArm = -25.0f;
constexpr float kRacketGroundArm = -55.0f;

// Both the punch animation and its effect id must match, so another punch made with the racket in
// hand keeps the normal pose and puck.
bool IsSlapShot(const AvatarRenderData& d)
{
    return !IsPlainForm(d) && d.m_animState == kAnimPunch && d.m_punchEffectId == kRacketSlapShot &&
           !d.HasOverrideStateFlag();
}

float Side(const AvatarRenderData& d) { return d.m_facingLeft ? -1.0f : 1.0f; }

// How far the puck rises with what the legs stand on.
float PuckLift(const AvatarRenderData& d)
{
    const uint16_t* clothes = d.GetClothes(true);
    // The first match wins: stilts come before legs and riding, unless the baggy pants are worn,
    // in which case the later tests decide.
    if (clothes[kSlotFeet] == kRacketStiltFeet && clothes[kSlotPants] != kRacketBaggyPants)
        return 6.0f;
    const bool riding = d.IsRidingFeetItem();
    if (clothes[kSlotPants] == kRacketRaptorLegs && !riding)
        return 3.0f * d.m_scale.y;
    if (riding)
        return 6.0f;
    // The result is added to the puck's y before Update applies the scale. An avatar without a
    // networked owner gets 2 here.
    return d.m_pNetAvatar ? 0.0f : 2.0f;
}

}  // namespace

RinkRacketRenderObject::RinkRacketRenderObject() : GenericAvatarRenderObject(kSlotHand, kRacketItem) { Init(); }

std::shared_ptr<RinkRacketRenderObject::State> RinkRacketRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void RinkRacketRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // If this yields no sheet, RenderHandItem skips the puck but still draws the racket.
    m_pPuckSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
}

void RinkRacketRenderObject::Update()
{
    // The base runs first so that the arm angles set below are the ones that remain.
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || IsSlapShot(*d) ||
        (d->GetClothes(true)[kSlotShirt] == kDeviceShirt && !d->m_isSeated))
        return;
    // Riding wins over sitting, and sitting over standing. In the air, when neither riding nor
    // seated, the angle is left as it was.
    if (d->IsRidingFeetItem())
        d->m_frontArmAngle = kRacketRidingArm;
    else if (d->m_isSeated)
        d->m_frontArmAngle = kRacketSeatedArm;
    else if (d->m_onGround)
        d->m_frontArmAngle = kRacketGroundArm;
    // The lift applies only to an avatar that is not seated; the seated position is used as it is.
    const CL_Vec2<float> puck = d->m_isSeated ? kRacketSeatedPuck : kRacketPuck + CL_Vec2<float>{0.0f, PuckLift(*d)};
    const float sy = d->m_scale.y;
    // Both axes use the vertical scale. At scale 1 with no lift the puck is at (16, -2) facing
    // right and (-16, -2) facing left.
    CL_Vec2<float> offset{Side(*d) * sy * puck.x, sy * puck.y};
    // The swing is added after scaling, so its reach does not grow with the avatar.
    if (d->m_onGround && (d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f))
        offset.x += ItemClock::PulseGame(kRacketPuckSwingMs) * kRacketPuckSwing * Side(*d);
    GetState(d)->m_puckOffset = offset;
}

void RinkRacketRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                            uint32_t clothes, bool facingLeft, uint32_t tint)
{
    // The racket goes first, so the puck is drawn over it.
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pPuckSurface || IsSlapShot(*d) || !d->m_onGround)
        return;
    DrawItemCell(*this, m_pPuckSurface, kRacketPuckCell, CL_Vec2<float>{x, y} + GetState(d)->m_puckOffset,
                 {.size = m_scale, .alignment = 1, .color = clothes});
}

void RinkRacketRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    const float side = Side(*d);
    const bool slapShot = IsSlapShot(*d);
    // Plain form, a slap shot, leaving the ground or having no sideways speed each end the spray.
    const bool skating = !IsPlainForm(*d) && !slapShot && d->m_onGround && d->m_velocity.x != 0.0f;
    // Called on every update with the current condition, so the same line both starts and stops
    // the emitter.
    particles->SetEmitterActive(state.m_skateEmitter, skating, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_skateEmitter,
                                MakeAvatarEmitterBinding(*d, {kRacketSprayOffset.x * side, kRacketSprayOffset.y}));
    // A seated avatar's shot starts at its target position, taken relative to the avatar.
    // Otherwise x comes from the stored puck offset and y from the render offset.
    const CL_Vec2<float> base = d->m_isSeated ? d->m_targetPos - d->m_pos
                                              : CL_Vec2<float>{state.m_puckOffset.x, AvatarRenderObject::GetRenderOffset(*d).y};
    particles->SetEmitterActive(state.m_shotEmitter, slapShot, {}, EmitterOwnerFor(*d));
    // The stored offset already carries the facing sign, so it is dropped before the current side
    // is applied. Facing left, -16 becomes 16 and then -16 again; without fabs it would end up at
    // +16, behind the avatar.
    particles->ApplyEmitterVars(state.m_shotEmitter,
                                MakeAvatarEmitterBinding(*d, {std::fabs(base.x) * side * d->m_scale.x, base.y}));
}

void RinkRacketRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    particles->SetEmitterActive(state.m_shotEmitter, false, {});
    particles->SetEmitterActive(state.m_skateEmitter, false, {});
}

void RinkRacketRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Equipping starts with both emitters off; the next UpdateEffects turns on what applies.
    if (d)
        OnUnequip(d);
}

void RinkRacketRenderObject::OnTileHit(Tile* tile, AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // The effect is not kept in State, so OnUnequip does not stop it.
    if (d)
        StartTileEffect(tile, kTileHitEffect, EmitterOwnerFor(*d));
}
