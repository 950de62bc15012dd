// The darkness over the tiles of fading backgrounds: each is shaded black by the fade the tile
// passes computed in the frame before, so what is drawn trails the fade by one frame. A tile
// barely shaded (under alpha 11) is left out. While the player's sight limit burns, the darkness is
// dark green.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/items/ItemPredicates.h"
#include "source/items/PlayerItems.h"
#include "world/ILocalPlayer.h"
#include "world/WorldLinks.h"
#include "world/Tile.h"

namespace {

constexpr int32_t kLeastDarknessAlpha = 11;
constexpr uint32_t kSightLimitGreen = 0x00800000;

bool IsSightLimitActive()
{
    const ILocalPlayer* player = GetLocalPlayerLink();
    const PlayerItems* items = player ? player->GetPlayerItems() : nullptr;
    return items && items->IsWornLightActive();
}

}  // namespace

bool WorldRenderer::HasDarkenedTiles(const std::vector<Tile*>& tiles)
{
    for (const Tile* tile : tiles) {
        if (tile->m_foregroundFade > 0.0f && IsFadingTileItem(tile->m_background))
            return true;
    }
    return false;
}

void WorldRenderer::DrawDarkness(const std::vector<Tile*>& tiles)
{
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    const uint32_t tint = IsSightLimitActive() ? kSightLimitGreen : 0;
    for (Tile* tile : tiles) {
        if (!IsFadingTileItem(tile->m_background))
            continue;
        if (tile->m_fadePrevious > 0.0f && m_pWaterSheet) {
            const int32_t alpha = tile->m_fadeFull ? 255 : static_cast<int32_t>(tile->m_fadePrevious * 255.0f);
            if (alpha >= kLeastDarknessAlpha) {
                const CL_Vec2<float> p = m_camera.WorldToScreen({tile->m_x * 32.0f, tile->m_y * 32.0f});
                m_pWaterSheet->BlitScaledAnim(p.x, p.y, 0, 0, zoom, kAlignTopLeft, tint + static_cast<uint32_t>(alpha),
                                              0.0f, {}, false, false, &g_globalBatcher);
            }
        }
        tile->m_fadePrevious = tile->m_foregroundFade;
    }
    g_globalBatcher.Flush();
}
