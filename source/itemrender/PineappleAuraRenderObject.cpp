/*
 * Keeps two particle emitters attached to the avatar and draws their particles in the back layer.
 * UpdateEffects runs the emitter table against handles in a State reached through the avatar's
 * data, and RenderBackBehind draws from those same handles. Equipping, unequipping and disguise
 * all stop the emitters through OnUnequip.
 */
#include "itemrender/PineappleAuraRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/KeyframeTrack.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

namespace {

using PineappleAuraState = PineappleAuraRenderObject::State;

// Neither row carries a condition of its own; the disguise check in UpdateEffects comes before
// both. The offsets grow with the avatar's height scale: 22 and 8 at scale 1, 11 and 4 at scale
// 0.5.
constexpr EmitterRow<PineappleAuraState> kPineappleAuraRows[] = {
    {[](PineappleAuraState& s) -> EmitterHandle& { return s.handleA; }, nullptr,
     [](const AvatarRenderData& d, const PineappleAuraState&) {
         return HandAnchorSeatOffset(d, false) - CL_Vec2<float>{0.0f, 22.0f * d.m_scale.y};
     }},
    {[](PineappleAuraState& s) -> EmitterHandle& { return s.handleB; }, nullptr,
     [](const AvatarRenderData& d, const PineappleAuraState&) {
         return HandAnchorSeatOffset(d, false) - CL_Vec2<float>{0.0f, 8.0f * d.m_scale.y};
     }},
};

}  // namespace

PineappleAuraRenderObject::PineappleAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, 10892)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<PineappleAuraRenderObject::State> PineappleAuraRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PineappleAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                              bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    // Returning here matters: running the rows after the stop would bring them back in the same
    // update.
    if (d->m_isDisguised) {
        OnUnequip(d);
        return;
    }
    if (const std::shared_ptr<State> state = GetState(d))
        RunEmitterRows(kPineappleAuraRows, *d, *state, EmitterOwnerFor(*d));
}

void PineappleAuraRenderObject::RenderBackBehind(float, float, int32_t, uint32_t, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    // These checks hold back the drawing alone. The emitters go on being updated by UpdateEffects,
    // so the aura need not restart when drawing resumes.
    if (!d || !particles || !m_pAvatarRenderer || m_pAvatarRenderer->IsAnyRenderModeActive() || d->m_drawnAsPet ||
        !d->m_pNetAvatar)
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    // The second handle is drawn later, so its particles land over those of the first.
    DrawTrackedParticles(state->handleA);
    DrawTrackedParticles(state->handleB);
}

void PineappleAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (const std::shared_ptr<State> state = GetState(d))
        StopEmitterRows(kPineappleAuraRows, *state);
}

// Stops what the handles still track, leaving the next UpdateEffects to start the rows.
void PineappleAuraRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
