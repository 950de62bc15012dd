/*
 * Places, draws and reports a background's ad boards. Both draw functions first move a board with
 * MoveBoard, which refreshes its rectangles, and then paint it with DrawBoardParts.
 * ReportBackgroundAdVisibility reads those rectangles, so it belongs after the frame's drawing; it
 * turns each board into a sample and lets RunAdVisibilityPass measure it and write the results
 * back. The only state kept between calls here is the time of the next report.
 */
#include "source/store/BackgroundAdBoards.h"

#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/renderer/SurfaceAnzuChannel.h"
#include "engine/util/ScreenUtils.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/AdChannelManager.h"
#include "source/store/AdVisibility.h"
#include "source/store/WorldAdRects.h"
#include "world/WorldCamera.h"
#include "world/WorldClock.h"

namespace {

constexpr uint32_t kBackgroundReportPeriodMs = 200;
constexpr uint32_t kBackgroundFieldColor = 0x000000FF;

// The world tick before which no report runs; 0 means there is no deadline.
uint32_t g_nextBackgroundReport = 0;

void MoveBoard(BackgroundAdBoard& board, const CL_Vec2<float>& offset)
{
    // The size comes from the old rectangle but the place from the fixed origin, so offsets do not
    // add up from frame to frame. With origin.x 100, offset.x -30, width 200 and margin.x 10,
    // outer spans 70 to 270 and inner 80 to 260. offset.y has no effect.
    const float width = board.outer.right - board.outer.left;
    const float height = board.outer.bottom - board.outer.top;
    const float left = board.origin.x + offset.x;
    const float top = board.origin.y;
    board.outer = {left, top, left + width, top + height};
    board.inner = {left + board.margin.x, top + board.margin.y, left + width - board.margin.x,
                   top + height - board.margin.y};
    board.drawn = board.inner;
}

void DrawBoardParts(BackgroundAdBoard& board, CL_Vec2<float> frameScale)
{
    if (board.frame)
        board.frame->BlitScaled(board.outer.left, board.outer.top, frameScale, kAlignTopLeft, kColorWhite);
    // The field goes over the frame and under the picture, so it is what shows while the channel
    // has no size. The size check below also keeps the scale from dividing by zero.
    DrawFilledRectFromRect(board.inner, kBackgroundFieldColor);
    SurfaceAnzuChannel* channel = board.channel;
    if (!channel || channel->GetWidth() <= 0 || channel->GetHeight() <= 0)
        return;
    const CL_Vec2<float> scale{(board.inner.right - board.inner.left) / static_cast<float>(channel->GetWidth()),
                               (board.inner.bottom - board.inner.top) / static_cast<float>(channel->GetHeight())};
    channel->BlitScaled(board.inner.left, board.inner.top, scale, kAlignTopLeft, kColorWhite, 0.0f, nullptr, false,
                        channel->m_bShowingKitImage != 0);
}

CL_Rect<float> ScreenRectToWorld(const CL_Rect<float>& rect)
{
    WorldCamera* camera = GetWorldCamera();
    CL_Vec2<float> topLeft{rect.left, rect.top};
    CL_Vec2<float> bottomRight{rect.right, rect.bottom};
    // Passing the rectangle through unchanged matches WorldPointToScreen in the pass, which also
    // leaves points alone without a camera.
    if (!camera)
        return rect;
    const CL_Vec2<float> a = camera->ScreenToWorld(topLeft);
    const CL_Vec2<float> b = camera->ScreenToWorld(bottomRight);
    return {a.x, a.y, b.x, b.y};
}

}  // namespace

void DrawBackgroundAdBoards(std::vector<BackgroundAdBoard>& boards, const CL_Vec2<float>& offset)
{
    if (!IsWorldAdActive())
        return;
    for (BackgroundAdBoard& board : boards) {
        MoveBoard(board, offset);
        DrawBoardParts(board, {board.frameScale, board.frameScale});
    }
}

void DrawBackgroundAdBoard(BackgroundAdBoard& board, const CL_Vec2<float>& offset, bool fit)
{
    if (!IsWindowsPlatform())
        return;
    MoveBoard(board, offset);
    CL_Vec2<float> scale{1.0f, 1.0f};
    if (fit && board.frame && board.frame->GetWidth() > 0 && board.frame->GetHeight() > 0)
        scale = {(board.outer.right - board.outer.left) / static_cast<float>(board.frame->GetWidth()),
                 (board.outer.bottom - board.outer.top) / static_cast<float>(board.frame->GetHeight())};
    DrawBoardParts(board, scale);
}

void ReportBackgroundAdVisibility(std::vector<BackgroundAdBoard>& drawn, const std::vector<CL_Rect<float>>& occluders)
{
    if (!IsWorldAdActive())
        return;
    const uint32_t now = GetWorldTick();
    // A report at tick 1000 sets the deadline to 1200: a call at 1100 returns, one at 1200
    // measures.
    if (g_nextBackgroundReport != 0 && now < g_nextBackgroundReport)
        return;
    const CL_Rect<float> screen = GetScreenRect();
    std::vector<AdBoardSample> samples;
    samples.reserve(drawn.size());
    for (BackgroundAdBoard& board : drawn) {
        AdBoardSample sample;
        sample.channel = board.channel;
        sample.onScreen = OverlapsWithArea(board.drawn, screen);
        sample.visibleRect = board.outer;
        sample.worldRect = ScreenRectToWorld(board.outer);
        // These pointers lead into `drawn`, which must not be resized until the pass has returned.
        sample.visibility = &board.visibility;
        sample.viewability = &board.viewability;
        samples.push_back(sample);
    }
    RunAdVisibilityPass(samples, occluders, AdBoardKind::Background);
    g_nextBackgroundReport = now + kBackgroundReportPeriodMs;
}

void ResetBackgroundAdReportTimer() { g_nextBackgroundReport = 0; }
