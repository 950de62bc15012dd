// The punch effects that drive managed emitters through handles: beams from the staff, the face and
// the hand, the feet cannons, the lightning umbrella's strike, the pet's side shot and the bound shot
// of the chest item. Some keep their handle in m_punchEmitterHandle, and the punch arm moves that
// emitter every frame while the punch lasts.
#include "avatar/PunchEffectRows.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchContext.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <cmath>
#include <functional>

namespace {

using Vec = CL_Vec2<float>;

// A managed emitter of `type` switched on (started at `at` when it was not running), then given its
// settings; its handle.
EmitterHandle SwitchOnHandleEmitterAt(PunchContext& p, int32_t type, Vec at,
                                      const std::function<void(ParticleEmitterVars&)>& settings)
{
    EmitterHandle handle = MakeEmitterHandle(type);
    if (!p.particles)
        return handle;
    p.particles->SetEmitterActive(handle, true, at, p.d.GetOwnEmitterOwner());
    p.particles->ApplyEmitterVars(handle, settings);
    return handle;
}

void SwitchOnHandleEmitter(PunchContext& p, int32_t type, const std::function<void(ParticleEmitterVars&)>& settings)
{
    SwitchOnHandleEmitterAt(p, type, {}, settings);
}

// A managed emitter of `type` switched on, placed at `at` and aimed at the target; its handle.
EmitterHandle PlaceAimedHandleEmitter(PunchContext& p, int32_t type, Vec at)
{
    const Vec target = p.target;
    return SwitchOnHandleEmitterAt(p, type, {}, [=](ParticleEmitterVars& vars) {
        vars.m_pos = at;
        vars.m_targetPos = target;
    });
}

bool StaffBeamRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    const Vec hand = d.GetHandPosition(true, 0);
    const float arm = WrapDegrees(p.AimAngle(hand) - 90);
    d.m_frontArmAngle = p.FacingLeft() ? -arm : arm;
    const float dy = d.m_isSeated && d.m_frontArmAngle < (p.FacingLeft() ? -180.0f : 180.0f) ? 4.0f : -4.0f;
    Vec q = ComputeRotatedArmOffsetEx({d.m_handAnchor.x, d.m_handAnchor.y + dy}, d.m_renderOffset, p.FacingLeft(),
                                      d.m_frontArmAngle, d.m_scale, false, 6, 4, true, -7, -12);
    q = MoveAlongAngle(q, WrapDegrees(p.Sign() * d.m_frontArmAngle + 90), 20);
    PlaceAimedHandleEmitter(p, 869, q);
    d.PlayWornItemSound(kSlotHand);
    return true;
}

bool FaceBeamHandleRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.PlayWornItemSound(kSlotFace);
    if (!p.particles)
        return true;
    // The beam is aimed from its own origin at the target.
    const float a = p.AimAngle(d.m_beamOrigin);
    EmitterHandle handle = MakeEmitterHandle(875);
    p.particles->StartEmitterForHandle(handle, d.GetOwnEmitterOwner());
    const Vec at(d.m_beamOrigin.x, d.m_beamOrigin.y + PunchRandom(-4, 4));
    const Vec target = p.target;
    const int32_t cell = PositiveModulo(d.m_punchCount, 2);
    p.particles->ApplyEmitterVars(handle, [=](ParticleEmitterVars& vars) {
        vars.m_pos = at;
        vars.m_value = a;
        vars.m_targetPos = target;
        vars.m_cell = {cell, 0};
    });
    return true;
}

// The feet cannon's pair: the muzzle flash kept by m_punchEmitterSlot and the aimed shot, both aimed
// from their own point.
void FireFeetCannonPair(PunchContext& p, int32_t flashType, Vec flashAt, int32_t shotType, Vec shotAt,
                        int32_t itemId, bool alternates)
{
    AvatarRenderData& d = p.d;
    if (!p.particles)
        return;
    const float dir = p.AimAngle(flashAt);
    d.m_punchEmitterSlot = p.particles->StartOwnedEmitter(flashType, flashAt, dir, false, d.GetOwnEmitterOwner());
    if (ParticleEmitter* flash = p.particles->GetEmitter(d.m_punchEmitterSlot); flash && itemId != 0)
        flash->m_vars.m_itemID = itemId;
    if (ParticleEmitter* shot = p.Emitter(shotType, shotAt, dir, true)) {
        shot->m_vars.m_value = p.Sign();
        if (alternates)
            shot->m_vars.m_bAlternate = d.m_punchAlternate != 0;
        if (itemId != 0)
            shot->m_vars.m_itemID = itemId;
    }
}

