/*
 * Draws the companion pet at its own position from a separate pet sheet, and a second copy that
 * follows it when a certain hat is worn with a certain pet. Update is empty, so RenderPet works
 * out the cell from the clock at the moment of drawing.
 */
#include "itemrender/EmergonRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/SurfaceAnim.h"

namespace {

constexpr uint32_t kEmergonPeriodMs = 200;
constexpr uint16_t kEmergonTwinHat = 7390;
constexpr uint16_t kEmergonPet = 7754;

}  // namespace

EmergonRenderObject::EmergonRenderObject(int32_t clothingSlot, int32_t itemId)
    : GenericAvatarRenderObject(clothingSlot, itemId)
{
    EmergonRenderObject::Init();
}

void EmergonRenderObject::Init()
{
    m_frames = {m_pItemInfo ? ItemCell{m_pItemInfo->textureX, m_pItemInfo->textureY} : ItemCell{0, 0}};
    // One cell in the list means the punch pose holds still however long the punch lasts.
    m_punchCells = {{3, 0}};
    m_idleCells = {{0, 0}, {1, 0}, {2, 0}};
    if (!m_pSurface)
        m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_petSurface = LoadItemSheet("game/pets/p_emdr.hxtex");
}

void EmergonRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petSurface)
        return;
    const bool punching = d->m_animState == kAnimPunch;
    // During a punch the pet turns the way the avatar faces; otherwise it keeps its own direction.
    const bool mirror = punching ? d->m_facingLeft != 0 : pet->m_facingLeft != 0;
    // Three idle cells at 200 ms each make a loop of 600 ms.
    const ItemCell* cell = CycledCell(punching ? m_punchCells : m_idleCells, ItemClock::Now(), kEmergonPeriodMs);
    if (!cell)
        return;
    DrawCompanionCell(*this, m_petSurface, *cell, pet->m_pos, {}, mirror);
    if (d->GetClothes(false)[kSlotHat] != kEmergonTwinHat || pet->m_itemId != kEmergonPet)
        return;
    // The smoothed point is written back to the avatar's record, so drawing changes state here:
    // the follower's position is updated only when the second copy is drawn.
    d->m_followerPos = d->SmoothFollowPoint(d->OffsetAlongFacing(pet->m_pos));
    DrawCompanionCell(*this, m_petSurface, *cell, d->m_followerPos, {}, mirror);
}
