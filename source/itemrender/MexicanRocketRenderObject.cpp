/*
 * Draws a back item as two fixed cells of one sheet, the first behind the body and the second in
 * front, both through the inherited DrawFrame.
 */
#include "itemrender/MexicanRocketRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "world/IWorldSession.h"
#include "world/Tile.h"
#include "world/WorldRenderer.h"

namespace {

constexpr ItemCell kRocketBack{17, 18};
constexpr ItemCell kRocketFront{17, 19};

}  // namespace

MexicanRocketRenderObject::MexicanRocketRenderObject() : GenericAvatarRenderObject(kSlotBack, 9610) { Init(); }

void MexicanRocketRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Set after the base Init and again on every later Init, so a cell changed from outside lasts
    // only until then. The two cells are neighbours in column 17, rows 18 and 19.
    m_backCell = kRocketBack;
    m_frontCell = kRocketFront;
}

void MexicanRocketRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    DrawFrame(x, y, item, clothes, facingLeft, m_backCell);
}

void MexicanRocketRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawFrame(x, y, item, clothes, facingLeft, m_frontCell);
}
