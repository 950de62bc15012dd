// The ad boards of a world's background: billboards that travel with a row of hills and banner
// planes towed across the sky. The background builds them with their frame picture, place and
// margins; here they are moved, drawn (frame, black field, the channel's picture) and measured in
// screen pixels, reported at most every 200 ms. A channel seen on no board is paused.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <vector>

class SurfaceAnim;
class SurfaceAnzuChannel;

struct BackgroundAdBoard {
    SurfaceAnzuChannel* channel = nullptr;
    // The inner rectangle as last drawn, in screen pixels.
    CL_Rect<float> drawn;
    CL_Rect<float> inner;
    float aspect = 0.0f;
    float visibility = 0.0f;
    float viewability = 0.0f;
    SurfaceAnim* frame = nullptr;
    // Where the outer rectangle's top-left corner goes before the horizontal offset.
    CL_Vec2<float> origin;
    CL_Rect<float> outer;
    CL_Vec2<float> margin;
    float frameScale = 1.0f;
};

// A row of billboards moved by offset.x; each frame drawn at the row's uniform scale.
void DrawBackgroundAdBoards(std::vector<BackgroundAdBoard>& boards, const CL_Vec2<float>& offset);
// One board moved by offset.x; its frame drawn unscaled, or stretched to the outer rectangle with `fit`.
void DrawBackgroundAdBoard(BackgroundAdBoard& board, const CL_Vec2<float>& offset, bool fit);
// At most every 200 ms: the visibility pass over the boards drawn this frame, with the background's
// own occluding rectangles (its clouds).
void ReportBackgroundAdVisibility(std::vector<BackgroundAdBoard>& drawn, const std::vector<CL_Rect<float>>& occluders);
// The next visibility pass runs at once.
void ResetBackgroundAdReportTimer();
