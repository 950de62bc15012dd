// The local player's tile overlays, drawn over the world's tiles before the avatar itself: the index
// of every tile in view while the world's grid switch is on (for those who may use its lock), the
// tiles in reach that the selected item can act on, and in music mode the note letter of every tile
// in reach with a band over the player's column of 14 rows.
#include "avatar/NetAvatar.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatarDrawUtils.h"
#include "avatar/NetAvatarRules.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "world/NoteSequencer.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldCamera.h"
#include "world/WorldTileMap.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/FloatToInt.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using NetAvatarRules::IsOneOf;

// Frames of the tile grid overlay sheet.
constexpr int32_t kOverlayFrameReach = 0;
constexpr int32_t kOverlayFramePlace = 1;
constexpr int32_t kOverlayFrameUse = 2;
constexpr int32_t kOverlayFrameTool = 3;
constexpr int32_t kOverlayFrameGrid = 4;
constexpr uint32_t kOverlayGridColor = 0xFFFFFF64;
constexpr uint32_t kOverlayWhite = 0xFFFFFF00;
constexpr uint32_t kOverlayMarkerColor = 0xFFFFFFFF;
constexpr uint32_t kMusicModeFlag = 0x10000;
// The flag 0x2 of an item's record: the tile can be used with the hand item of type 1.
constexpr uint16_t kItemFlagUsable = 0x2;
constexpr uint16_t kMarkedMachineItem = 5086;

// Selected items that show no reach, and the acting types of tools and seeds.
bool ShowsNoReach(int32_t type) { return IsOneOf(type, {8, 20, 107}); }
bool IsToolType(int32_t type) { return IsOneOf(type, {18, 22, 23, 28}); }
constexpr int32_t kSeedType = 19;

// What the overlays draw with: the camera, the tile map and the camera's zoom.
struct OverlayView {
    WorldCamera& camera;
    WorldTileMap& map;
    CL_Vec2<float> zoom;
};

std::optional<OverlayView> GetOverlayView()
{
    WorldCamera* camera = GetAvatarHost().GetCamera();
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    if (!camera || !map)
        return std::nullopt;
    return OverlayView{*camera, *map, camera->GetZoom()};
}

HXFont* GetOverlayFont()
{
    BaseApp* app = GetBaseApp();
    HXFont* font = app ? app->GetFont(0) : nullptr;
    return font && font->IsLoaded() ? font : nullptr;
}

// The tiles overlapping the avatar's rectangle widened by its reach on each side.
std::vector<Tile*> GetTilesInReach(const NetAvatar& avatar, WorldTileMap& map)
{
    const CL_Rect<float> own = avatar.GetRect();
    const float reach = GetAvatarHost().GetReachPixels();
    std::vector<Tile*> tiles;
    map.GetTilesInRect({own.left - reach, own.top - reach, own.right + reach, own.bottom + reach}, &tiles);
    return tiles;
}

int32_t ItemTypeOfId(int32_t id)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(id);
    return item ? item->type : -1;
}

// One overlay frame over a tile, scaled by the zoom.
void DrawOverlayFrame(SurfaceAnim& sheet, const OverlayView& view, const Tile& tile, int32_t frame, uint32_t color)
{
    const CL_Vec2<float> at = view.camera.WorldToScreen(tile.GetPixelPos());
    sheet.BlitScaledAnim(at.x, at.y, frame, 0, view.zoom, kAlignTopLeft, color);
}

// The machine that wants tending: a marker bobbing over it, flipping between two frames.
void DrawMachineMarker(const OverlayView& view, const Tile& tile)
{
    SurfaceAnim* particles = GetAvatarHost().GetParticleSheet();
    if (!particles)
        return;
    const int32_t frame = 2 + static_cast<int32_t>((GetAvatarHost().GetGameTick() / 200) % 2);
    const float raise = (SinPulseGame(2000) * 6.0f + 24.0f) * view.zoom.y;
    const CL_Vec2<float> at = view.camera.WorldToScreen(tile.GetPixelPos());
    particles->BlitScaledAnim(at.x, at.y - raise, frame, 0, view.zoom, kAlignTopLeft, kOverlayMarkerColor);
}

}  // namespace

void NetAvatar::DrawTileOverlays()
{
    if (!IsLocal())
        return;
    DrawTileIndexGrid();
    DrawReachPreview();
    DrawMusicOverlay();
}

