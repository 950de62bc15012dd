/*
 * Draws a cape behind the avatar with a cell picked from its velocity, then a fixed front cell in
 * the later pass. Init loads the cell lists from the item record and derives the front cell from
 * them, and both render methods share the base class's DrawFrame.
 */
#include "itemrender/EggChampionCapeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/SurfaceAnim.h"

namespace {

constexpr ItemCell kEggIdleFrames[] = {{1, 0}, {1, 1}};
constexpr ItemCell kEggRisingCell{2, 1};
constexpr uint32_t kEggPeriodMs = 200;

}  // namespace

EggChampionCapeRenderObject::EggChampionCapeRenderObject(int32_t itemId)
{
    m_itemId = itemId;
    m_clothingSlot = kSlotBack;
    m_pItemInfo = FindAvatarItem(itemId);
    EggChampionCapeRenderObject::Init();
}

void EggChampionCapeRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true})) {
        // The period is fixed here because the call above does not ask the record for one.
        m_framePeriod = kEggPeriodMs;
        if (m_pSurface && m_pSurface->GetFrameWidth() != 64)
            m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
        // A first cell of {3, 1} gives a front cell of {3, 2}; with an empty list m_frontCell
        // keeps its earlier value.
        if (!m_frames.empty())
            m_frontCell = {m_frames.front().x, m_frames.front().y + 1};
    }
    GenericAvatarRenderObject::Init();
}

void EggChampionCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    const ItemCell* cell = nullptr;
    // Walking is tested first, so vertical speed counts only when the avatar is off the ground or
    // has no sideways speed. Positive y is downward: falling uses the second list, rising a single
    // still cell, and zero vertical speed the idle pair.
    if (d->m_onGround && d->m_velocity.x != 0.0f)
        cell = CycledCell(m_frames, now, m_framePeriod);
    else if (d->m_velocity.y > 0.0f)
        cell = CycledCell(m_secondFrames, now, m_framePeriod);
    else if (d->m_velocity.y < 0.0f)
        cell = &kEggRisingCell;
    else
        cell = CycledCell(kEggIdleFrames, now, m_framePeriod);
    if (cell)
        DrawFrame(x, y, item, clothes, facingLeft, *cell);
}

void EggChampionCapeRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawFrame(x, y, item, clothes, facingLeft, m_frontCell);
}
