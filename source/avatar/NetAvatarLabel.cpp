// The avatar's label pass and the screen and visibility queries it decides by.
#include "avatar/AvatarHost.h"
#include "avatar/AvatarOverheadLabel.h"
#include "avatar/NetAvatar.h"
#include "world/WorldCamera.h"
#include "world/WorldTileMap.h"

CL_Rect<float> NetAvatar::GetScreenRect(const WorldCamera& camera) const
{
    const CL_Vec2<float> topLeft = camera.WorldToScreen(m_pos);
    const CL_Vec2<float> size = m_size * camera.GetZoom().x;
    return {topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y};
}

bool NetAvatar::IsVisibleToLocalPlayer() const
{
    if (IsLocal() || !m_bInvisible)
        return true;
    const NetAvatar* local = GetAvatarHost().GetLocalPlayer();
    if (!local)
        return false;
    return local->m_bSeeAllInvisible || (local->m_bSeeInvisible && !m_bSeeAllInvisible);
}

// The application keeps no hide mode yet, so the local player's label is always drawn. The marked
// point is cleared here as well as by the body pass, so a label that stops showing its icon (or
// stops being drawn) leaves no stale point for taps to find.
void NetAvatar::RenderLabel()
{
    m_markedPoint = {};
    const WorldTileMap* map = GetAvatarHost().GetTileMap();
    if (!map || !IsVisibleToLocalPlayer())
        return;
    const float width = static_cast<float>(map->GetWidth()) * 32.0f;
    const float height = static_cast<float>(map->GetHeight()) * 32.0f;
    if (m_pos.x < 0.0f || m_pos.x > width || m_pos.y < 0.0f || m_pos.y > height)
        return;
    DrawOverheadLabel(*this);
}
