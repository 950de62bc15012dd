/*
 * Reacts to punches that carry the visor's effect number by starting emitters at the face and
 * towards the target, and adds bursts at tiles hit or broken. OnPunch starts the visor and ray
 * emitters, whose handles sit in the avatar's State; HandlePunchEffect then moves only the visor
 * one, leaving the ray as the punch set it. Both place the visor at the anchor plus GetVisorPoint.
 * The tile methods check the avatar's current punch effect instead of an argument and keep no
 * handles.
 */
#include "itemrender/MatrixVisorRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfoManager.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/SurfaceAnim.h"

namespace {

constexpr int32_t kVisorItem = 11384;
constexpr uint32_t kVisorPunchEffect = 239;
constexpr float kVisorRaisedArm = -165.0f;
constexpr int32_t kVisorTileBurst = 1025;
constexpr int32_t kVisorBreakEffect = 1026;
constexpr int32_t kVisorHitParticles = 15;
constexpr int32_t kVisorBreakParticles = 25;
constexpr uint16_t kVisorLauncherFeet = 7384;
constexpr uint16_t kVisorTallPants = 3464;
constexpr uint16_t kVisorHorsePants = 6294;

// A fresh burst of the visor's tile effect at the tile's centre, for `owner`.
void VisorTileBurst(EmitterOwner owner, const Tile* tile, int32_t count)
{
    ParticleManager* particles = ItemParticles();
    if (!tile || !particles)
        return;
    // The handle is local and begins at -1, so each call starts a burst of its own, and nothing
    // here can move or stop it afterwards.
    EmitterHandle burst{-1, kVisorTileBurst};
    const CL_Vec2<float> centre = tile->GetCenterPos();
    particles->SetEmitterActive(burst, true, centre, owner);
    // The values are captured by copy. The count sets how dense the burst is: 15 particles for a
    // hit, 25 for a break.
    particles->ApplyEmitterVars(burst, [centre, count](ParticleEmitterVars& vars) {
        vars.m_pos = centre;
        vars.m_particlesPerBurst = count;
    });
}

}  // namespace

MatrixVisorRenderObject::MatrixVisorRenderObject() : GenericAvatarRenderObject(kSlotFace, kVisorItem) { Init(); }

std::shared_ptr<MatrixVisorRenderObject::State> MatrixVisorRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

// The result is relative to the anchor, so callers add it or pass it as an offset. A null avatar
// gives a zero vector.
CL_Vec2<float> MatrixVisorRenderObject::GetVisorPoint(AvatarRenderData* d)
{
    if (!d)
        return {};
    const uint16_t* shown = d->GetClothes(true);
    float k = 0.0f;
    // The feet case is tested first, so the pants case applies only when it fails. A larger k
    // moves the visor further up.
    if (shown[kSlotFeet] == kVisorLauncherFeet && shown[kSlotPants] != kVisorTallPants)
        k = 6.0f;
    else if (shown[kSlotPants] == kVisorHorsePants && !d->IsRidingFeetItem())
        k = 3.0f * d->m_scale.y;
    // Facing right at scale 1 with no body offset this gives (4, -27); the launcher feet make it
    // (4, -33).
    return {(d->m_facingLeft ? -4.0f : 4.0f) * d->m_scale.x, (d->GetBodyYOffset(true) - 27.0f - k) * d->m_scale.y};
}

void MatrixVisorRenderObject::OnPunch(AvatarRenderData* d, Tile*, CL_Vec2<float> target, CL_Rect<float>,
                                      uint32_t punchEffect, bool&)
{
    ParticleManager* particles = ItemParticles();
    // All three tests come before any change, so a punch with another effect leaves the arm and
    // the emitters alone.
    if (!d || punchEffect != kVisorPunchEffect || !particles)
        return;
    m_pAvatarRenderData = d;
    d->m_frontArmAngle = kVisorRaisedArm;
    const CL_Vec2<float> anchor = GetAnchorPosition(d);
    const CL_Vec2<float> visor = GetVisorPoint(d);
    State& state = *GetState(d);
    // The emitter is activated first because the variables below are written through the same
    // handle.
    particles->SetEmitterActive(state.m_visorEmitter, true, anchor, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_visorEmitter, [anchor, visor](ParticleEmitterVars& vars) {
        vars.m_pos = anchor;
        vars.m_offset = visor;
    });
    // The visor emitter keeps the anchor and the face offset apart, but the ray starts from their
    // sum and ends at the punch target.
    particles->SetEmitterActive(state.m_rayEmitter, true, anchor + visor, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_rayEmitter, [anchor, visor, target](ParticleEmitterVars& vars) {
        vars.m_pos = anchor + visor;
        vars.m_targetPos = target;
    });
}

// Returns true for the visor's effect even when there is no particle manager; a null avatar or
// another effect returns false with nothing changed.
bool MatrixVisorRenderObject::HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t)
{
    if (!d || punchEffect != static_cast<int32_t>(kVisorPunchEffect))
        return false;
    m_pAvatarRenderData = d;
    // Sets the same raised angle as OnPunch, so the arm stays up in later calls for this punch
    // effect.
    d->m_frontArmAngle = kVisorRaisedArm;
    if (ParticleManager* particles = ItemParticles()) {
        const CL_Vec2<float> anchor = GetAnchorPosition(d);
        const CL_Vec2<float> visor = GetVisorPoint(d);
        particles->ApplyEmitterVars(GetState(d)->m_visorEmitter, [anchor, visor](ParticleEmitterVars& vars) {
            vars.m_pos = anchor;
            vars.m_offset = visor;
        });
    }
    return true;
}

void MatrixVisorRenderObject::OnTileHit(Tile* tile, AvatarRenderData* d)
{
    // A null tile is left to VisorTileBurst, which ignores it.
    if (d && d->m_punchEffectId == kVisorPunchEffect)
        VisorTileBurst(EmitterOwnerFor(*d), tile, kVisorHitParticles);
}

void MatrixVisorRenderObject::OnTileBreak(Tile* tile, AvatarRenderData* d)
{
    // The tile is tested here as well, since its centre is read directly for the second burst.
    if (!tile || !d || d->m_punchEffectId != kVisorPunchEffect)
        return;
    VisorTileBurst(EmitterOwnerFor(*d), tile, kVisorBreakParticles);
    // A break shows two bursts at the tile's centre: the tile effect with the higher count, then
    // this separate effect.
    StartBurst(EmitterOwnerFor(*d), kVisorBreakEffect, tile->GetCenterPos(), 0.0f);
}
