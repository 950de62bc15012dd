/*
 * Draws a looping beam under a standing avatar and keeps two emitters attached to it.
 * UpdateEffects walks kOrdanneRows to switch and place the emitters, and OnUnequip walks the same
 * table to stop them, so a new emitter needs a handle in State and a row there. The handles live
 * in the avatar's state, reached through GetState.
 */
#include "itemrender/OrdanneAbductorRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include <cmath>

namespace {

constexpr int32_t kOrdanneItem = 11134;
constexpr uint32_t kOrdanneBeamPeriodMs = 200;
constexpr ItemCell kOrdanneBeamCells[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}};

using OrdanneState = OrdanneAbductorRenderObject::State;

// The move emitter goes off first, then the glow, when the abductor is taken off.
constexpr EmitterRow<OrdanneState> kOrdanneRows[] = {
    {[](OrdanneState& s) -> EmitterHandle& { return s.m_moveHandle; },
     [](const AvatarRenderData& d, const OrdanneState&) { return std::abs(d.m_velocity.x) > 0.1f; }},
    {[](OrdanneState& s) -> EmitterHandle& { return s.m_glowHandle; }},
};

}  // namespace

OrdanneAbductorRenderObject::OrdanneAbductorRenderObject() : GenericAvatarRenderObject(kSlotBack, kOrdanneItem)
{
    // The base Init runs first, so the sheet and period set after it are the ones that stay.
    GenericAvatarRenderObject::Init();
    m_pSurface = LoadItemSheet("game/particles8.hxtex");
    m_framePeriod = kOrdanneBeamPeriodMs;
}

std::shared_ptr<OrdanneAbductorRenderObject::State> OrdanneAbductorRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

// Deliberately empty: it keeps the base class from drawing this layer.
void OrdanneAbductorRenderObject::RenderBackBehind(float, float, int32_t, uint32_t, bool) {}

void OrdanneAbductorRenderObject::RenderFront(float, float, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isSeated || d->m_animState == kAnimSleep || !d->m_onGround)
        return;
    const ItemCell* cell = CycledCell(kOrdanneBeamCells, ItemClock::Now(), m_framePeriod);
    if (!cell)
        return;
    // The beam ignores the passed position and hangs on the avatar's own: at y 100 and scale 1 it
    // is drawn at 84.
    DrawItemCell(*this, m_pSurface, *cell, {d->m_pos.x, d->m_pos.y - 16.0f * d->m_scale.y},
                 {.size = d->m_scale,
                  .alignment = 1,
                  .color = ItemColor::OrWhite(tint),
                  .pivot = {0.0f, 1.0f},
                  .mirror = d->m_facingLeft != 0});
}

void OrdanneAbductorRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    const CL_Vec2<float> offset = GetRenderOffset(*d);
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    // Both sit at the avatar's draw offset, which only this object can ask for.
    for (const EmitterRow<State>& row : kOrdanneRows) {
        EmitterHandle& handle = row.handle(*state);
        // A row without a runs test stays on, as the glow does; the move row needs a speed above
        // 0.1 either way. The start position is left empty because the binding applied next
        // supplies it, on each call, so the emitters follow the avatar.
        particles->SetEmitterActive(handle, row.runs ? row.runs(*d, *state) : true, {}, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(handle, MakeAvatarEmitterBinding(*d, offset));
    }
}

void OrdanneAbductorRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitterRows(kOrdanneRows, *GetState(d));
}

void OrdanneAbductorRenderObject::OnEquipped(AvatarRenderData* d)
{
    // Stops whatever an earlier wearing left running; the next UpdateEffects switches the emitters
    // on again.
    if (d)
        OnUnequip(d);
}
