/*
 * Measures ad boards against the screen and hands the ad-channel manager one result per channel.
 * RunAdVisibilityPass gathers the screen, the interface rectangles, the game logic and the tile
 * map once into a PassContext, then walks the boards: an on-screen board gets its clipped area and
 * a grid of sample points, each put through PointHidden. The per-board numbers are written through
 * the pointers in the sample, while two maps keyed by channel id collect the summed area and the
 * best viewability. Reporting comes last, because a channel's totals are known only after its last
 * board.
 */
#include "source/store/AdVisibility.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/util/ScreenUtils.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetObjectManager.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/AdChannelManager.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldCamera.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kSampleColumns = 4;
constexpr int kSampleRows = 3;
// The inset is in world pixels and does not scale with the board. The grid stays inside a board
// more than 64 wide and 48 high: at a width of 64 the last column already falls on the edge, 48 +
// 16 = 64.
constexpr float kSampleInset = 16.0f;
constexpr uint16_t kWorldHidingBackgrounds[] = {3556, 298};
constexpr uint16_t kWorldHidingFlags = 0x400 | 0x1000;
constexpr uint16_t kBackgroundHidingFlag = 0x400;

// The open menus whose drawn rectangles hide ad boards.
constexpr const char* kHidingMenus[] = {"GenericDialog", "GameMenu", "PauseMenu", "InventoryBGMenu", "LogDisplayEntity"};

CL_Rect<float> Upright(const CL_Rect<float>& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

std::vector<CL_Rect<float>> InterfaceRects()
{
    // The console rectangle is in the list even when there is no root entity to search for menus.
    std::vector<CL_Rect<float>> rects{GetConsoleScreenRect()};
    Entity* root = GetEntityRoot();
    if (!root)
        return rects;
    for (const char* name : kHidingMenus) {
        if (Entity* menu = root->GetEntityByName(name))
            GetVisibleGUIRectsEntity(menu, &rects);
    }
    return rects;
}

bool InsideAny(const std::vector<CL_Rect<float>>& rects, CL_Vec2<float> point)
{
    return std::any_of(rects.begin(), rects.end(), [&](const CL_Rect<float>& r) { return r.Contains(point); });
}

// A world board is hidden only by the two listed backgrounds or either flag of the mask; a
// background board by any visible foreground, any non-zero background or the one flag. A tile with
// background 10, no foreground and no flags leaves a world board visible and hides a background
// board.
bool TileHides(const Tile* tile, AdBoardKind kind)
{
    if (!tile)
        return false;
    if (kind == AdBoardKind::World) {
        const bool background = std::find(std::begin(kWorldHidingBackgrounds), std::end(kWorldHidingBackgrounds),
                                          tile->m_background) != std::end(kWorldHidingBackgrounds);
        return background || (tile->m_flags & kWorldHidingFlags) != 0;
    }
    return tile->GetVisibleForeground() != 0 || tile->m_background != 0 || (tile->m_flags & kBackgroundHidingFlag) != 0;
}

bool AvatarHides(GameLogicComponent* logic, const CL_Rect<float>& screen, CL_Vec2<float> point)
{
    WorldCamera* camera = logic->GetWorldCamera();
    NetObjectManager* objects = logic->GetNetObjectManager();
    size_t cursor = 0;
    for (NetBase* object = objects->GetFirstObject(&cursor); object; object = objects->GetNextObject(&cursor)) {
        auto* avatar = dynamic_cast<NetAvatar*>(object);
        // The avatar's screen rectangle is compared with the screen, but its world rectangle with
        // the point, which is in world pixels. Without a camera no avatar hides anything.
        if (avatar && camera && OverlapsWithArea(avatar->GetScreenRect(*camera), screen) &&
            avatar->GetRect().Contains(point))
            return true;
    }
    return false;
}

bool DroppedObjectHides(GameLogicComponent* logic, CL_Vec2<float> point)
{
    World* world = logic->GetWorld();
    if (!world)
        return false;
    const auto& objects = world->GetObjectMap().GetObjects();
    return std::any_of(objects.begin(), objects.end(), [&](const WorldObject& o) { return o.GetRect().Contains(point); });
}

CL_Vec2<float> WorldPointToScreen(CL_Vec2<float> point)
{
    WorldCamera* camera = GetWorldCamera();
    return camera ? camera->WorldToScreen(point) : point;
}

// What stays the same for every board of one pass. `occluders` points at the caller's vector,
// which must outlive the pass; `logic` and `tiles` may be null, which skips their tests.
struct PassContext {
    CL_Rect<float> screen;
    const std::vector<CL_Rect<float>>* occluders = nullptr;
    std::vector<CL_Rect<float>> interfaceRects;
    AdBoardKind kind = AdBoardKind::World;
    GameLogicComponent* logic = nullptr;
    WorldTileMap* tiles = nullptr;
};

// Works in two coordinate systems: tiles, avatars and dropped objects are tested with the world
// point, the screen and the covering rectangles with its screen position.
bool PointHidden(const PassContext& pass, CL_Vec2<float> point)
{
    const CL_Vec2<float> onScreen = WorldPointToScreen(point);
    if (!pass.screen.Contains(onScreen))
        return true;
    if (pass.tiles && TileHides(pass.tiles->GetTileAtPixel(point), pass.kind))
        return true;
    if (InsideAny(*pass.occluders, onScreen) || InsideAny(pass.interfaceRects, onScreen))
        return true;
    return pass.logic && (AvatarHides(pass.logic, pass.screen, point) || DroppedObjectHides(pass.logic, point));
}

float MeasureViewability(const PassContext& pass, const CL_Rect<float>& worldRect)
{
    int unhidden = 0;
    const float width = worldRect.right - worldRect.left;
    const float height = worldRect.bottom - worldRect.top;
    for (int row = 0; row < kSampleRows; ++row) {
        for (int column = 0; column < kSampleColumns; ++column) {
            // For a board of 128 by 96 at (0, 0) the columns fall at x 16, 48, 80 and 112 and the
            // rows at y 16, 48 and 80.
            const CL_Vec2<float> point{worldRect.left + column * width / kSampleColumns + kSampleInset,
                                       worldRect.top + row * height / kSampleRows + kSampleInset};
            unhidden += PointHidden(pass, point) ? 0 : 1;
        }
    }
    return static_cast<float>(unhidden) / static_cast<float>(kSampleColumns * kSampleRows);
}

}  // namespace

