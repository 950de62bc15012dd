/*
 * Extends the frame list that the base Init leaves behind, once at construction; animation and
 * drawing stay with the base class.
 */
#include "itemrender/JadeCrescentAxeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/ItemDraw.h"
#include "items/ItemInfo.h"

#include "engine/util/MathUtils.h"

#include <algorithm>

JadeCrescentAxeRenderObject::JadeCrescentAxeRenderObject() : GenericAvatarRenderObject(kSlotHand, 7044)
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    m_flags = m_pItemInfo->renderFlags;
    // A negative interval becomes 0 before the cast, which would otherwise turn it into a huge
    // period.
    m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    // For textureX 4 the list gains columns 4 and 5 of the same row.
    m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
    m_frames.push_back({m_pItemInfo->textureX + 1, m_pItemInfo->textureY});
}
