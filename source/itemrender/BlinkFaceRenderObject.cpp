/*
 * Picks a face cell from a clock-driven cycle that is longer than the frame list, with the surplus
 * steps showing cell 0. Update leaves the result in m_frame for RenderFace, which draws the cell
 * and, if there is an overlay colour, draws it again on top. The surplus length is kept in the
 * avatar's record, so it carries over between calls for that avatar.
 */
#include "itemrender/BlinkFaceRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/Surface.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>

BlinkFaceRenderObject::BlinkFaceRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFace, itemId) {}

void BlinkFaceRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void BlinkFaceRenderObject::Update()
{
    // The constructor does not load anything; the first Update does, and later ones try again for
    // as long as the surface is null.
    if (!m_pSurface)
        Init();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const size_t n = m_frames.size();
    int32_t& pause = d->m_blinkFaceValue;
    // With 4 frames and a pause of 3 the cycle has 7 steps; steps 4 to 6 become frame 0 below.
    const size_t cycle = n + static_cast<size_t>(std::max(pause, 0));
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, cycle));
    // A new pause is rolled on every Update that lands on step 0. The test stands before the
    // surplus steps are turned into 0, so those do not roll again and the cycle length holds until
    // step 0 returns.
    if (m_frame == 0)
        pause = RandomRangeInt(1, 4);
    // Sleep shows the last frame. An empty list gives -1 here, which RenderFace raises to 0 before
    // its lookup.
    if (d->m_animState == kAnimSleep)
        m_frame = static_cast<int32_t>(n) - 1;
    else if (static_cast<size_t>(m_frame) >= n)
        m_frame = 0;
}

void BlinkFaceRenderObject::RenderFace(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    if (!m_pItemInfo || !m_pAvatarRenderData || !m_pAvatarRenderer)
        return;
    const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0)));
    if (!cell)
        return;
    if (m_flags & kGenericFaceRaised)
        y -= 16.0f * m_scale.y;
    // Mixed in before the draw settings are built, so the rainbow colour reaches both the face and
    // the overlay calculation.
    if (m_flags & kGenericRainbow)
        clothes = CombineColors(m_color, clothes, 1.0f);
    const CellDraw how{.size = m_scale, .color = clothes, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, *cell, {x, y}, how);
    if (const std::optional<uint32_t> overlay =
            ItemColor::SeedOverlay(*m_pAvatarRenderer, *m_pAvatarRenderData, m_pItemInfo, clothes)) {
        CellDraw second = how;
        second.color = *overlay;
        DrawItemCell(*this, m_pSurface, *cell, {x, y}, second);
    }
}
