// See WorldCamera.h.
#include "world/WorldCamera.h"

#include "engine/renderer/Surface.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/WorldLinks.h"
#include "world/WorldRenderer.h"
#include "world/WorldTileMap.h"

#include <cmath>

// Places the view over the world once a frame and converts points between world and screen with
// the result. Follow stores the frame's zoom and sizes, asks FindTarget for a point to centre on,
// derives the position from it and ends in ClampToWorld. The rectangles, both conversions and
// DrawSurfaceFrame read that stored state, so they answer for the last frame followed.
CL_Rect<float> WorldCamera::GetScreenRect() const
{
    return {m_screenOffset.x, m_screenOffset.y, m_screenOffset.x + m_screenSize.x, m_screenOffset.y + m_screenSize.y};
}

CL_Rect<float> WorldCamera::GetViewRect() const
{
    return {m_pos.x, m_pos.y, m_pos.x + m_viewSize.x, m_pos.y + m_viewSize.y};
}

void WorldCamera::SetHudEdges(float inventoryTop, float consoleBottom)
{
    m_inventoryTop = inventoryTop;
    m_consoleBottom = consoleBottom;
    m_bHudEdgesSet = true;
}

// A player must be found by one of the two routes even when a fixed target is set. Otherwise
// m_target keeps its old value and Follow only clamps the position it already had.
bool WorldCamera::FindTarget()
{
    CL_Vec2<float> centre;
    if (const ILocalPlayer* player = GetLocalPlayerLink()) {
        centre = player->GetCameraTarget();
    } else {
        GameLogicComponent* logic = GetGameLogic();
        const NetAvatar* avatar = logic ? logic->GetLocalPlayer() : nullptr;
        if (!avatar)
            return false;
        centre = avatar->GetRect().GetCenter();
    }
    m_target = m_bFixedTarget ? m_fixedTarget : centre;
    return true;
}

void WorldCamera::Follow(const CL_Vec2<float>& screenSize, const CL_Vec2<float>& zoom)
{
    float inventoryTop = 0.0f;
    float consoleBottom = 0.0f;
    if (GetWorldSession().GetHudEdges(&inventoryTop, &consoleBottom))
        SetHudEdges(inventoryTop, consoleBottom);
    m_zoom = zoom;
    m_screenSize = screenSize;
    m_viewSize = {screenSize.x / zoom.x, screenSize.y / zoom.y};
    if (FindTarget()) {
        const float screenHeight = GetScreenHeightF();
        // The stored edges are read, so a frame in which the session gives none still uses the
        // last published ones.
        const float inventoryTop = m_bHudEdgesSet ? m_inventoryTop : screenHeight;
        const float consoleBottom = m_bHudEdgesSet ? m_consoleBottom : 0.0f;
        // The screen y where the target should appear. With a 768-pixel screen, no HUD edges and
        // zoom 2, k is 384 - 32 = 352; the view is 384 high, so the target lies 192 - 32 / 2 = 176
        // world pixels below its top, which is screen y 352.
        const float k = (inventoryTop + consoleBottom) / 2.0f - 32.0f;
        m_pos.x = m_target.x - m_viewSize.x / 2.0f;
        m_pos.y = m_target.y - (m_viewSize.y / 2.0f - (screenHeight / 2.0f - k) / zoom.y);
    }
    ClampToWorld();
}

void WorldCamera::ClampToWorld()
{
    const WorldTileMap* map = m_pRenderer ? m_pRenderer->GetTileMap() : nullptr;
    if (!map)
        return;
    m_pos.x = std::max(m_pos.x, 0.0f);
    m_pos.y = std::max(m_pos.y, 0.0f);
    // The upper bound last: a world smaller than the view ends up with a negative position.
    const float maxX = static_cast<float>(map->GetWidth() * 32) - m_viewSize.x;
    const float maxY = static_cast<float>(map->GetHeight() * 32) - m_viewSize.y;
    // A map 100 tiles wide in a 4000-pixel view gives maxX = 3200 - 4000 = -800, and the position
    // becomes -800.
    m_pos.x = std::min(m_pos.x, maxX);
    m_pos.y = std::min(m_pos.y, maxY);
}

// The screen offset is added before the zoom, so an offset of 10 at zoom 2 moves the picture 20
// pixels. ScreenToWorld undoes this except for the fraction dropped here.
CL_Vec2<float> WorldCamera::WorldToScreen(const CL_Vec2<float>& world) const
{
    return {std::trunc((world.x - m_pos.x + m_screenOffset.x) * m_zoom.x),
            std::trunc((world.y - m_pos.y + m_screenOffset.y) * m_zoom.y)};
}

CL_Vec2<float> WorldCamera::ScreenToWorld(CL_Vec2<float>& screen) const
{
    screen.x /= m_zoom.x;
    screen.y /= m_zoom.y;
    return {m_pos.x + screen.x - m_screenOffset.x, m_pos.y + screen.y - m_screenOffset.y};
}

void WorldCamera::DrawSurfaceFrame(SurfaceAnim* surface, int32_t frameX, int32_t frameY,
                                   const CL_Vec2<float>& worldPos, CL_Vec2<float>& scale, uint32_t alignment,
                                   uint32_t color, float rotation, const CL_Vec2<float>& pivotOffset, bool flipX,
                                   bool flipY, int32_t edgeInset)
{
    if (!surface)
        return;
    const int32_t savedBlend = surface->GetBlendingMode();
    // The surface's own mode is changed, so it is saved first and put back after the blit for
    // later users of the same surface.
    if (!m_bAdditive && savedBlend == Surface::kBlendAdditive)
        surface->SetBlendingMode(Surface::kBlendPremultipliedAlpha);
    const CL_Vec2<float> screen = WorldToScreen(worldPos);
    scale.x *= m_zoom.x;
    scale.y *= m_zoom.y;
    const CL_Vec2<float> pivot{pivotOffset.x * m_zoom.x, pivotOffset.y * m_zoom.y};
    surface->BlitScaledAnimPivotOffset(screen.x, screen.y, frameX, frameY, scale, alignment, color, rotation, pivot,
                                       flipX, flipY, nullptr, edgeInset);
    if (!m_bAdditive)
        surface->SetBlendingMode(savedBlend);
}
