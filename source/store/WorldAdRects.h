// The ad boards of a world: rectangles of ad-board tiles, each shown through a channel of the
// ad-channel manager. The world renderer keeps the list, rebuilds it when the world's ad-board tiles
// change, draws it and reports it every frame.
#pragma once

#include "engine/core/CL_Rect.h"

#include <cstdint>
#include <vector>

struct AdChannel;
class Tile;
class WorldTileMap;

// Servers below this protocol know no ad boards.
inline constexpr int32_t kWorldAdProtocol = 132;

// Ad boards exist only on this platform and for servers of kWorldAdProtocol and up; the functions
// below do nothing otherwise.
bool IsWorldAdActive();

struct WorldAdRect {
    AdChannel* channel = nullptr;
    // The rectangle as it was last drawn, in world pixels; the visibility pass measures this copy.
    CL_Rect<float> drawn;
    CL_Rect<float> rect;
    float aspect = 0.0f;
    float visibility = 0.0f;
    float viewability = 0.0f;
};

// Groups the world's ad-board tiles into boards (no channels yet), after pausing every channel: a
// tile starts a board when the whole block of its item's size below and to its right holds the same
// item, is on the list and lies in no earlier board. Empty off this platform or below the protocol.
std::vector<WorldAdRect> BuildWorldAdRects(std::vector<Tile*> tiles, WorldTileMap& map);
// No kit delivers a picture, so nothing is drawn; each board with a channel records where it stood.
void DrawWorldAdRects(std::vector<WorldAdRect>& boards);
// At most every 200 ms: every channel that shows a board plays. The screen measures stay 0, as no kit
// takes reports.
void ReportWorldAdVisibility(std::vector<WorldAdRect>& boards, const std::vector<CL_Rect<float>>& occluders);
// The next visibility pass runs at once.
void ResetWorldAdReportTimer();
