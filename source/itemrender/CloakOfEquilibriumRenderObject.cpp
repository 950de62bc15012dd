#include "itemrender/CloakOfEquilibriumRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr int32_t kCloakRow = 27;
constexpr uint32_t kCloakPeriodMs = 200;

}  // namespace

CloakOfEquilibriumRenderObject::CloakOfEquilibriumRenderObject()
{
    m_itemId = 10210;
    m_clothingSlot = kSlotBack;
    CloakOfEquilibriumRenderObject::Init();
}

void CloakOfEquilibriumRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo && m_pSurface)
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    m_framePeriod = kCloakPeriodMs;
    BuildFrames();
}

void CloakOfEquilibriumRenderObject::BuildFrames()
{
    m_capeCells = {{0, kCloakRow}, {1, kCloakRow}, {2, kCloakRow}, {3, kCloakRow}};
    m_frontCell = {4, kCloakRow};
}

void CloakOfEquilibriumRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool)
{
    if (const ItemCell* cell = CycledCell(m_capeCells, ItemClock::Now(), m_framePeriod))
        DrawFrame(x, y, item, clothes, false, *cell);
}

void CloakOfEquilibriumRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawFrame(x + (facingLeft ? -1.0f : 1.0f), y, item, clothes, false, m_frontCell);
}
