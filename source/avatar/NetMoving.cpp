// Pixel-step movement and tile probing.
#include "avatar/NetMoving.h"
#include "avatar/NetAvatarRules.h"

#include "avatar/AvatarHost.h"
#include "engine/core/Log.h"
#include "world/IWorldView.h"
#include "world/RobotList.h"
#include "world/RobotShotList.h"
#include "world/Tile.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace NetAvatarRules;


// Whole pixels of a carried move, halves rounding up; `limit` keeps the count within the map so
// the conversion is defined and the step loop bounded.
int32_t WholePixels(float value, float limit)
{
    // Adding 0.5 before the floor sends halves upward for both signs: 2.5 gives 3, -2.5 gives -2
    // and 0.4 gives 0. The clamp has to come before the cast, because converting a float outside
    // the int32_t range is undefined.
    return static_cast<int32_t>(std::floor(std::clamp(value, -limit, limit) + 0.5f));
}

}  // namespace

NetMoving::NetMoving() { m_size = {50.0f, 50.0f}; }

WorldTileMap* NetMoving::GetTileMap() { return GetAvatarHost().GetTileMap(); }

// Decides by type whether a tile the map already reported as blocking stops a sideways step. A
// gate is one-way: unflipped it stops steps to the left, flipped it stops steps to the right.
// Types not named here block both ways.
bool NetMoving::BlocksHorizontalStep(const StepCandidate& candidate) const
{
    const int32_t type = candidate.tile->m_collisionType;
    if (type == kCollisionPlatform || type == kCollisionDropThrough)
        return false;
    if (type == kCollisionGate) {
        const bool flipped = (candidate.tile->m_flags & TILEFLAG_FLIPPED) != 0;
        return candidate.positive ? flipped : !flipped;
    }
    return true;
}

// Going up, a platform is the one type let through here. Going down, a drop-through tile never
// stops the step, and a platform stops it only at its top edge.
bool NetMoving::BlocksVerticalStep(const StepCandidate& candidate) const
{
    const int32_t type = candidate.tile->m_collisionType;
    if (!candidate.positive)
        return type != kCollisionPlatform;
    if (type == kCollisionPlatform) {
        // Only the step that would sink the bottom edge one pixel into the platform is refused.
        // With height 30 and a platform top at 64, candidate y 35 gives bottom 65 and blocks, so
        // the object rests at y 34. At candidate y 36 the bottom is 66 and the step passes: an
        // object already deeper inside falls on instead of catching.
        const int32_t bottom = static_cast<int32_t>(m_size.y) + candidate.y;
        return bottom == static_cast<int32_t>(candidate.tile->m_rect.top) + 1;
    }
    return type != kCollisionDropThrough;
}

void NetMoving::MoveStepwise(float dx, float dy, int32_t collisionID)
{
    bool blockedX = false;
    bool blockedY = false;
    MoveStepwise(dx, dy, collisionID, &blockedX, &blockedY);
}

