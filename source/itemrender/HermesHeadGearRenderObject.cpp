/*
 * Picks the single hat cell to show on each update from the avatar's dash start tick, and leaves
 * sheet loading and drawing to the generic base class.
 */
#include "itemrender/HermesHeadGearRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfoManager.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kHermesItem = 9948;
constexpr ItemCell kHermesCell{30, 20};
constexpr ItemCell kHermesDashCell{31, 20};

}  // namespace

HermesHeadGearRenderObject::HermesHeadGearRenderObject() : GenericAvatarRenderObject(kSlotHat, kHermesItem)
{
    GenericAvatarRenderObject::Init();
}

void HermesHeadGearRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !d->m_pNetAvatar)
        return;
    // A nonzero start tick counts as dashing. The list holds one cell, so the frame index must be
    // 0 to stay inside it.
    m_frames = {d->m_pNetAvatar->m_dashStartTick != 0 ? kHermesDashCell : kHermesCell};
    m_frame = 0;
}
