// Building, drawing and reporting the world's ad boards; see WorldAdRects.h.
#include "source/store/WorldAdRects.h"

#include "source/session/ServerProtocolVersion.h"
#include "source/store/AdChannelManager.h"
#include "world/Tile.h"
#include "world/WorldClock.h"
#include "world/WorldTileMap.h"

#include <algorithm>

namespace {

// The board stands this far inside its block of tiles.
constexpr float kBoardMargin = 2.0f;
constexpr uint32_t kReportPeriodMs = 200;

struct BoardSize {
    int32_t item;
    int32_t width;
    int32_t height;
};

constexpr BoardSize kBoardSizes[] = {{10872, 3, 2}, {10874, 7, 1}};
constexpr BoardSize kDefaultBoardSize = {10870, 4, 3};

// The earliest tick of the next visibility pass; 0 runs it at once.
uint32_t g_nextWorldReport = 0;

BoardSize BoardSizeOf(int32_t item)
{
    for (const BoardSize& size : kBoardSizes) {
        if (size.item == item)
            return size;
    }
    return kDefaultBoardSize;
}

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
    std::erase(tiles, nullptr);
    std::stable_sort(tiles.begin(), tiles.end(), [](const Tile* a, const Tile* b) { return a->m_index < b->m_index; });
    for (const Tile* tile : tiles) {
        if (InAnyBoard(boards, tile->GetCenterPos()))
            continue;
        const BoardSize size = BoardSizeOf(tile->GetVisibleForeground());
        if (!BlockIsBoard(*tile, size, tiles, map, boards))
            continue;
        WorldAdRect board;
        const CL_Vec2<float> topLeft = tile->GetPixelPos();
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
        if (board.channel)
            board.drawn = board.rect;
    }
}

void ReportWorldAdVisibility(std::vector<WorldAdRect>& boards, const std::vector<CL_Rect<float>>&)
{
    if (!IsWorldAdActive())
        return;
    const uint32_t now = GetWorldTick();
    if (g_nextWorldReport != 0 && now < g_nextWorldReport)
        return;
    AdChannelManager* channels = GetAdChannels();
    for (WorldAdRect& board : boards) {
        if (board.channel && channels)
            channels->SetChannelPlaying(board.channel, true);
    }
    g_nextWorldReport = now + kReportPeriodMs;
}

void ResetWorldAdReportTimer() { g_nextWorldReport = 0; }