bool CannonRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.PlayWornItemSound(kSlotFeet);
    d.m_punchAlternate = d.m_punchAlternate ? 0 : 1;
    FireFeetCannonPair(p, 885, d.m_cannonOrigin, 886, d.m_cannonOrigin, 0, true);
    return true;
}

bool FeetObjectCannonRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.m_punchAlternate = d.m_punchAlternate ? 0 : 1;
    d.PlayWornItemSound(kSlotFeet);
    const uint16_t feet = p.Item(kSlotFeet);
    AvatarRenderObject* object = feet != 0 ? GetAvatarHost().GetRenderObject(feet) : nullptr;
    if (!object)
        return true;
    const Vec flashAt = object->GetPunchOrigin(&d);
    FireFeetCannonPair(p, 948, flashAt, 946, object->GetPunchOrigin(&d), feet, false);
    return true;
}

bool BeamHandleRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.PlayWornItemSound(kSlotHand);
    const AvatarRenderData::BeamPoints beam = d.ComputeBeamPoints(p.target);
    d.m_frontArmAngle = beam.angle;
    if (p.Disguised())
        return true;
    const CL_Vec2<int> cells(PositiveModulo(d.m_punchCount, 3), 11);
    const Vec target = p.target;
    SwitchOnHandleEmitterAt(p, 903, target, [=](ParticleEmitterVars& vars) { vars.m_cell = cells; });
    SwitchOnHandleEmitterAt(p, 901, beam.first, [=](ParticleEmitterVars& vars) {
        vars.m_targetPos = target;
        vars.m_cell = cells;
    });
    const float value = (d.m_frontArmAngle + 20) * p.Sign() + 180 * p.Left();
    const Vec scale = d.m_scale;
    d.m_punchEmitterHandle = SwitchOnHandleEmitterAt(p, 902, beam.second, [=](ParticleEmitterVars& vars) {
        vars.m_value = value;
        vars.m_scale = scale;
    });
    return true;
}

// The shot leaves from beside the pet, on the side the target lies.
bool PetSideShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    const Vec pet = p.owner.m_pet.m_pos;
    const float side = std::fabs(p.AimAngle(pet)) > 90 ? -1.0f : 1.0f;
    const Vec at(pet.x + 7 * side, pet.y - 12);
    p.AimFrom(at);
    const Vec target = p.target;
    const float aim = p.angle;
    SwitchOnHandleEmitter(p, 912, [=](ParticleEmitterVars& vars) {
        vars.m_pos = at;
        vars.m_targetPos = target;
        vars.m_value = aim;
    });
    d.m_punchEmitterHandle = SwitchOnHandleEmitterAt(p, 914, at, [=](ParticleEmitterVars& vars) {
        vars.m_pos = at;
        vars.m_value = side;
    });
    d.PlayWornItemSound(kSlotHand);
    return true;
}

bool UmbrellaStrikeRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.m_frontArmAngle = d.m_onGround ? -90.0f : 180.0f;
    d.m_punchEmitterHandle = PlaceAimedHandleEmitter(p, 921, GetLightningUmbrellaTip(&d));
    d.PlayWornItemSound(kSlotHand);
    return true;
}

// Through the gate: a shot bound to the avatar, leaving 24 pixels toward the target from above the
// seat.
bool BoundChestShotRow(PunchContext& p)
{
    AvatarRenderData& d = p.d;
    d.PlayWornItemSound(kSlotChest);
    const Vec at = p.SeatBase() + Vec(0, -16 * d.m_scale.y) - Vec(0, 4);
    const Vec target = p.target - Vec(0, 8);
    const Vec v = UnitVector(target - at);
    if (p.FireGate(true)) {
        const std::function<void(ParticleEmitterVars&)> binding = MakeAvatarEmitterBinding(d, {0, 8});
        const Vec scale = d.m_scale;
        const float aim = p.AimAngle(at);
        SwitchOnHandleEmitter(p, 973, [=](ParticleEmitterVars& vars) {
            binding(vars);
            vars.m_pos = at + v * 24.0f;
            vars.m_targetPos = target;
            vars.m_scale = scale;
            vars.m_value = aim;
        });
        p.FiredThroughGate();
    }
    p.StopRule();
    return true;
}

constexpr PunchRowEntry kHandlePunchRows[] = {
    {222, StaffBeamRow},
    {223, FaceBeamHandleRow},
    {225, CannonRow},
    {227, BeamHandleRow},
    {229, PetSideShotRow},
    {231, UmbrellaStrikeRow},
    {232, FeetObjectCannonRow},
    {235, BoundChestShotRow},
};

}  // namespace

std::span<const PunchRowEntry> GetHandlePunchRows() { return kHandlePunchRows; }
