/*
 * Runs up to three particle emitters around the avatar, two while it walks and one as an aura, and
 * draws nothing itself. A table gives each emitter its handle, condition, offset and set-up, and
 * UpdateEffects passes that table to the shared row runner with the avatar's state. The handles
 * live in that state, so OnUnequip can find and stop them through the same table.
 */
#include "itemrender/PureBeingRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include <cmath>

namespace {

constexpr int32_t kPureBeingItem = 10914;
constexpr uint16_t kPureBeingBenchItem = 1604;

// Items worn in a slot that keep the pure being's aura off (they show an aura of their own).
struct PureBeingAuraBlocker {
    int32_t slot;
    uint16_t item;
};
constexpr PureBeingAuraBlocker kPureBeingAuraBlockers[] = {
    {kSlotShirt, 10810}, {kSlotBack, 10892}, {kSlotBack, 10644}, {kSlotBack, 9712}, {kSlotBack, 5020},
};

using PureBeingState = PureBeingRenderObject::State;

uint8_t PureBeingMode(const AvatarRenderData& d)
{
    // Without a net avatar there are no server values, and mode 0 is used.
    return d.m_pNetAvatar ? d.m_pNetAvatar->m_serverValues.pureBeingMode : 0;
}

// Where the emitters sit: `base` scaled, moved onto the hand anchor while the avatar sits.
CL_Vec2<float> PureBeingOffset(const AvatarRenderData& d, CL_Vec2<float> base)
{
    CL_Vec2<float> seat{};
    if (d.m_isSeated) {
        seat = d.m_handAnchor - d.m_pos;
        // On this bench x is measured from the centre of the tile instead, and the emitters sit 8
        // higher.
        if (d.m_anchorTileItem == kPureBeingBenchItem) {
            if (const Tile* tile = d.GetTileAtCenter())
                seat.x = tile->GetCenterPos().x - d.m_handAnchor.x;
            seat.y -= 8.0f;
        }
    }
    // Only the base is scaled, since the seat part is already a distance in the world. At scale 2
    // a standing avatar turns {2, -16} into {4, -32}.
    return CL_Vec2<float>{d.m_scale.x * base.x, d.m_scale.y * base.y} + seat;
}

bool PureBeingWalks(const AvatarRenderData& d, const PureBeingState&)
{
    // Speed in either direction counts, but a jump or a fall stops the walking emitters.
    return std::abs(d.m_velocity.x) > 0.0f && d.m_onGround;
}

bool PureBeingAuraAllowed(const AvatarRenderData& d, const PureBeingState&)
{
    const uint16_t* clothes = d.GetClothes(true);
    // One match is enough to keep the aura off, and each item counts only in its own slot.
    for (const PureBeingAuraBlocker& blocker : kPureBeingAuraBlockers) {
        if (clothes[blocker.slot] == blocker.item)
            return false;
    }
    return true;
}

void PureBeingModeSetUp(ParticleEmitterVars& vars, const AvatarRenderData& d, const PureBeingState&)
{
    vars.m_cell.x = PureBeingMode(d);
}

void PureBeingAuraSetUp(ParticleEmitterVars& vars, const AvatarRenderData& d, const PureBeingState&)
{
    // A punch switches to the second row of cells, makes the aura 1.3 times as large and shortens
    // the interval from 0.5 to 0.3. The mode picks the column in both cases.
    const bool punching = d.m_animState == kAnimPunch;
    vars.m_cell = {PureBeingMode(d), punching ? 1 : 0};
    if (punching)
        vars.m_scale = vars.m_scale * 1.3f;
    vars.m_interval = punching ? 0.3f : 0.5f;
}

// The walking rows differ only in their handle, which lets two emitters run at once. Starting and
// stopping both go through this table, so a new row is covered by OnUnequip as well, but it needs
// a handle of its own in the state.
constexpr EmitterRow<PureBeingState> kPureBeingRows[] = {
    {[](PureBeingState& s) -> EmitterHandle& { return s.m_walkHandle; }, PureBeingWalks,
     [](const AvatarRenderData& d, const PureBeingState&) { return PureBeingOffset(d, {2.0f, -16.0f}); },
     PureBeingModeSetUp},
    {[](PureBeingState& s) -> EmitterHandle& { return s.m_walkHandle2; }, PureBeingWalks,
     [](const AvatarRenderData& d, const PureBeingState&) { return PureBeingOffset(d, {2.0f, -16.0f}); },
     PureBeingModeSetUp},
    {[](PureBeingState& s) -> EmitterHandle& { return s.m_auraHandle; }, PureBeingAuraAllowed,
     [](const AvatarRenderData& d, const PureBeingState&) { return PureBeingOffset(d, {0.0f, -16.0f}); },
     PureBeingAuraSetUp},
};

}  // namespace

PureBeingRenderObject::PureBeingRenderObject() : GenericAvatarRenderObject(kSlotPants, kPureBeingItem)
{
    GenericAvatarRenderObject::Init();
    InitFromItemData(*this, {.frames = false, .flags = true});
}

std::shared_ptr<PureBeingRenderObject::State> PureBeingRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PureBeingRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    // A disguise stops the emitters on each call. Once it ends, the rows run again from the next
    // call without a new equip.
    if (d->m_isDisguised) {
        OnUnequip(d);
        return;
    }
    RunEmitterRows(kPureBeingRows, *d, *GetState(d), EmitterOwnerFor(*d));
}

void PureBeingRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitterRows(kPureBeingRows, *GetState(d));
}

void PureBeingRenderObject::OnEquipped(AvatarRenderData* d)
{
    // Clears emitters left from an earlier wearing, so that UpdateEffects starts from stopped
    // rows.
    if (d)
        OnUnequip(d);
}
