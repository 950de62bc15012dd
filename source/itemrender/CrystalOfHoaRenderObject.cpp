/*
 * Each effect update compares the map place of the tile under the avatar with the one kept in that
 * avatar's state, so the effect is placed once per change of tile and not once per frame. One
 * handle per avatar serves every step. Hiding the hat and taking it off switch that handle off
 * through the same method.
 */
#include "itemrender/CrystalOfHoaRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

// A drift of 0.05 counts as standing, and tiles passed in the air do not count as walked on.
bool IsHoaWalking(const AvatarRenderData& d) { return std::abs(d.m_velocity.x) > 0.1f && d.m_onGround; }

}  // namespace

CrystalOfHoaRenderObject::CrystalOfHoaRenderObject() : GenericAvatarRenderObject(kSlotHat, 11244)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<CrystalOfHoaRenderObject::State> CrystalOfHoaRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void CrystalOfHoaRenderObject::Update()
{
    if (m_pAvatarRenderData && !IsPlainForm(*m_pAvatarRenderData))
        GenericAvatarRenderObject::Update();
}

void CrystalOfHoaRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kHideDisguised | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet)) {
        OnUnequip(d);
        return;
    }
    const Tile* below = d->GetTileBelowCenter();
    // Leaving here keeps m_lastTile, so a jump that lands on the same tile does not place the
    // effect again.
    if (!below || !IsHoaWalking(*d) || below->m_collidable == 0)
        return;
    const std::shared_ptr<State> state = GetState(d);
    const CL_Vec2<int32_t> place{below->m_x, below->m_y};
    if (!state || place == state->m_lastTile)
        return;
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    // Stored only once the particle manager is at hand; stored earlier, a tile met without one
    // would count as done and get no effect.
    state->m_lastTile = place;
    particles->SetEmitterActive(state->m_stepHandle, true, {}, EmitterOwnerFor(*d));
    // A tile from left 64 to right 96 gives x = 64 + 32 * 0.5 = 80.
    const CL_Vec2<float> top{below->m_rect.left + (below->m_rect.right - below->m_rect.left) * 0.5f, below->m_rect.top};
    particles->ApplyEmitterVars(state->m_stepHandle, [top](ParticleEmitterVars& vars) { vars.m_pos = top; });
}

void CrystalOfHoaRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_stepHandle, false, {});
}
