/*
 * Chooses one sheet cell per update and stores it in the avatar's record, from which RenderHat
 * later draws it. Update starts from the rest cell, lets UpdateIdleCycle replace it after a long
 * enough rest, and applies the punch cell last. Because cell and rest clock are kept in the
 * record, they must be put back when the hat comes off, which OnLogicsRebuilt does.
 */
#include "itemrender/FloatieCrownRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr ItemCell kFloatieIdleCells[] = {{14, 20}, {12, 20}, {13, 20}, {12, 20}, {13, 20}, {14, 20},
                                          {15, 20}, {16, 20}, {15, 20}, {16, 20}, {14, 20}};
constexpr ItemCell kFloatieRestCell{11, 20};
constexpr ItemCell kFloatiePunchCell{17, 20};
constexpr uint32_t kFloatieDefaultPeriodMs = 200;
constexpr uint32_t kFloatieRestBeforeIdleMs = 3000;

}  // namespace

FloatieCrownRenderObject::FloatieCrownRenderObject()
{
    m_clothingSlot = kSlotHat;
    m_itemId = 9736;
}

void FloatieCrownRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // An interval that is missing, zero or negative falls back to 200 ms, so the period set here
    // is positive.
    m_framePeriod = m_pItemInfo && m_pItemInfo->animInterval > 0 ? static_cast<uint32_t>(m_pItemInfo->animInterval)
                                                                 : kFloatieDefaultPeriodMs;
    d->m_floatieCrownValue2 = kFloatieRestCell.x;
    d->m_floatieCrownValue3 = kFloatieRestCell.y;
}

void FloatieCrownRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Resetting on each update means the idle and punch cells last only as long as their
    // conditions hold; nothing else has to undo them.
    d->m_floatieCrownValue2 = kFloatieRestCell.x;
    d->m_floatieCrownValue3 = kFloatieRestCell.y;
    if (!d->m_pNetAvatar)
        return;
    // This is called even when the avatar is not idle, since passing false is what clears the rest
    // clock.
    UpdateIdleCycle(d->m_animState == kAnimStand && d->m_velocity == CL_Vec2<float>() && d->m_onGround);
    if (d->m_animState == kAnimPunch) {
        d->m_floatieCrownValue2 = kFloatiePunchCell.x;
        d->m_floatieCrownValue3 = kFloatiePunchCell.y;
    }
}

void FloatieCrownRenderObject::UpdateIdleCycle(bool idle)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::SystemTick();
    // A negative value means the avatar is not at rest; otherwise it is the tick at which the rest
    // began.
    float& since = d->m_floatieCrownValue1;
    if (!idle) {
        since = -1.0f;
    } else if (since < 0.0f) {
        // The first idle update only stamps the clock and leaves the rest cell showing. A rest
        // stamped at 5000 starts cycling at 8000.
        since = static_cast<float>(now);
    } else if (now - static_cast<uint32_t>(since) >= kFloatieRestBeforeIdleMs) {
        // The cell follows the running clock and not the time since the rest began, so the
        // sequence may be entered in the middle.
        if (const ItemCell* cell = CycledCell(kFloatieIdleCells, now, m_framePeriod)) {
            d->m_floatieCrownValue2 = cell->x;
            d->m_floatieCrownValue3 = cell->y;
        }
    }
}

void FloatieCrownRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface)
        return;
    DrawItemCell(*this, m_pSurface, {d->m_floatieCrownValue2, d->m_floatieCrownValue3}, {x, y - 16.5f * m_scale.y},
                 {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void FloatieCrownRenderObject::OnLogicsRebuilt()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Logics can be rebuilt with the hat still worn, and then the rest clock must carry on; the
    // record is reset only when the slot holds something else.
    if (!d || d->GetClothes(false)[m_clothingSlot] == m_itemId)
        return;
    d->m_floatieCrownValue1 = -1.0f;
    d->m_floatieCrownValue2 = kFloatieRestCell.x;
    d->m_floatieCrownValue3 = kFloatieRestCell.y;
}
