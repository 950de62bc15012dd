// Lights of the late tile pass: some tiles shed light that lowers the darkness of the fading
// backgrounds around them while they can see them. The step is bounded so that a world full of
// lights cannot stall a frame: at most kMaxLightsPerFrame lights act in one frame (the first ones
// of the visible-tile list), and each looks only at the 11 x 11 tiles around it (a light reaches
// 160 pixels at most), so a frame makes at most 128 x 121 reach tests of up to four lines each.
#include "world/WorldRenderer.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/Variant.h"
#include "engine/util/MathUtils.h"
#include "source/App.h"
#include "source/items/ItemPredicates.h"
#include "world/ILocalPlayer.h"
#include "world/Tile.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <cmath>

namespace {

constexpr size_t kMaxLightsPerFrame = 128;
// The largest radius of a light, in tiles, rounded up.
constexpr int32_t kLightReachTiles = 5;

float LightsGraphicDetail()
{
    App* app = GetExistingApp();
    return app ? app->GetVar("graphic_detail")->GetFloat() : 1.0f;
}

}  // namespace

// Item 4704 shines only for a local player whose special-mode switch (that of gate 4706) is on.
bool WorldRenderer::IsLightTile(const Tile& tile)
{
    const int32_t visual = GetTileItem(tile.m_foreground) ? GetTileItem(tile.m_foreground)->visualEffect : 0;
    const uint16_t shown = tile.GetVisibleForeground();
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (player && ((shown == 4704 && player->IsGateSwitchOn(4706)) || player->IsChallengeTile(&tile)))
        return true;
    return visual == 34 || visual == 45 || shown == 2978 || shown == 9268 ||
           (visual == 35 && (tile.m_flags & TILEFLAG_ON) != 0);
}

bool WorldRenderer::IsLineClear(CL_Vec2<float> from, CL_Vec2<float> to)
{
    WorldTileMap* map = GetTileMap();
    if (!map)
        return false;
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const auto k = static_cast<int32_t>(length / 16.0f);
    if (k == 0)
        return true;
    const CL_Vec2<float> step{(to.x - from.x) / static_cast<float>(k), (to.y - from.y) / static_cast<float>(k)};
    const Tile* current = map->GetTileAtPixel(from);
    CL_Vec2<float> point = from;
    for (int32_t i = 0; i < k; ++i) {
        const Tile* tile = map->GetTileAtPixel(point);
        if (!tile)
            return false;
        if (tile != current && tile->IsSolidFor(-1, m_pWorld, true))
            return false;
        point = {point.x + step.x, point.y + step.y};
        current = tile;
    }
    return true;
}

bool WorldRenderer::CanLightReach(Tile* light, Tile* target, float radius, float* distanceOut)
{
    const CL_Vec2<float> a = light->GetPixelPos();
    const CL_Vec2<float> b = target->GetPixelPos();
    const float d = std::hypot(b.x - a.x, b.y - a.y);
    *distanceOut = d;
    if (d > radius)
        return false;
    return IsCornerLineClear({a.x, a.y, a.x + 32.0f, a.y + 32.0f}, b);
}

bool WorldRenderer::IsCornerLineClear(const CL_Rect<float>& box, CL_Vec2<float> tile)
{
    const CL_Vec2<float> l{box.left + 1.0f, box.top + 1.0f};
    const float w = box.right - box.left - 2.0f;
    const float h = box.bottom - box.top - 2.0f;
    return IsLineClear(l, tile) || IsLineClear({l.x + w, l.y}, {tile.x + 32.0f, tile.y}) ||
           IsLineClear({l.x + w, l.y + h}, {tile.x + 32.0f, tile.y + 32.0f}) ||
           IsLineClear({l.x, l.y + h}, {tile.x, tile.y + 32.0f});
}

void WorldRenderer::ApplyTileLights(const std::vector<Tile*>& tiles)
{
    WorldTileMap* map = GetTileMap();
    if (!map || m_fadeOverride >= 0.0f || LightsGraphicDetail() <= 0.3f)
        return;
    // The tiles of the visible list are those of the view's cells.
    const CL_Rect<float> view = m_camera.GetViewRect();
    const auto cell = [](float pixel) { return TruncateToInt(std::floor(pixel / 32.0f)); };
    const int32_t firstColumn = cell(view.left);
    const int32_t lastColumn = cell(view.right - 1.0f);
    const int32_t firstRow = cell(view.top);
    const int32_t lastRow = cell(view.bottom - 1.0f);
    const uint32_t now = GetWorldTick();
    size_t lights = 0;
    for (Tile* light : tiles) {
        if (!IsLightTile(*light))
            continue;
        if (++lights > kMaxLightsPerFrame)
            return;
        const uint32_t phase = static_cast<uint32_t>((light->m_x + light->m_y) * 100) + now;
        const float radius = (SinPulse(4000, phase) * 0.25f + 1.0f) * 128.0f;
        for (int32_t dy = -kLightReachTiles; dy <= kLightReachTiles; ++dy) {
            for (int32_t dx = -kLightReachTiles; dx <= kLightReachTiles; ++dx) {
                Tile* target = map->GetTile(light->m_x + dx, light->m_y + dy);
                if (!target || target == light || !IsFadingTileItem(target->m_background) ||
                    target->m_x < firstColumn || target->m_x > lastColumn || target->m_y < firstRow ||
                    target->m_y > lastRow)
                    continue;
                float distance = 0.0f;
                if (!CanLightReach(light, target, radius, &distance))
                    continue;
                const float q = distance / radius;
                if (target->m_foregroundFade > q) {
                    target->m_foregroundFade -= 0.2f;
                    if (target->m_foregroundFade < q)
                        target->m_foregroundFade = q;
                }
            }
        }
    }
}
