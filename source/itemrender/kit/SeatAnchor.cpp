/*
 * Finds where effects go for a seated or sleeping avatar, either as a point on the seat tile or as
 * an offset from the avatar to its hand anchor.
 */
#include "itemrender/kit/SeatAnchor.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "world/Tile.h"

namespace {

constexpr uint16_t kSeatAnchorLowBench = 1604;

}  // namespace

const Tile* SeatTile(const AvatarRenderData& d)
{
    // The tile lookup dereferences the networked avatar, so the seated flag alone is not enough.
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

CL_Vec2<float> HandAnchorSeatOffset(const AvatarRenderData& d, bool withBed)
{
    const bool onBed = withBed && d.IsSleepingOnListedItem();
    if (!d.m_isSeated && !onBed)
        return {};
    CL_Vec2<float> o = d.m_handAnchor - d.m_pos;
    if (d.m_anchorTileItem == kSeatAnchorLowBench || onBed) {
        // With the hand anchor at y 100 and the avatar at y 90, the offset becomes 2 instead of
        // 10. Without a tile at the centre, x keeps its plain offset.
        o.y = d.m_handAnchor.y - d.m_pos.y - 8.0f;
        if (const Tile* tile = d.GetTileAtCenter())
            o.x = tile->GetCenterPos().x - d.m_handAnchor.x;
    }
    return o;
}
