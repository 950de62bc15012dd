/*
 * Copies onto a render object only the record parts the setup switches on, and reports whether
 * there was a record to copy from.
 */
#include "itemrender/kit/ItemRecordSetup.h"

#include "avatar/GenericAvatarRenderObject.h"
#include "items/ItemInfo.h"

#include <algorithm>

bool InitFromItemData(GenericAvatarRenderObject& object, const ItemDataSetup& setup)
{
    const ItemInfo* record = object.m_pItemInfo;
    if (!record)
        return false;
    if (setup.frames) {
        object.m_frames.clear();
        object.SetFrames(record->frameList);
    }
    if (setup.secondFrames) {
        object.m_secondFrames.clear();
        object.SetSecondaryFrames(record->secondaryFrameList);
    }
    if (setup.flags)
        object.m_flags = record->renderFlags;
    if (setup.period) {
        // Negative intervals become 0 before the unsigned cast, which would turn -5 into
        // 4294967291; with periodWhenZero at 100, that -5 then gives 100.
        const uint32_t period = static_cast<uint32_t>(std::max(record->animInterval, 0));
        object.m_framePeriod = period != 0 ? period : setup.periodWhenZero;
    }
    return true;
}
