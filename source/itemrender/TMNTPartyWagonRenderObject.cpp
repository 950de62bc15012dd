/*
 * Runs the wagon's exhaust and supplies the point its punches start from. The exhaust is described
 * by a table row holding its handle, its condition and its offset; RunEmitterRows and
 * StopEmitterRows work on that same table, with the handle kept in a state record per avatar.
 */
#include "itemrender/TMNTPartyWagonRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/PetCompanion.h"

#include <cmath>

namespace {

using WagonState = TMNTPartyWagonRenderObject::State;

constexpr float kWagonExhaustX = 29.0f;
constexpr float kWagonExhaustY = -4.0f;
constexpr float kWagonMuzzleX = 29.0f;
constexpr float kWagonMuzzleY = -22.0f;

// The exhaust runs while the wagon drives sideways, 29 pixels behind the avatar's centre, 4 up.
constexpr EmitterRow<WagonState> kWagonEmitterRows[] = {
    {[](WagonState& s) -> EmitterHandle& { return s.m_exhaustHandle; },
     [](const AvatarRenderData& d, const WagonState&) { return std::fabs(d.m_velocity.x) > 0.1f; },
     [](const AvatarRenderData& d, const WagonState&) {
         // Facing left puts the exhaust at +29, facing right at -29, so it stays on the rear side.
         return CL_Vec2<float>{d.m_facingLeft ? kWagonExhaustX : -kWagonExhaustX, kWagonExhaustY};
     }},
};

}  // namespace

TMNTPartyWagonRenderObject::TMNTPartyWagonRenderObject() : GenericAvatarRenderObject(kSlotFeet, 10990) { Init(); }

std::shared_ptr<TMNTPartyWagonRenderObject::State> TMNTPartyWagonRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void TMNTPartyWagonRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                               bool tick50)
{
    // The base class runs first and is given the avatar even when it is null; the check comes
    // after.
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    // Stops the exhaust on every update spent disguised or in plain form, since the rows test only
    // the speed.
    if (d->m_disguiseActive || IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    RunEmitterRows(kWagonEmitterRows, *d, *GetState(d), EmitterOwnerFor(*d));
}

void TMNTPartyWagonRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // GetState creates the record if there is none yet, so this also works before the first
    // update.
    if (d)
        StopEmitterRows(kWagonEmitterRows, *GetState(d));
}

void TMNTPartyWagonRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}

// The wagon draws no layer itself: the renderer's feet drawing shows its body.
bool TMNTPartyWagonRenderObject::ReplacesDefaultLayer(int32_t)
{
    return false;
}

// The muzzle is 29 ahead and 22 up. The render offset is added before scaling and is not mirrored,
// and the position comes last. At 100, 200 with scale 1 and no offset, facing left gives 71, 178;
// facing right at scale 2 gives 158, 156.
CL_Vec2<float> TMNTPartyWagonRenderObject::GetPunchOrigin(AvatarRenderData* d)
{
    if (!d)
        return {};
    const float s = d->m_facingLeft ? -1.0f : 1.0f;
    return {(kWagonMuzzleX * s + d->m_renderOffset.x) * d->m_scale.x + d->m_pos.x,
            (d->m_renderOffset.y + kWagonMuzzleY) * d->m_scale.y + d->m_pos.y};
}