bool OverlapsWithArea(const CL_Rect<float>& a, const CL_Rect<float>& b) { return Upright(a).Overlaps(Upright(b)); }

// Rectangles that do not meet give an inverted result, with left past right or top past bottom, so
// the pass clips only boards flagged as on screen.
CL_Rect<float> ClipRect(const CL_Rect<float>& rect, const CL_Rect<float>& clip)
{
    const CL_Rect<float> r = Upright(rect);
    const CL_Rect<float> c = Upright(clip);
    return {std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right), std::min(r.bottom, c.bottom)};
}

CL_Rect<float> WorldRectToScreen(const CL_Rect<float>& rect)
{
    const CL_Vec2<float> topLeft = WorldPointToScreen({rect.left, rect.top});
    const CL_Vec2<float> bottomRight = WorldPointToScreen({rect.right, rect.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void RunAdVisibilityPass(std::vector<AdBoardSample>& boards, const std::vector<CL_Rect<float>>& occluders,
                         AdBoardKind kind)
{
    PassContext pass;
    pass.screen = GetScreenRect();
    pass.occluders = &occluders;
    pass.interfaceRects = InterfaceRects();
    pass.kind = kind;
    pass.logic = GetGameLogic();
    pass.tiles = GetWorldTileMap();
    const float screenArea = (pass.screen.right - pass.screen.left) * (pass.screen.bottom - pass.screen.top);
    std::map<int32_t, float> areas;
    std::map<int32_t, float> best;
    for (AdBoardSample& board : boards) {
        if (!board.channel)
            continue;
        const int32_t kitId = board.channel->m_channelId;
        float viewability = 0.0f;
        if (board.onScreen) {
            const CL_Rect<float> visible = ClipRect(board.visibleRect, pass.screen);
            const float area = (visible.right - visible.left) * (visible.bottom - visible.top);
            *board.visibility = screenArea > 0.0f ? area / screenArea : 0.0f;
            // Areas are summed without merging overlaps: two boards of a tenth of the screen each
            // report 0.2.
            areas[kitId] += area;
            viewability = MeasureViewability(pass, board.worldRect);
        } else {
            // Enters the channel with no area, so one whose boards are all off screen still
            // reaches the report loop; a sum already collected stays as it is.
            areas.try_emplace(kitId, 0.0f);
            // An off-screen background board keeps its last visibility value.
            if (kind == AdBoardKind::World)
                *board.visibility = 0.0f;
        }
        *board.viewability = viewability;
        // The best board counts, not the average: boards at 0.25 and 0.75 give the channel 0.75.
        const auto known = best.find(kitId);
        if (known == best.end() || viewability > known->second)
            best[kitId] = viewability;
    }
    AdChannelManager* channels = GetAdChannels();
    if (!channels)
        return;
    for (const auto& [kitId, area] : areas) {
        const float visibility = screenArea > 0.0f ? area / screenArea : 0.0f;
        const float viewability = best.count(kitId) ? best[kitId] : 0.0f;
        // A background channel needs both numbers to be non-zero: one whose sample points are all
        // hidden is paused even though its boards cover part of the screen. A paused channel gets
        // no ReportVisibility call.
        if (kind == AdBoardKind::World || (visibility != 0.0f && viewability != 0.0f)) {
            channels->SetChannelPlaying(kitId, true);
            channels->ReportVisibility(kitId, visibility, viewability);
        } else {
            channels->SetChannelPlaying(kitId, false);
        }
    }
}
