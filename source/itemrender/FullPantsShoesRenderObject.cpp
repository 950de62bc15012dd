/*
 * Draws a pair of shoes as two cells, one directly below the other in the sheet, and raises dust
 * while the avatar walks. Update sets how many frames the walk has, RenderFeet picks a stomp,
 * walking or standing cell, and UpdateEffects supplies the record that all of them read.
 */
#include "itemrender/FullPantsShoesRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleWorld.h"

#include "engine/core/Alignment.h"
#include "engine/util/RandomUtils.h"

#include <iterator>

namespace {

// The standing cell of each pair of shoes: 9034's own, and every other id's.
constexpr int32_t kPantsShoesOwnStandId = 9034;
constexpr ItemCell kPantsShoesOwnStand{3, 4};
constexpr ItemCell kPantsShoesStand{6, 2};
constexpr int32_t kPantsShoesDust = 221;

bool PantsShoesMoving(const AvatarRenderData& d) { return d.m_onGround && d.m_velocity.x != 0.0f; }

// A listed cell names a pair of rows: the upper foot in row 2r, the lower in 2r + 1.
ItemCell PantsShoesPairRow(ItemCell listed) { return {listed.x, 2 * listed.y}; }

}  // namespace

FullPantsShoesRenderObject::FullPantsShoesRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
}

void FullPantsShoesRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void FullPantsShoesRenderObject::Update()
{
    const bool moving = m_pAvatarRenderData && PantsShoesMoving(*m_pAvatarRenderData);
    // Off the ground, standing still or without a record, a single frame remains, and it is set
    // before the base update runs.
    m_frameCount = moving ? static_cast<uint32_t>(m_frames.size()) : 1;
    GenericAvatarRenderObject::Update();
}

void FullPantsShoesRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                            bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface)
        return;
    clothes = ItemColor::Override(*d, clothes);
    // Standing cells are already sheet positions and skip the row doubling: {3, 4} draws rows 4
    // and 5, {6, 2} draws rows 2 and 3.
    ItemCell cell = m_itemId == kPantsShoesOwnStandId ? kPantsShoesOwnStand : kPantsShoesStand;
    // A running stomp wins over walking. If the chosen list has no current cell, the standing cell
    // stays.
    if (ItemClock::Now() < d->m_stompUntilTick) {
        if (const ItemCell* stuck = CurrentSecondCell())
            cell = PantsShoesPairRow(*stuck);
    } else if (PantsShoesMoving(*d)) {
        if (const ItemCell* walking = CurrentCell())
            cell = PantsShoesPairRow(*walking);
    }
    const CellDraw how{.size = m_scale, .alignment = kAlignBottomCenter, .color = clothes, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, cell, {x, y}, how);
    // The second foot is one row down: a listed {1, 1} becomes {1, 2} above and {1, 3} here.
    DrawItemCell(*this, m_pSurface, {cell.x, cell.y + 1}, {x, y}, how);
}

void FullPantsShoesRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || IsItemHidden(*d, kHideDying | kHidePlainForm) || !PantsShoesMoving(*d) || !ItemParticles())
        return;
    // Lets through about half of the calls, which thins the dust and makes it uneven.
    if (RandomInt(2) != 0)
        return;
    // The burst's scale field carries the avatar's velocity here, not a size.
    if (ParticleEmitter* dust = StartBurst(EmitterOwnerFor(*d), kPantsShoesDust, d->m_pos + d->m_renderOffset, 0.0f))
        dust->m_vars.m_scale = d->m_velocity;
}

bool FullPantsShoesRenderObject::ReplacesDefaultLayer(int32_t slot) { return slot == kSlotFeet; }
