// The visibility pass that the world's and the background's ad boards share: how much of the
// screen each channel's boards cover (visibility) and the best share of sample points nothing hides
// on one of its boards (viewability), reported to the ad-channel manager per channel in ascending
// kit id order. Twelve sample points a board, four to a row in three rows; a point is hidden when it
// lies off the screen, under a tile that hides it, under one of the caller's occluding rectangles,
// an avatar, a dropped object, the chat console or an open menu. Game thread only.
#pragma once

#include "engine/core/CL_Rect.h"

#include <cstdint>
#include <vector>

class SurfaceAnzuChannel;

// One board as the pass measures it.
struct AdBoardSample {
    SurfaceAnzuChannel* channel = nullptr;
    // The board's rectangle on screen, when it overlaps the screen.
    bool onScreen = false;
    CL_Rect<float> visibleRect;
    // The rectangle the sample points are taken from, in world pixels.
    CL_Rect<float> worldRect;
    // Written by the pass.
    float* visibility = nullptr;
    float* viewability = nullptr;
};

enum class AdBoardKind { World, Background };

// A strict overlap of rectangles given by corners in either order.
bool OverlapsWithArea(const CL_Rect<float>& a, const CL_Rect<float>& b);
// The rectangle clipped to `clip`; both upright.
CL_Rect<float> ClipRect(const CL_Rect<float>& rect, const CL_Rect<float>& clip);
// The world point through the game's camera (as it stands without one).
CL_Rect<float> WorldRectToScreen(const CL_Rect<float>& rect);

// Measures the boards and reports each channel. World boards play whatever they measured; a
// background channel seen nowhere is paused.
void RunAdVisibilityPass(std::vector<AdBoardSample>& boards, const std::vector<CL_Rect<float>>& occluders,
                         AdBoardKind kind);
