// PvE shots; see PveShot.h.
#include "world/PveShot.h"

#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/IWorldView.h"
#include "world/ItemTypes.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldSurfaces.h"

#include "engine/core/Alignment.h"
#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

// Flies a PvE shot along a fixed line on the world clock. Aim needs the lifetime set beforehand
// and fixes end time, direction and start; Move then advances the shot and tests the player before
// the tiles. A hit clears the end time.
constexpr float kMuzzleDistance = 24.0f;

}  // namespace

void PveShot::Aim(CL_Vec2<float> start, CL_Vec2<float> aimPoint)
{
    m_end = GetWorldTick() + static_cast<uint32_t>(m_lifetime);
    m_dir = UnitVector(aimPoint - start);
    m_pos = start + m_dir * kMuzzleDistance;
}

void PveShot::Move()
{
    const uint32_t now = GetWorldTick();
    // Zero means not moved yet: the first call only starts the clock, or the first step would span
    // all the time since clock zero.
    if (m_lastMove == 0) {
        m_lastMove = now;
        return;
    }
    // Speed is in pixels per second: 200 over 50 ms gives 10 pixels.
    m_pos += m_dir * (m_speed * static_cast<float>(now - m_lastMove) / 1000.0f);
    m_lastMove = now;

    ILocalPlayer* player = GetLocalPlayerLink();
    if (player != nullptr && player->GetRect().Contains(m_pos)) {
        player->Flash(1.5f, 0.5f);
        player->OnPveShotHit(*this);
        m_end = 0;
        return;
    }
    World* world = GetWorldSession().GetWorld();
    if (m_hitsTiles == 0 || world == nullptr)
        return;
    const Tile* tile = world->GetTileMap()->GetTileAtPixel(m_pos);
    if (tile == nullptr || tile->m_collidable == 0)
        return;
    m_end = 0;
    // Without tile damage the shot still stops here, but no punch is sent.
    if (m_tileDamage > 0.0f)
        GetWorldSession().SendTileChangeRequest(tile->m_x, tile->m_y, kItemFist, m_tileDamage);
}

void PveShot::Draw() const
{
    IWorldView* view = GetWorldView();
    SurfaceAnim* sheet = GetFrameSizedSurface("game/npc1.hxtex", 32, 32);
    if (view == nullptr || sheet == nullptr)
        return;
    const uint32_t now = GetWorldTick();
    // Rounding can push x just past 1, where acos gives NaN. acos covers only 0 to 180 degrees, so
    // the sign comes from y: (0, -1) gives 90, then -90.
    float angle = std::acos(std::clamp(m_dir.x, -1.0f, 1.0f)) * 180.0f / static_cast<float>(M_PI);
    if (m_dir.y <= 0.0f)
        angle = -angle;
    view->DrawSurfaceFrame(sheet, m_frameColumn + static_cast<int32_t>((now / 200) % 2), 2, m_pos, {1.0f, 1.0f},
                           kAlignCenter, 0xffffffff, angle, false);
}
