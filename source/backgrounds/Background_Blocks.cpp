/*
 * Holds the chosen block item and a uniform zoom instead of drawing scenery. Both ways of choosing
 * a block pass through CheckBlockItem, so m_blockItem ends up as a drawable item or the default.
 */
#include "source/backgrounds/Background_Blocks.h"

#include "source/items/ItemInfo.h"

Background_Blocks::Background_Blocks()
{
    m_bTrackZoom = true;
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

void Background_Blocks::CheckBlockItem()
{
    // Id 0 is not looked up; like an id without an item, it leads to the default block.
    const ItemInfo* item = m_blockItem != 0 ? Host().GetItem(m_blockItem) : nullptr;
    const bool drawable = item && (item->type == 18 || item->type == 22 || item->type == 23 || item->type == 28);
    if (!drawable)
        m_blockItem = kDefaultBlock;
}

void Background_Blocks::ApplyTileSettings(const TileSettings& tile)
{
    if (tile.present) {
        SetBlock(tile.value, 1.0f);
    } else {
        m_blockItem = kDefaultBlock;
        m_blockValue = 1.0f;
        CheckBlockItem();
        Reset(true);
    }
    Reset(true);
}

void Background_Blocks::SetBlock(int32_t itemId, float value)
{
    m_blockValue = value;
    m_blockItem = itemId;
    CheckBlockItem();
    Reset(true);
}

void Background_Blocks::Reset(bool refreshWorld)
{
    if (refreshWorld)
        SetWorldRectFromMap();
    SetZoom(Host().GetCameraZoom());
}

void Background_Blocks::SetZoom(const CL_Vec2<float>& zoom)
{
    // Both axes take the x zoom, so {2, 3} is stored as {2, 2}.
    if (zoom.x != m_zoom.x || zoom.x != m_zoom.y)
        m_zoom = {zoom.x, zoom.x};
}

void Background_Blocks::RenderForeground(const CL_Vec2<float>&, float)
{
    DrawFadeOverlay();
}
