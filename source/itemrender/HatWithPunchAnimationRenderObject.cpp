/*
 * Draws a hat that cycles through its normal frames and changes to a second set while the avatar
 * punches with one particular effect. Update loads the sheet if needed, decides which set applies
 * and computes m_frame from the clock. RenderHat only reads those results, so Update has to run
 * first.
 */
#include "itemrender/HatWithPunchAnimationRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr ItemDataSetup kPunchHatRecordSetup{.frames = true, .secondFrames = true, .flags = true, .period = true};

}  // namespace

HatWithPunchAnimationRenderObject::HatWithPunchAnimationRenderObject(int32_t itemId, int32_t punchEffectId)
    : GenericAvatarRenderObject(kSlotHat, itemId), m_punchEffectId(punchEffectId)
{
}

void HatWithPunchAnimationRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    InitFromItemData(*this, kPunchHatRecordSetup);
    if (!m_pItemInfo->textureFile.empty())
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
}

void HatWithPunchAnimationRenderObject::Update()
{
    // The constructor loads nothing, so this is retried on each update until a sheet is there.
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    // A punch with any other effect id keeps the normal frames.
    m_punching = d && d->m_animState == kAnimPunch && d->m_punchEffectId == static_cast<uint32_t>(m_punchEffectId);
    m_activeFrameCount = static_cast<int32_t>(m_punching ? m_secondFrames.size() : m_frames.size());
    m_frame = static_cast<int32_t>(
        CycleIndex(ItemClock::Now(), m_framePeriod, static_cast<size_t>(std::max(m_activeFrameCount, 0))));
}

void HatWithPunchAnimationRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemCell* cell = m_punching ? CurrentSecondCell() : CurrentCell();
    if (!m_pSurface || !d)
        return;
    // m_frame was computed in Update, so it is checked against the list's present size before it
    // is used as an index.
    if (m_punching && m_frame >= 0 && static_cast<size_t>(m_frame) < m_secondFrames.size())
        cell = &m_secondFrames[static_cast<size_t>(m_frame)];
    if (!cell)
        return;
    // Half the head bob is followed: at scale 1, y 100 and a bob of 6 give 100 - 16 + 3 = 87.
    const CL_Vec2<float> at{x + d->m_headBob.x * 0.5f * m_scale.x,
                            y - 16.0f * m_scale.y + d->m_headBob.y * 0.5f * m_scale.y};
    DrawItemCell(*this, m_pSurface, *cell, at,
                 {.size = m_scale, .alignment = 2, .color = clothes, .mirror = facingLeft});
}
