/*
 * Draws one cell of the item's frame list at each shirt draw. The cycle's start tick lives in the
 * avatar's record and is moved by the draw itself, so Init only has to supply the frames and the
 * period.
 */
#include "itemrender/AnimatedShitRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSounds.h"
#include "items/ItemInfo.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

AnimatedShitRenderObject::AnimatedShitRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotShirt, itemId)
{
    Init();
}

void AnimatedShitRenderObject::Init()
{
    // Cleared first so that cells from an earlier Init don't survive when there is no item record.
    m_frames.clear();
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo)
        SetFrames(m_pItemInfo->frameList);
    m_cyclePeriodMS = 200;
}

void AnimatedShitRenderObject::RenderShirt(float x, float y, int32_t item, uint32_t, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || m_frames.empty())
        return;
    const uint32_t now = ItemClock::Now();
    const uint32_t period = static_cast<uint32_t>(std::max(m_cyclePeriodMS, 0));
    const bool cycling = item == m_itemId && (d->m_animState == kAnimWalk || d->m_animState == kAnimAir);
    size_t index = 0;
    // Idle draws keep the start tick one period behind the clock, so the first cycling draw
    // already sees 200 ms elapsed instead of 0.
    if (cycling)
        index = CycleIndex(now - d->m_animatedShitTick, period, m_frames.size());
    else
        d->m_animatedShitTick = now - period;
    DrawItemCell(*this, m_pSurface, m_frames[index], {x, y}, {.size = m_scale, .color = clothes, .mirror = facingLeft});
}
