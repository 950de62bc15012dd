// Beams between the linked tiles of a world (item 6084 tiles on the world's link list). Tiles in a
// group of four fire round their loop once per 750 ms cycle, each at the neighbour that follows it
// by angle; a linked tile outside every group fires at a random partner every 0.5 to 3 s.
#include "world/WorldRenderer.h"

#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr uint32_t kLinkCycleMs = 750;
constexpr float kLinkReach = 960.0f;
constexpr int32_t kLinkBeamEmitter = 62;

// The angle in degrees (0 to 180) between the x axis and the way from `from` to `to`.
float LinkAngle(const Tile& from, const Tile& to)
{
    const CL_Vec2<float> v = to.GetCenterPos() - from.GetCenterPos();
    const float length = std::hypot(v.x, v.y);
    if (length == 0.0f)
        return 0.0f;
    return std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

// The group's loop after t0: the three others ordered by their angles from t0; none when all
// three angles are equal.
std::optional<std::array<Tile*, 3>> OrderLinkGroup(const std::vector<Tile*>& group)
{
    Tile* t1 = group[1];
    Tile* t2 = group[2];
    Tile* t3 = group[3];
    const float a1 = LinkAngle(*group[0], *t1);
    const float a2 = LinkAngle(*group[0], *t2);
    const float a3 = LinkAngle(*group[0], *t3);
    auto between = [](float low, float value, float high) { return low <= value && value < high; };
    if (between(a2, a1, a3) || between(a3, a1, a2))
        return std::array<Tile*, 3>{t2, t1, t3};
    if (between(a1, a2, a3) || between(a3, a2, a1))
        return std::array<Tile*, 3>{t1, t2, t3};
    if (between(a1, a3, a2) || between(a2, a3, a1))
        return std::array<Tile*, 3>{t1, t3, t2};
    return std::nullopt;
}

}  // namespace

void WorldRenderer::FireLinkBeam(const Tile& from, const Tile& to)
{
    m_pParticles->StartEmitterWithTarget(kLinkBeamEmitter, from.GetCenterPos(), to.GetCenterPos());
}

void WorldRenderer::UpdateLinkBeams()
{
    if (!m_pWorld)
        return;
    const uint32_t now = GetWorldTick();
    std::vector<const Tile*> visited;
    for (const std::vector<Tile*>& group : m_pWorld->ComputeTileGroups()) {
        if (group.size() != 4)
            continue;
        for (Tile* tile : group) {
            if (now >= tile->m_timer)
                tile->SetTimeFromNow(kLinkCycleMs);
            visited.push_back(tile);
        }
        const std::optional<std::array<Tile*, 3>> order = OrderLinkGroup(group);
        if (!order)
            continue;
        const Tile* loop[5] = {group[0], (*order)[0], (*order)[1], (*order)[2], group[0]};
        for (int32_t edge = 0; edge < 4; ++edge) {
            // Only in the frame in which the tile's cycle started again.
            if (loop[edge]->m_timer - now == kLinkCycleMs)
                FireLinkBeam(*loop[edge], *loop[edge + 1]);
        }
    }
    WorldTileMap* map = m_pWorld->GetTileMap();
    for (Tile* tile : m_pWorld->m_linkedTiles6084) {
        if (!visited.empty() && std::find(visited.begin(), visited.end(), tile) != visited.end())
            continue;
        if ((tile->m_flags & TILEFLAG_ON) == 0 || !tile->m_extra || now < tile->m_timer || tile->m_extra->m_list.empty())
            continue;
        const std::vector<int32_t>& partners = tile->m_extra->m_list;
        const Tile* partner = map->GetTileByIndex(partners[static_cast<size_t>(RandomInt(static_cast<int32_t>(partners.size())))]);
        if (!partner || (partner->m_flags & TILEFLAG_ON) == 0 ||
            tile->GetCenterPos().Distance(partner->GetCenterPos()) > kLinkReach)
            continue;
        tile->SetTimeFromNow(static_cast<uint32_t>(RandomRangeInt(500, 3000)));
        FireLinkBeam(*tile, *partner);
    }
}
