/*
 * Draws one animated hair style from its own item texture. Init loads the sheet and the list of
 * cells, and RenderHair draws the cell that m_frame points at. Nothing here moves m_frame, so
 * stepping through m_frames is left to the base class.
 */
#include "itemrender/WinterSweptHairRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>

namespace {

constexpr int32_t kWinterHairItem = 10440;
constexpr ItemCell kWinterHairFrames[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {0, 5}};

}  // namespace

WinterSweptHairRenderObject::WinterSweptHairRenderObject()
{
    m_itemId = kWinterHairItem;
    m_clothingSlot = kSlotHair;
    WinterSweptHairRenderObject::Init();
}

void WinterSweptHairRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pItemInfo = FindAvatarItem(kWinterHairItem);
    if (!m_pItemInfo || m_pItemInfo->textureFile.empty())
        return;
    m_pHairSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
    m_frames.assign(std::begin(kWinterHairFrames), std::end(kWinterHairFrames));
    // A negative interval is raised to 0 before the cast, since -1 would otherwise become a period
    // of 4294967295.
    m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    m_flags = 1;
}

void WinterSweptHairRenderObject::RenderHair(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const ItemCell* frame = m_frame >= 0 ? CellAt(m_frames, static_cast<size_t>(m_frame)) : nullptr;
    if (!frame)
        return;
    // Read as a signed number, 0 and every value with the top bit set fall back to white:
    // 0x80000000 is replaced, 0x7FFFFFFF is kept.
    const uint32_t color = static_cast<int32_t>(clothes) <= 0 ? ItemColor::kWhite : clothes;
    DrawItemCell(*this, m_pHairSurface, *frame, {x, y},
                 {.size = m_scale, .color = color, .mirror = d->m_facingLeft != 0});
}
