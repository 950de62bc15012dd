/*
 * Animates a back item from a list of six sheet cells. Update turns the clock and the avatar's
 * animation state into an index, RenderBackBehind draws the cell at that index, and
 * RenderBackFront draws the last cell of the list whatever the index is.
 */
#include "itemrender/BackMountedWaterCannonRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/Surface.h"

namespace {

// The order matters: indices 0 to 3 are the normal cycle, index 4 is the punching cell, and the
// last one is the front part.
constexpr ItemCell kCannonCells[] = {{16, 2}, {17, 2}, {18, 2}, {19, 2}, {20, 2}, {21, 2}};
constexpr uint32_t kCannonPeriodMs = 200;

}  // namespace

BackMountedWaterCannonRenderObject::BackMountedWaterCannonRenderObject() : GenericAvatarRenderObject(kSlotBack, 11046)
{
    Init();
}

void BackMountedWaterCannonRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_frames.assign(std::begin(kCannonCells), std::end(kCannonCells));
}

void BackMountedWaterCannonRenderObject::Update()
{
    if (!m_pAvatarRenderData)
        return;
    const uint32_t step = ItemClock::Now() / kCannonPeriodMs;
    // While punching, the index alternates between 0 and 4; otherwise it runs from 0 to 3. At 1000
    // ms the step is 5, which gives 4 when punching and 1 when not.
    m_frame = m_pAvatarRenderData->m_animState == kAnimPunch ? static_cast<int32_t>(step % 2 * 4)
                                                             : static_cast<int32_t>(step % 4);
    GenericAvatarRenderObject::Update();
}

void BackMountedWaterCannonRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes,
                                                          bool facingLeft)
{
    m_transform[6] = x;
    m_transform[7] = y;
    const float f = facingLeft ? 1.0f : 0.0f;
    // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. The rear part is shifted 8 units to the right when facing left, 8 to the left when
    // facing right, and 8 up, all scaled.
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0))))
        DrawFrame(x - (8.0f - 16.0f * f) * m_scale.x, y - 8.0f * m_scale.y, item, clothes, facingLeft, *cell);
}

void BackMountedWaterCannonRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes,
                                                         bool facingLeft)
{
    if (!m_frames.empty())
        DrawFrame(x, y, item, clothes, facingLeft, m_frames.back());
}
