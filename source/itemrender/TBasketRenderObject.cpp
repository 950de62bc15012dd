/*
 * Draws the basket in a part behind the body and a part in front, adding a short flash over the
 * back part after a punch. The constructor only finds the item record; Init loads the sheet and
 * frames from it, so Init has to run before anything is drawn.
 */
#include "itemrender/TBasketRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>

namespace {

constexpr int32_t kTBasketItem = 8908;
constexpr uint32_t kTBasketPeriodWhenZero = 200;
// The flash: a sine over 1 s from the punch, visible for its first half.
constexpr uint32_t kTBasketFlashMs = 1000;

}  // namespace

TBasketRenderObject::TBasketRenderObject()
{
    m_itemId = kTBasketItem;
    m_clothingSlot = kSlotBack;
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void TBasketRenderObject::Init()
{
    m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    InitFromItemData(*this, {.frames = true,
                             .secondFrames = true,
                             .flags = true,
                             .period = true,
                             .periodWhenZero = kTBasketPeriodWhenZero});
}

void TBasketRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    GenericAvatarRenderObject::RenderBackBehind(x, y, item, clothes, facingLeft);
    const AvatarRenderData* d = m_pAvatarRenderData;
    // Null when there is no second layer to flash.
    const CL_Vec2<int32_t>* second = CurrentSecondCell();
    if (!d || !second)
        return;
    // The punch is stamped on the active tick, so the flash runs on it too.
    const uint32_t since = ItemClock::Now() - d->m_lastPunchTime;
    if (since >= kTBasketFlashMs)
        return;
    // The clamp turns the sine's negative half into 0, so the flash has faded by 500 ms. It scales
    // the item's own alpha: 200 at a height of 0.5 gives 100.
    const float h = std::clamp(ItemClock::Pulse(kTBasketFlashMs, since), 0.0f, 1.0f);
    const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(clothes & 0xFF) * h);
    DrawFrame(x, y, item, ItemColor::WithAlpha(clothes, alpha), facingLeft, *second);
}

void TBasketRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    // The front part sits one cell to the right of the current back cell on the sheet, so both
    // parts animate together.
    if (const CL_Vec2<int32_t>* cell = CurrentCell())
        DrawBodyLayerItem(x, y, item, clothes, facingLeft, {cell->x + 1, cell->y});
}
