// Building, drawing and reporting the world's ad boards; see WorldAdRects.h.
#include "source/store/WorldAdRects.h"

#include "engine/core/BaseApp.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/SurfaceAnzuChannel.h"
#include "engine/util/ScreenUtils.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/AdChannelManager.h"
#include "source/store/AdVisibility.h"
#include "world/Tile.h"
#include "world/WorldClock.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

// The board stands this far inside its block of tiles.
constexpr float kBoardMargin = 2.0f;
constexpr uint32_t kReportPeriodMs = 200;
constexpr uint32_t kBoardFieldColor = 0x000000FF;

struct BoardSize {
    int32_t item;
    int32_t width;
    int32_t height;
};

// Item, then width and height in tiles: item 10872 makes a board 3 wide and 2 high.
constexpr BoardSize kBoardSizes[] = {{10872, 3, 2}, {10874, 7, 1}};
constexpr BoardSize kDefaultBoardSize = {10870, 4, 3};

// The earliest tick of the next visibility pass; 0 runs it at once.
uint32_t g_nextWorldReport = 0;

// An item missing from the list gets the 4 by 3 default, so the caller must pass ad-board tiles
// only.
BoardSize BoardSizeOf(int32_t item)
{
    for (const BoardSize& size : kBoardSizes) {
        if (size.item == item)
            return size;
    }
    return kDefaultBoardSize;
}

// Tested with tile centres, which stay inside a board's rectangle although it is drawn in by the
// margin.
bool InAnyBoard(const std::vector<WorldAdRect>& boards, CL_Vec2<float> point)
{
    return std::any_of(boards.begin(), boards.end(), [&](const WorldAdRect& board) { return board.rect.Contains(point); });
}

bool BlockIsBoard(const Tile& first, BoardSize size, const std::vector<Tile*>& tiles, WorldTileMap& map,
                  const std::vector<WorldAdRect>& boards)
{
    for (int32_t c = 0; c < size.width; ++c) {
        for (int32_t r = 0; r < size.height; ++r) {
            const Tile* tile = map.GetTile(first.m_x + c, first.m_y + r);
            // A null tile means the block runs past the map. Being on the list matters as well as
            // the item, and a tile already covered by a board cannot be used twice.
            if (!tile || tile->GetVisibleForeground() != first.GetVisibleForeground() ||
                std::find(tiles.begin(), tiles.end(), tile) == tiles.end() || InAnyBoard(boards, tile->GetCenterPos()))
                return false;
        }
    }
    return true;
}

}  // namespace

bool IsWorldAdActive() { return IsWindowsPlatform() && GetServerProtocolVersion() >= kWorldAdProtocol; }

std::vector<WorldAdRect> BuildWorldAdRects(std::vector<Tile*> tiles, WorldTileMap& map)
{
    std::vector<WorldAdRect> boards;
    if (!IsWorldAdActive())
        return boards;
    if (AdChannelManager* channels = GetAdChannels())
        channels->PauseAllChannels();
    // Nulls must go before the sort, whose comparison reads both tiles.
    std::erase(tiles, nullptr);
    // The first fitting tile claims its whole block, so sorting by index makes the result
    // independent of the order in which the caller collected the tiles.
    std::stable_sort(tiles.begin(), tiles.end(), [](const Tile* a, const Tile* b) { return a->m_index < b->m_index; });
    for (const Tile* tile : tiles) {
        if (InAnyBoard(boards, tile->GetCenterPos()))
            continue;
        const BoardSize size = BoardSizeOf(tile->GetVisibleForeground());
        if (!BlockIsBoard(*tile, size, tiles, map, boards))
            continue;
        WorldAdRect board;
        const CL_Vec2<float> topLeft = tile->GetPixelPos();
        // With 32-pixel tiles a 3 by 2 block spans 96 by 64 pixels; the margin leaves 92 by 60, an
        // aspect of about 1.53.
        const CL_Vec2<float> extent{static_cast<float>(size.width * kTileSize), static_cast<float>(size.height * kTileSize)};
        board.rect = {topLeft.x + kBoardMargin, topLeft.y + kBoardMargin, topLeft.x + extent.x - kBoardMargin,
                      topLeft.y + extent.y - kBoardMargin};
        board.aspect = (board.rect.right - board.rect.left) / (board.rect.bottom - board.rect.top);
        boards.push_back(board);
    }
    return boards;
}

void DrawWorldAdRects(std::vector<WorldAdRect>& boards)
{
    if (!IsWorldAdActive())
        return;
    for (WorldAdRect& board : boards) {
        SurfaceAnzuChannel* channel = board.channel;
        // A board without a channel is neither painted nor given a new drawn rectangle.
        if (!channel)
            continue;
        // Recorded before the channel's size is checked, so a channel that has no picture yet
        // still gets its black field and is measured.
        board.drawn = board.rect;
        const CL_Rect<float> screen = WorldRectToScreen(board.rect);
        DrawFilledRectFromRect(screen, kBoardFieldColor);
        // Rounded outwards and then widened by a pixel: edges at 10.4 and 99.2 become 9 and 101,
        // so no strip of the field shows beside the picture.
        const float left = std::floor(screen.left) - 1.0f;
        const float top = std::floor(screen.top) - 1.0f;
        const float right = std::ceil(screen.right) + 1.0f;
        const float bottom = std::ceil(screen.bottom) + 1.0f;
        // The size divides below, so an empty channel has to stop here.
        if (channel->GetWidth() <= 0 || channel->GetHeight() <= 0)
            continue;
        const CL_Vec2<float> scale{(right - left) / static_cast<float>(channel->GetWidth()),
                                   (bottom - top) / static_cast<float>(channel->GetHeight())};
        if (scale.x != 0.0f && scale.y != 0.0f)
            channel->BlitScaled(left, top, scale, kAlignTopLeft, kColorWhite, 0.0f, nullptr, false,
                                channel->m_bShowingKitImage != 0);
    }
}

void ReportWorldAdVisibility(std::vector<WorldAdRect>& boards, const std::vector<CL_Rect<float>>& occluders)
{
    if (!IsWorldAdActive())
        return;
    const uint32_t now = GetWorldTick();
    if (g_nextWorldReport != 0 && now < g_nextWorldReport)
        return;
    std::vector<AdBoardSample> samples;
    samples.reserve(boards.size());
    const CL_Rect<float> screen = GetScreenRect();
    for (WorldAdRect& board : boards) {
        AdBoardSample sample;
        sample.channel = board.channel;
        // Measures where the board was last drawn, not where its rectangle may have moved since.
        const CL_Rect<float> projected = WorldRectToScreen(board.drawn);
        sample.onScreen = OverlapsWithArea(projected, screen);
        sample.visibleRect = projected;
        sample.worldRect = board.drawn;
        // The samples point into the boards themselves, so the vector must not grow or shrink
        // until the pass has returned.
        sample.visibility = &board.visibility;
        sample.viewability = &board.viewability;
        samples.push_back(sample);
    }
    RunAdVisibilityPass(samples, occluders, AdBoardKind::World);
    // Counted from this pass, not from the missed due time: a pass due at 1200 that runs at 1250
    // sets the next one to 1450.
    g_nextWorldReport = now + kReportPeriodMs;
}

void ResetWorldAdReportTimer() { g_nextWorldReport = 0; }