void NetMoving::MoveStepwise(float dx, float dy, int32_t collisionID, bool* blockedX, bool* blockedY)
{
    WorldTileMap* map = GetTileMap();
    if (!map)
        return;
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(m_pos.x) || !std::isfinite(m_pos.y)) {
        LogMessage("Refused a move that is not finite for net object %d", m_netID);
        return;
    }
    const float mapWidth = static_cast<float>(map->GetWidth() * kTileSize);
    const float mapHeight = static_cast<float>(map->GetHeight() * kTileSize);
    // Fractions add up over frames. At 0.4 pixels a frame the first call steps 0 and keeps 0.4;
    // the second sees 0.8, steps 1 and keeps -0.2. The remainder can therefore be negative while
    // moving right or down.
    const float rx = m_moveRemainder.x + dx;
    const float ry = m_moveRemainder.y + dy;
    int32_t nx = WholePixels(rx, mapWidth);
    int32_t ny = WholePixels(ry, mapHeight);
    m_moveRemainder = {rx - static_cast<float>(nx), ry - static_cast<float>(ny)};
    // A carry beyond the clamp would come back next frame; only the true fraction is kept.
    m_moveRemainder.x = std::clamp(m_moveRemainder.x, -0.5f, 0.5f);
    m_moveRemainder.y = std::clamp(m_moveRemainder.y, -0.5f, 0.5f);

    std::vector<Tile*> tiles;
    while (nx != 0) {
        const int32_t s = nx > 0 ? 1 : -1;
        const int32_t candidateX = static_cast<int32_t>(m_pos.x) + s;
        // The map edge ends the walk without setting *blockedX, so a caller sees only tile hits.
        // The pixels not walked are dropped, since the remainder was settled before the loop.
        if (candidateX < 0 || static_cast<float>(candidateX) + m_size.x > mapWidth)
            break;
        tiles.clear();
        map->GetBlockingTilesInBox(m_pos.x + static_cast<float>(s), m_pos.y, m_size.x, m_size.y, &tiles, collisionID, s, 0);
        const auto blocks = [&](Tile* tile) {
            return BlocksHorizontalStep({tile, s > 0, candidateX, static_cast<int32_t>(m_pos.y)});
        };
        if (std::any_of(tiles.begin(), tiles.end(), blocks)) {
            *blockedX = true;
            break;
        }
        m_pos.x += static_cast<float>(s);
        nx -= s;
    }
    // The vertical walk starts from the x just reached and runs even when the horizontal one was
    // blocked, which lets a diagonal move slide along a wall.
    while (ny != 0) {
        const int32_t s = ny > 0 ? 1 : -1;
        const int32_t candidateY = static_cast<int32_t>(m_pos.y + static_cast<float>(s));
        if (candidateY < 0 || static_cast<float>(candidateY) + m_size.y > mapHeight)
            break;
        tiles.clear();
        map->GetBlockingTilesInBox(m_pos.x, m_pos.y + static_cast<float>(s), m_size.x, m_size.y, &tiles, collisionID, 0, s);
        const auto blocks = [&](Tile* tile) {
            return BlocksVerticalStep({tile, s > 0, static_cast<int32_t>(m_pos.x), candidateY});
        };
        if (std::any_of(tiles.begin(), tiles.end(), blocks)) {
            *blockedY = true;
            break;
        }
        m_pos.y += static_cast<float>(s);
        ny -= s;
    }
}

// Reads the move remainder but leaves it alone, so a MoveStepwise with the same delta afterwards
// rounds to the same pixels, short of the clamps. Each axis is probed alone from the current
// position, and only at the end of the move: tiles passed on the way are not offered.
void NetMoving::ProbeTiles(float dx, float dy, float* a, float* b)
{
    WorldTileMap* map = GetTileMap();
    if (!map || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    const float limit = static_cast<float>(std::max(map->GetWidth(), map->GetHeight()) * kTileSize);
    const float px = static_cast<float>(WholePixels(dx + m_moveRemainder.x, limit));
    float py = static_cast<float>(WholePixels(dy + m_moveRemainder.y, limit));

    std::vector<Tile*> tiles;
    map->GetOccupiedTilesInBox(m_pos.x + px, m_pos.y, m_size.x, m_size.y, &tiles);
    for (Tile* tile : tiles) {
        // A false from the handler ends this axis only; the robots, the shots and the vertical
        // probe still get their turn.
        if (!CollideHorizontal(tile, a, b))
            break;
    }
    // The world's command-tile robots and their shots get their turn with the same values; either may
    // kill the local player (the only mover that probes).
    if (IWorldView* view = GetWorldView()) {
        if (RobotList* robots = view->GetRobotList())
            robots->TouchLocalPlayer(a, b);
        if (RobotShotList* shots = view->GetRobotShots())
            shots->HitLocalPlayer();
    }
    // Standing still, the rectangle would not reach the tile beneath it. Probing one pixel down
    // keeps offering that tile to CollideVertical while the object rests on it.
    if (py == 0.0f && IsOnGround())
        py = 1.0f;
    tiles.clear();
    map->GetOccupiedTilesInBox(m_pos.x, m_pos.y + py, m_size.x, m_size.y, &tiles);
    for (Tile* tile : tiles) {
        if (!CollideVertical(tile, a, b))
            break;
    }
}

// Leaves `*tile` untouched when it returns false, so the result must be tested first.
// m_bCollisionEnabled is honoured here, while MoveStepwise does not look at it.
bool NetMoving::FindBlockingTile(float x, float y, Tile** tile, int32_t collisionID, bool skipType7) const
{
    WorldTileMap* map = GetTileMap();
    if (!m_bCollisionEnabled || !map)
        return false;
    Tile* found = map->FindSolidTileInBox(x, y, m_size.x, m_size.y, collisionID, skipType7);
    if (!found)
        return false;
    *tile = found;
    return true;
}
