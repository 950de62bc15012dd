/*
 * Draws a pair of shoes that follow the legs, and a trail behind the avatar. UpdateEffects
 * switches the trail on or off through the particle manager and renews its variables, and
 * RenderBehind draws its particles. Both reach it through the handle in the avatar's state.
 */
#include "itemrender/RainbowShoesRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <cmath>

namespace {

constexpr int32_t kRainbowShoesItem = 11164;
constexpr uint16_t kRainbowShoesRaptorLegs = 6294;
constexpr HideTerms kRainbowShoesHideTest =
    kHideDisguised | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet | kHideDeviceShirt;
constexpr float kRainbowShoesTrailBehind = 12.0f;
constexpr int32_t kRainbowShoesShadowMode = 5;

}  // namespace

RainbowShoesRenderObject::RainbowShoesRenderObject() : GenericAvatarRenderObject(kSlotFeet, kRainbowShoesItem)
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<RainbowShoesRenderObject::State> RainbowShoesRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void RainbowShoesRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes, bool facingLeft,
                                          bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Raptor legs, an invisible avatar or a worn item with this flag leave the shoes undrawn.
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) != 0 || d->IsInvisible() ||
        d->GetClothes(true)[kSlotPants] == kRainbowShoesRaptorLegs)
        return;
    const ItemCell* cell = CurrentCell();
    if (!cell)
        return;
    const CL_Vec2<float> o = d->SumRenderObjectOffsets();
    // Takes the summed offsets of the worn items back out, so the shoes stay down when an item
    // lifts the body: at scale 1 an offset of -4 turns y 100 into 104.
    const CL_Vec2<float> b{x - d->m_scale.x * o.x, y - d->m_scale.y * o.y};
    const CL_Vec2<float> s = m_scale;
    const CellDraw how{.size = s, .alignment = 2, .color = clothes, .mirror = facingLeft};
    // The back shoe goes first so the front one covers it. Rows come in pairs: frame row 3 uses
    // sheet row 7 for the back shoe and 6 for the front.
    DrawItemCell(*this, m_pSurface, {cell->x, 2 * cell->y + 1}, {b.x, b.y + s.x * d->m_backLegOffset}, how);
    DrawItemCell(*this, m_pSurface, {cell->x, 2 * cell->y}, {b.x, b.y + s.x * d->m_frontLegOffset}, how);
}

void RainbowShoesRenderObject::RenderBehind(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    // A missing renderer does not stop the trail from being drawn; only an active mode 5 does.
    if (!d || !particles || d->m_drawnAsPet ||
        (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kRainbowShoesShadowMode)))
        return;
    const State& state = *GetState(d);
    DrawTrackedParticles(state.m_trailEmitter);
}

void RainbowShoesRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Without a renderer nothing changes, not even the stored avatar pointer.
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    // Switches the trail off on the way out, since the code that would do so by speed is not
    // reached.
    if (IsItemHidden(*d, kRainbowShoesHideTest)) {
        OnUnequip(d);
        return;
    }
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    State& state = *GetState(d);
    // Any sideways speed counts, with no threshold, but only on the ground.
    particles->SetEmitterActiveByPredicate(
        state.m_trailEmitter, [d] { return std::fabs(d->m_velocity.x) > 0.0f && d->m_onGround; }, {});
    // Places the trail 12 pixels behind the avatar, at +12 when facing left and -12 when facing
    // right. Renewed on each update so it follows movement and turns.
    particles->ApplyEmitterVars(state.m_trailEmitter,
                                MakeAvatarEmitterBinding(*d, {d->m_facingLeft ? kRainbowShoesTrailBehind
                                                                              : -kRainbowShoesTrailBehind,
                                                              0.0f}));
}

void RainbowShoesRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    // GetState creates the state if there is none, so this also works for an avatar whose trail
    // never ran.
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_trailEmitter, false, {});
}

void RainbowShoesRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}
