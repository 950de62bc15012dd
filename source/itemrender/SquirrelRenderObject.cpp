/*
 * Draws an animated squirrel at the avatar's back and sheds particles around it. RenderBackBehind
 * passes the render object to the avatar's logics, whose Render picks a cell list by animation
 * state, narrows it in the air, steps through it by the system tick and draws the cell shifted by
 * the pivot. The cell lists are shared static data, while the pivot and the last drawn cell belong
 * to the logics.
 */
#include "itemrender/SquirrelRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

namespace {

constexpr int32_t kSquirrelItem = 6754;
constexpr int32_t kSquirrelCellSize = 64;
constexpr float kSquirrelPi = 3.1415927f;
// State 2 (in the air) shows two cells of its list by the sign of the vertical speed.
constexpr int32_t kSquirrelAirState = 2;
constexpr size_t kSquirrelRisingFirst = 2;
constexpr size_t kSquirrelFallingFirst = 0;
constexpr size_t kSquirrelAirCells = 2;
// The particles: legacy effect 31 on an ellipse around a point beside the squirrel.
constexpr int32_t kSquirrelTrailEffect = 31;
constexpr float kSquirrelTrailLeft = 9.0f;
constexpr float kSquirrelTrailRight = -6.0f;
constexpr float kSquirrelTrailLift = 10.0f;
constexpr float kSquirrelTrailMinX = 10.0f;
constexpr float kSquirrelTrailMaxX = 13.0f;
constexpr float kSquirrelTrailMinY = 13.0f;
constexpr float kSquirrelTrailMaxY = 22.0f;

const std::map<int32_t, std::vector<ItemCell>>& SquirrelFrames()
{
    // Built once and kept for the life of the program, so references and spans into these lists
    // stay valid after the call. State 0 must stay in the map, because it is the fallback for
    // unknown states.
    static const std::map<int32_t, std::vector<ItemCell>> frames = {
        {0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {1, {{0, 3}, {1, 3}}},
        {2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
    };
    return frames;
}

}  // namespace

const std::vector<ItemCell>& SquirrelKingLogics::GetFramesForAnimState(int32_t state)
{
    const auto& frames = SquirrelFrames();
    const auto found = frames.find(state);
    return found != frames.end() ? found->second : frames.at(0);
}

void SquirrelKingLogics::Render(const SquirrelRenderObject& object, float x, float y, uint32_t color)
{
    const AvatarRenderData* owner = m_pAvatarRenderData;
    if (!owner)
        return;
    const int32_t state = owner->m_animState;
    std::span<const ItemCell> cells = GetFramesForAnimState(state);
    if (cells.empty())
        return;
    // A vertical speed of zero or less takes cells 2 and 3 of the list, and a falling squirrel
    // takes cells 0 and 1. The size test keeps subspan inside the list, which needs at least four
    // cells here.
    if (state == kSquirrelAirState && cells.size() >= kSquirrelRisingFirst + kSquirrelAirCells)
        cells = cells.subspan(owner->m_velocity.y <= 0.0f ? kSquirrelRisingFirst : kSquirrelFallingFirst,
                              kSquirrelAirCells);
    // A negative interval in the item record would turn into a huge unsigned period, so it is
    // raised to 0 first.
    const uint32_t period = object.m_pItemInfo ? static_cast<uint32_t>(std::max(object.m_pItemInfo->animInterval, 0))
                                               : 0;
    m_currentCell = cells[CycleIndex(ItemClock::SystemTick(), period, cells.size())];
    const CL_Vec2<float> scale = object.m_scale;
    // The pivot's x changes sign with the facing. At scale 1 and x 100 the squirrel is drawn at 82
    // facing right and at 118 facing left; y 100 becomes 89 both ways.
    const float px = owner->m_facingLeft ? -m_pivot.x : m_pivot.x;
    const CL_Vec2<float> p{x - scale.x * px, y - scale.y * m_pivot.y};
    if (state != 0)
        SpawnTrailParticles(p);
    DrawItemCell(object, object.m_pSurface, m_currentCell, p,
                 {.size = scale, .alignment = 1, .color = color, .mirror = owner->m_facingLeft != 0});
}

void SquirrelKingLogics::SpawnTrailParticles(CL_Vec2<float> p) const
{
    const AvatarRenderData* owner = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    if (!owner || !particles)
        return;
    // Facing right, a squirrel drawn at (100, 100) gets its particles around (94, 90); facing
    // left, around (109, 90).
    const CL_Vec2<float> q{p.x + (owner->m_facingLeft ? kSquirrelTrailLeft : kSquirrelTrailRight),
                           p.y - kSquirrelTrailLift};
    const int32_t count = RandomRangeInt(0, 2);
    for (int32_t i = 0; i < count; ++i) {
        // Both radii are drawn anew for each particle, so the points fill a ring, 10 to 13 wide
        // and 13 to 22 high from its centre, instead of tracing one line.
        const float r1 = RandomRangeFloat(kSquirrelTrailMinX, kSquirrelTrailMaxX);
        const float r2 = RandomRangeFloat(kSquirrelTrailMinY, kSquirrelTrailMaxY);
        const float a = WrapDegrees(RandomRangeFloat(0.0f, 360.0f)) * kSquirrelPi / 180.0f;
        particles->SpawnEffect(kSquirrelTrailEffect, q.x + std::cos(a) * r1, q.y + std::sin(a) * r2, 0.0f, 1.0f, 0.0f,
                               0);
    }
}

SquirrelRenderObject::SquirrelRenderObject() : AvatarRenderObjectWithLogics(kSlotBack, kSquirrelItem)
{
    // Without an extra file in the item record no sheet is loaded here, and m_pSurface stays as
    // the base class left it.
    if (m_pItemInfo && !m_pItemInfo->extraFile.empty())
        m_pSurface = LoadItemExtraSheet(m_pItemInfo, kSquirrelCellSize, kSquirrelCellSize);
}

void SquirrelRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    if (SquirrelKingLogics* logics = GetLogics())
        logics->Render(*this, x, y, clothes);
}
