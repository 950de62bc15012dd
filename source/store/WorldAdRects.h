// The ad boards of a world: rectangles of ad-board tiles, each shown through a channel of the
// ad-channel manager. The world renderer keeps the list, rebuilds it when the world's ad-board tiles
// change or a world loads (giving each board the channel of its shape), draws it every frame and
// reports what the player sees of it at most every 200 ms.
#pragma once

#include "engine/core/CL_Rect.h"

#include <cstdint>
#include <vector>

class SurfaceAnzuChannel;
class Tile;
class WorldTileMap;

// Servers below this protocol know no ad boards.
inline constexpr int32_t kWorldAdProtocol = 132;

// Ad boards exist only on this platform and for servers of kWorldAdProtocol and up; the functions
// below do nothing otherwise.
bool IsWorldAdActive();

struct WorldAdRect {
    SurfaceAnzuChannel* channel = nullptr;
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
// Each board with a channel: a black field, then the channel's picture over it a pixel wider on
// each side, flipped while the channel shows the kit's image.
void DrawWorldAdRects(std::vector<WorldAdRect>& boards);
// At most every 200 ms: the visibility pass over the boards; every measured channel plays.
void ReportWorldAdVisibility(std::vector<WorldAdRect>& boards, const std::vector<CL_Rect<float>>& occluders);
// The next visibility pass runs at once.
void ResetWorldAdReportTimer();
