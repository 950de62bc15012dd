#include "itemrender/kit/SeatAnchor.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "world/Tile.h"

const Tile* SeatTile(const AvatarRenderData& d)
{
    return d.m_isSeated && d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : nullptr;
}

CL_Vec2<float> SeatAnchor(const AvatarRenderData& d, CL_Vec2<float> standing, const SeatOffsets& offsets)
{
    const Tile* seat = SeatTile(d);
    if (!seat)
        return standing;
    return ComputeTileAnchoredPosition(d.m_rect, d.m_scale, d.m_facingLeft != 0, true, seat->GetVisibleForeground(),
                                       offsets.side, offsets.step, offsets.lift, offsets.drop);
}
