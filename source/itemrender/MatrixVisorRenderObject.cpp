#include "itemrender/MatrixVisorRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"

namespace {

// ---- The visor ----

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
    EmitterHandle burst{-1, kVisorTileBurst};
    const CL_Vec2<float> centre = tile->GetCenterPos();
    particles->SetEmitterActive(burst, true, centre, owner);
    particles->ApplyEmitterVars(burst, [centre, count](ParticleEmitterVars& vars) {
        vars.m_pos = centre;
        vars.m_particlesPerBurst = count;
    });
}

// ---- The aura ----

constexpr int32_t kAuraItem = 10332;
constexpr int32_t kAuraGlowEffect = 552;
constexpr int32_t kAuraRingEffect = 553;
constexpr ItemCell kAuraCell{7, 0};
constexpr uint32_t kAuraColor = 0xFFFFFFE1;
constexpr HideTerms kAuraHidden = kHidePlainForm | kHideDying;
// An aura without a networked avatar (a preview) now and then shows a short glow instead.
constexpr int32_t kAuraPreviewGlowChance = 24;
constexpr float kAuraPreviewGlowSeconds = 5.0f;

}  // namespace

// ---- The visor ----

MatrixVisorRenderObject::MatrixVisorRenderObject() : GenericAvatarRenderObject(kSlotFace, kVisorItem) { Init(); }

std::shared_ptr<MatrixVisorRenderObject::State> MatrixVisorRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

CL_Vec2<float> MatrixVisorRenderObject::GetVisorPoint(AvatarRenderData* d)
{
    if (!d)
        return {};
    const uint16_t* shown = d->GetClothes(true);
    float k = 0.0f;
    if (shown[kSlotFeet] == kVisorLauncherFeet && shown[kSlotPants] != kVisorTallPants)
        k = 6.0f;
    else if (shown[kSlotPants] == kVisorHorsePants && !d->IsRidingFeetItem())
        k = 3.0f * d->m_scale.y;
    return {(d->m_facingLeft ? -4.0f : 4.0f) * d->m_scale.x, (d->GetBodyYOffset(true) - 27.0f - k) * d->m_scale.y};
}

void MatrixVisorRenderObject::OnPunch(AvatarRenderData* d, Tile*, CL_Vec2<float> target, CL_Rect<float>,
                                      uint32_t punchEffect, bool&)
{
    ParticleManager* particles = ItemParticles();
    if (!d || punchEffect != kVisorPunchEffect || !particles)
        return;
    m_pAvatarRenderData = d;
    d->m_frontArmAngle = kVisorRaisedArm;
    const CL_Vec2<float> anchor = GetAnchorPosition(d);
    const CL_Vec2<float> visor = GetVisorPoint(d);
    State& state = *GetState(d);
    particles->SetEmitterActive(state.m_visorEmitter, true, anchor, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_visorEmitter, [anchor, visor](ParticleEmitterVars& vars) {
        vars.m_pos = anchor;
        vars.m_offset = visor;
    });
    particles->SetEmitterActive(state.m_rayEmitter, true, anchor + visor, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_rayEmitter, [anchor, visor, target](ParticleEmitterVars& vars) {
        vars.m_pos = anchor + visor;
        vars.m_targetPos = target;
    });
}

bool MatrixVisorRenderObject::HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t)
{
    if (!d || punchEffect != static_cast<int32_t>(kVisorPunchEffect))
        return false;
    m_pAvatarRenderData = d;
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
    if (d && d->m_punchEffectId == kVisorPunchEffect)
        VisorTileBurst(EmitterOwnerFor(*d), tile, kVisorHitParticles);
}

void MatrixVisorRenderObject::OnTileBreak(Tile* tile, AvatarRenderData* d)
{
    if (!tile || !d || d->m_punchEffectId != kVisorPunchEffect)
        return;
    VisorTileBurst(EmitterOwnerFor(*d), tile, kVisorBreakParticles);
    StartBurst(EmitterOwnerFor(*d), kVisorBreakEffect, tile->GetCenterPos(), 0.0f);
}

// ---- The aura ----

MatrixAuraRenderObject::MatrixAuraRenderObject()
{
    m_itemId = kAuraItem;
    m_clothingSlot = kSlotBack;
    const ItemInfoManager* items = GetItemInfoManager();
    m_pItemInfo = items ? items->GetItem(kAuraItem) : nullptr;
    m_auraSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
}

void MatrixAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsItemHidden(*d, kAuraHidden)) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    ParticleEmitter& glow = GetParticles();
    ParticleEmitter* ring = TrackedEmitter(d->m_matrixAuraId);
    if (!glow.m_bActive) {
        glow.Setup(kAuraGlowEffect, p, 0.0f, false);
        if (ring)
            ring->Setup(kAuraRingEffect, p, 0.0f, false);
        else
            ring = KeepTrackedEmitter(d->m_matrixAuraId, kAuraRingEffect, EmitterOwnerFor(*d), p, 0.0f);
    }
    if (ring) {
        ring->m_vars.m_pos = p;
        ring->m_vars.m_ownerNetID = d->m_ownerNetId;
    }
    glow.m_vars.m_pos = p;
    glow.m_vars.m_ownerNetID = d->m_ownerNetId;
}

void MatrixAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_matrixAuraId);
}

void MatrixAuraRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsItemHidden(*d, kAuraHidden))
        return;
    if (d->m_isSeated) {
        const CL_Vec2<float> seat = d->GetSeatPosition();
        x = seat.x - 8.0f;
        y = seat.y - 24.0f;
    } else if (d->IsSleepingOnListedItem()) {
        const CL_Vec2<float> seat = d->GetSeatPosition();
        x = seat.x - (12.0f - (d->m_facingLeft ? 10.0f : 0.0f));
        y = seat.y - 24.0f;
    }
    if (tint != 0 && (tint & 0xFF) < 225)
        return;
    if (m_auraSurface) {
        m_auraSurface->SetSmoothing(true);
        DrawItemCell(*this, m_auraSurface, kAuraCell, {x, y + 6.0f},
                     {.size = d->m_scale, .alignment = 1, .color = kAuraColor});
        m_auraSurface->SetSmoothing(false);
    }
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    if (d->m_pNetAvatar) {
        DrawTrackedParticles(d->m_matrixAuraId, kAuraRingEffect);
        return;
    }
    if (RandomInt(kAuraPreviewGlowChance) != 0)
        return;
    if (ParticleEmitter* glow = StartBurst(EmitterOwnerFor(*d), kAuraGlowEffect, d->m_pos + d->m_renderOffset, 0.0f)) {
        glow->m_vars.m_lifetime = kAuraPreviewGlowSeconds;
        glow->m_vars.m_burstsLeft = 1;
        glow->m_vars.m_bRandomInterval = false;
    }
}
