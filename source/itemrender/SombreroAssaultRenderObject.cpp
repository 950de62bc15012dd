/*
 * Picks the hat's cell from the avatar's movement and the clock. Update stores mode and cell in
 * the per-avatar SombreroAssaultData, and RenderHat draws the stored cell, so Update has to run
 * first for a net avatar.
 */
#include "itemrender/SombreroAssaultRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int32_t kSombreroItem = 10802;
constexpr const char* kSombreroSheetFile = "game/io_gax.hxtex";
constexpr ItemCell kSombreroListA[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr ItemCell kSombreroListB[] = {{2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
constexpr float kSombreroMoveSpeed = 0.1f;

}  // namespace

SombreroAssaultRenderObject::SombreroAssaultRenderObject() : GenericAvatarRenderObject(kSlotHat, kSombreroItem)
{
    SombreroAssaultRenderObject::Init();
}

std::shared_ptr<SombreroAssaultRenderObject::SombreroAssaultData>
SombreroAssaultRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<SombreroAssaultData>(m_itemId);
}

void SombreroAssaultRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // A negative interval is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned period.
    if (m_pItemInfo)
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    m_pSurface = LoadItemSheet(kSombreroSheetFile);
}

void SombreroAssaultRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    SombreroAssaultData& s = *GetState(d);
    GenericAvatarRenderObject::Update();
    const uint32_t tick = ItemClock::Now();
    // The cell is chosen once per tick, and special render modes reuse the stored one.
    if ((m_pAvatarRenderer && m_pAvatarRenderer->IsAnyRenderModeActive()) || s.m_lastTick == tick)
        return;
    const CL_Vec2<float> v = d->m_velocity;
    if (std::abs(v.y) >= kSombreroMoveSpeed && v.x >= kSombreroMoveSpeed)
        s.m_mode = 2;
    // This comes after the airborne test so that standing on the ground overrides it.
    if (d->m_onGround)
        s.m_mode = std::abs(v.x) >= kSombreroMoveSpeed ? 1 : 0;
    s.m_lastTick = tick;
    // Modes 0 and 2 share the eight-cell list and mode 1 has six cells, so the index must be taken
    // from the size of the list chosen here.
    const std::span<const ItemCell> list = s.m_mode == 1 ? std::span<const ItemCell>(kSombreroListB) : kSombreroListA;
    s.m_frameIndex = static_cast<int32_t>(CycleIndex(tick, m_framePeriod, list.size()));
    s.m_frame = list[static_cast<size_t>(s.m_frameIndex)];
}

void SombreroAssaultRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Without a net avatar the stored cell is bypassed and the idle list is cycled straight from
    // the clock.
    const ItemCell cell = d->m_pNetAvatar ? GetState(d)->m_frame
                                          : *CycledCell(kSombreroListA, ItemClock::Now(), m_framePeriod);
    // The hat sits 32 pixels above the given point, scaled with the object.
    DrawItemCell(*this, m_pSurface, cell, {x, y - 32.0f * m_scale.y},
                 {.size = m_scale, .color = clothes, .mirror = facingLeft});
}