void NetAvatar::DrawTileIndexGrid()
{
    const std::optional<OverlayView> view = GetOverlayView();
    World* world = view ? view->map.GetWorld() : nullptr;
    if (!world || !world->HasWorldLockAccess(m_userID))
        return;
    const Tile* gridSwitch = world->GetLeaderTile6282();
    SurfaceAnim* overlay = GetTileGridOverlaySurface();
    if (!gridSwitch || (gridSwitch->m_flags & TILEFLAG_ON) == 0 || !overlay)
        return;
    HXFont* font = GetOverlayFont();
    // Zoomed out, the numbers shrink and only every second or fourth is written.
    const float t = GetZoomOutProgress(view->zoom.y);
    const float size = std::clamp(t * t * 0.25f, 0.1f, 0.25f);
    const float textScale = std::min(ClampFontScaleToLinesPerScreenHeight(0, size, GetLabelFontLines()) * view->zoom.y,
                                     0.25f);
    const int32_t spacing = t > 0.95f ? 4 : t > 0.85f ? 2 : 1;
    std::vector<Tile*> tiles;
    view->map.GetTilesInRect(view->camera.GetViewRect(), &tiles);
    for (const Tile* tile : tiles) {
        const CL_Vec2<float> at = view->camera.WorldToScreen(tile->GetPixelPos());
        const int32_t shift = tile->m_y % 2 != 0 ? spacing / 2 : 0;
        if (font && (tile->m_x + shift) % spacing == 0) {
            const std::string index = std::to_string(view->map.GetWidth() * tile->m_y + tile->m_x);
            const CL_Vec2<float> centre{at.x + 16.0f * view->zoom.x, at.y + 16.0f * view->zoom.y};
            font->DrawAligned(centre.x + 1.0f, centre.y + 1.0f, index, kAlignCenter, textScale, kTileTextShadowColor);
            font->DrawAligned(centre.x, centre.y, index, kAlignCenter, textScale, kTileTextColor);
        }
        overlay->BlitScaledAnim(at.x, at.y, kOverlayFrameGrid, 0, view->zoom, kAlignTopLeft, kOverlayGridColor);
    }
}

void NetAvatar::DrawReachPreview()
{
    const std::optional<OverlayView> view = GetOverlayView();
    const int32_t selected = GetAvatarHost().GetSelectedItem();
    const int32_t type = ItemTypeOfId(selected);
    SurfaceAnim* overlay = GetTileGridOverlaySurface();
    if (!view || type < 0 || ShowsNoReach(type) || !overlay)
        return;
    const int32_t acting = GetSelectedItemActingType(selected);
    const bool tool = IsToolType(acting);
    const bool seed = acting == kSeedType;
    const uint32_t color = kOverlayWhite + static_cast<uint32_t>(TruncateToInt(50.0f + 20.0f * SinPulseSystem(1400)));
    const CL_Rect<float> own = GetRect();
    for (const Tile* tile : GetTilesInReach(*this, view->map)) {
        if (type == 0) {
            const int32_t stored = ItemTypeOfId(tile->m_foreground);
            if ((tile->m_foreground != 0 || tile->m_background != 0) && stored != 13 && stored != 15)
                DrawOverlayFrame(*overlay, *view, *tile, kOverlayFrameReach, color);
            continue;
        }
        if (type == 1) {
            const ItemInfo* stored = GetItemInfoManager()->GetItem(tile->m_foreground);
            if (!stored || (stored->flags & kItemFlagUsable) == 0)
                continue;
            const uint32_t alpha = static_cast<uint32_t>(TruncateToInt(190.0f + 60.0f * SinPulseSystem(1000)));
            DrawOverlayFrame(*overlay, *view, *tile, kOverlayFrameUse, kOverlayWhite + alpha);
            if (tile->GetVisibleForeground() == kMarkedMachineItem)
                DrawMachineMarker(*view, *tile);
            continue;
        }
        if (seed && !view->map.IsSolidBelow(tile))
            continue;
        if (tool)
            DrawOverlayFrame(*overlay, *view, *tile, kOverlayFrameTool, color);
        else if (tile->GetVisibleForeground() == 0 && (seed || !tile->OverlapsRect(own)))
            DrawOverlayFrame(*overlay, *view, *tile, kOverlayFramePlace, color);
    }
}

void NetAvatar::DrawMusicOverlay()
{
    const std::optional<OverlayView> view = GetOverlayView();
    const int32_t type = ItemTypeOfId(GetAvatarHost().GetSelectedItem());
    if (!view || type < 0 || IsOneOf(type, {0, 1, 8, 20, 107}) || (m_stateFlags2 & kMusicModeFlag) == 0)
        return;
    // Tile-sized labels: the offsets put each letter at its tile's centre.
    const NetAvatarLabelScale label =
        ComputeLabelScale(view->camera, 0.25f, 0.1f, 0, {static_cast<float>(kTileSize), static_cast<float>(kTileSize)});
    if (const Tile* under = GetTileUnderAvatar(*this))
        DrawMusicColumnHighlight(under->m_index);
    HXFont* font = GetOverlayFont();
    for (const Tile* tile : GetTilesInReach(*this, view->map))
        DrawNoteLetter(*tile, font, label.halfExtents, 1.0f, view->map.GetHeight(), view->zoom.y * 0.14f,
                       &view->camera, view->zoom);
}

void NetAvatar::DrawMusicColumnHighlight(int32_t tileIndex)
{
    const std::optional<OverlayView> view = GetOverlayView();
    const int32_t width = view ? view->map.GetWidth() : 0;
    if (width == 0 || tileIndex < 0)
        return;
    const int32_t firstRow = tileIndex / width / NoteSequencer::kBandRows * NoteSequencer::kBandRows;
    NoteSequencer::DrawNotePlayhead(view->camera, width, firstRow * width + tileIndex % width);
}
