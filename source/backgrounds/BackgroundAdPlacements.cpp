/*
 * Builds ad boards from a picture, a rectangle and a channel, and carries copies of them from
 * drawing to reporting. ResetRows has to size the rows before AddRowPlacement can fill them, and
 * StandLastRowPlacement then adjusts the board added last. DrawRow and UpdateMoving draw boards
 * and append copies to m_drawn, which Report hands on and then empties. The boards point at their
 * pictures without owning them, so m_frames must hold a picture for as long as a board in m_rows,
 * m_moving or m_drawn refers to it.
 */
#include "source/backgrounds/BackgroundAdPlacements.h"

#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/BackgroundHost.h"
#include "source/store/AdChannelManager.h"
#include "source/world/Tile.h"
#include "source/world/TileExtra.h"
#include "source/world/TileExtraRoles.h"

namespace {

bool AdsRun()
{
    return GetBackgroundHost().AdsAvailable();
}

}  // namespace

void BackgroundAdPlacements::ResetRows(int32_t count)
{
    if (!AdsRun())
        return;
    // A negative count gives no rows rather than a huge size_t. The board lists, m_drawn included,
    // are emptied before m_frames releases the pictures they point at.
    m_rows.assign(static_cast<size_t>(count > 0 ? count : 0), {});
    m_moving.clear();
    m_movingSpeed.clear();
    m_movingX.clear();
    m_waitMs.clear();
    m_waitResetMs.clear();
    m_drawn.clear();
    m_frames.clear();
}

// Fills the record in place. The caller must keep record.frame alive after copying the board, as
// both Add methods do by moving it into m_frames; otherwise the picture dies with the record and
// board.frame dangles.
void BackgroundAdPlacements::CreatePlacement(AdPlacement& record, const CL_Vec2<float>& offset, float width,
                                             float height, float insetX, float insetY, int32_t placementId,
                                             const std::string& path, bool smoothing, bool widthFromTexture,
                                             bool heightFromTexture, float scale)
{
    record.frame = std::make_shared<SurfaceAnim>();
    const std::string resolved = GetBackgroundHost().ResolvePath(path);
    // A picture that cannot be read is logged by the surface and draws nothing, as a missing one.
    if (!resolved.empty())
        (void)record.frame->LoadFile(resolved, false);
    record.frame->SetSmoothing(smoothing);
    // Needs the picture loaded above. A picture 200 wide at scale 0.5 gives a width of 100, and
    // the width passed in is ignored.
    if (widthFromTexture)
        width = static_cast<float>(record.frame->GetWidth()) * scale;
    if (heightFromTexture)
        height = static_cast<float>(record.frame->GetHeight()) * scale;
    BackgroundAdBoard& board = record.board;
    board.frame = record.frame.get();
    board.frameScale = scale;
    board.origin = offset;
    board.outer = {offset.x, offset.y, offset.x + width, offset.y + height};
    board.margin = {insetX, insetY};
    // With outer (10, 20, 110, 80) and insets 5 and 10, inner is (15, 30, 105, 70): 90 by 40, an
    // aspect of 2.25. Insets that use up the whole height give aspect 0 instead of a division by
    // zero.
    board.inner = {board.outer.left + insetX, board.outer.top + insetY, board.outer.right - insetX,
                   board.outer.bottom - insetY};
    const float innerHeight = board.inner.bottom - board.inner.top;
    board.aspect = innerHeight != 0.0f ? (board.inner.right - board.inner.left) / innerHeight : 0.0f;
    AdChannelManager* channels = GetAdChannels();
    board.channel = channels ? channels->GetChannel(placementId) : nullptr;
    board.visibility = 0.0f;
    board.viewability = 0.0f;
    record.placementId = placementId;
}

void BackgroundAdPlacements::AddRowPlacement(int32_t row, const CL_Vec2<float>& offset, float width, float height,
                                             float insetX, float insetY, const std::string& path, float scale,
                                             int32_t placementId)
{
    if (!AdsRun() || row < 0 || row >= static_cast<int32_t>(m_rows.size()))
        return;
    AdPlacement record;
    CreatePlacement(record, offset, width, height, insetX, insetY, placementId, path, false, true, false, scale);
    m_rows[static_cast<size_t>(row)].push_back(record.board);
    m_frames.push_back(std::move(record.frame));
}

void BackgroundAdPlacements::StandLastRowPlacement(int32_t row, float feetY)
{
    if (row < 0 || row >= static_cast<int32_t>(m_rows.size()) || m_rows[static_cast<size_t>(row)].empty())
        return;
    BackgroundAdBoard& board = m_rows[static_cast<size_t>(row)].back();
    // Measured from the picture, not from board.outer, whose height is the one passed to
    // AddRowPlacement. A picture 200 high at scale 0.5 with feetY 600 and origin.y 450 gives a
    // shift of 50, so its top lands at 500 and its bottom at 600. Both rectangles take the same
    // shift to stay aligned with the origin.
    const float frameHeight = board.frame ? static_cast<float>(board.frame->GetHeight()) * board.frameScale : 0.0f;
    const float shift = feetY - frameHeight - board.origin.y;
    board.origin.y += shift;
    board.outer.top += shift;
    board.outer.bottom += shift;
    board.inner.top += shift;
    board.inner.bottom += shift;
}

void BackgroundAdPlacements::AddMovingPlacement(const CL_Vec2<float>& offset, float width, float height, float insetX,
                                                float insetY, const std::string& path, float speed, float startX,
                                                int32_t waitMs, int32_t placementId)
{
    if (!AdsRun())
        return;
    AdPlacement record;
    CreatePlacement(record, offset, width, height, insetX, insetY, placementId, path, false, false, true, 1.0f);
    m_moving.push_back(record.board);
    m_frames.push_back(std::move(record.frame));
    // The five moving lists are parallel and share one index in UpdateMoving, so they must grow
    // together. A wait of 0 lets the first pass start at once from startX; waitMs applies from the
    // first wrap on.
    m_movingSpeed.push_back(speed);
    m_movingX.push_back(startX);
    m_waitMs.push_back(0);
    m_waitResetMs.push_back(waitMs);
}

void BackgroundAdPlacements::ResetReportTimer() { ResetBackgroundAdReportTimer(); }

void BackgroundAdPlacements::DrawRow(int32_t row, const CL_Vec2<float>& pos)
{
    if (!AdsRun() || !m_bBillboardsOn || row < 0 || row >= static_cast<int32_t>(m_rows.size()))
        return;
    const CL_Vec2<float> screen = GetBackgroundHost().GetScreenSize();
    const CL_Rect<float> screenRect{0.0f, 0.0f, screen.x, screen.y};
    std::vector<BackgroundAdBoard>& boards = m_rows[static_cast<size_t>(row)];
    DrawBackgroundAdBoards(boards, {pos.x, 0.0f});
    // The overlap test and the copy come after the draw call, so they see the boards as that call
    // leaves them.
    for (const BackgroundAdBoard& board : boards) {
        if (board.outer.Overlaps(screenRect))
            m_drawn.push_back(board);
    }
}

void BackgroundAdPlacements::UpdateMoving(float tileSpan)
{
    if (!AdsRun() || !m_bMovingOn || tileSpan == 0.0f)
        return;
    IBackgroundHost& host = GetBackgroundHost();
    const float s = host.GetScreenSize().x / tileSpan;
    // Speeds are in pixels per 20 ms: a 40 ms frame moves a board by twice its speed.
    const float frameFactor = static_cast<float>(host.GetDeltaTickMs()) / 20.0f;
    for (size_t i = 0; i < m_moving.size(); ++i) {
        if (m_waitMs[i] <= 0)
            m_movingX[i] += frameFactor * m_movingSpeed[i];
        // s * tileSpan is the screen width again. On a screen 1024 wide with tileSpan 512, s is 2,
        // and a picture 300 wide restarts at -601, just beyond the left edge, then stays undrawn
        // until its wait has run down.
        if (m_movingSpeed[i] > 0.0f && m_movingX[i] > s * tileSpan) {
            m_movingX[i] = -(static_cast<float>(m_moving[i].frame->GetWidth()) * s) - 1.0f;
            m_waitMs[i] = m_waitResetMs[i];
        }
        if (m_waitMs[i] <= 0) {
            DrawBackgroundAdBoard(m_moving[i], {m_movingX[i], 0.0f}, false);
            m_drawn.push_back(m_moving[i]);
        } else {
            m_waitMs[i] -= host.GetDeltaTickMs();
        }
    }
}

void BackgroundAdPlacements::RefreshSwitches()
{
    // A scenery without placements (the menu's, which lives on beside the world's) has nothing to
    // switch, and must not pause the channels a second time.
    if (!AdsRun() || (m_rows.empty() && m_moving.empty()))
        return;
    const Tile* tile = GetBackgroundHost().GetAdSettingsTile();
    if (!tile || !tile->m_extra)
        return;
    const TileExtra& extra = *tile->m_extra;
    bool turnedOff = false;
    // Notes a change from on to off, not the off state itself, so the channels are paused once and
    // not again on the following frames while the tile's value stays 0.
    const auto follow = [&turnedOff](bool& on, int32_t value) {
        turnedOff = turnedOff || (on && value == 0);
        on = value != 0;
    };
    follow(m_bSwitchAOn, ExtraAdSwitchA(extra));
    follow(m_bMovingOn, ExtraAdMovingSwitch(extra));
    follow(m_bBillboardsOn, ExtraAdSwitchC(extra));
    if (!turnedOff)
        return;
    if (AdChannelManager* channels = GetAdChannels())
        channels->PauseAllChannels();
}

void BackgroundAdPlacements::Report(const std::vector<CL_Rect<float>>& cloudRects)
{
    if (!AdsRun())
        return;
    RefreshSwitches();
    if (m_bSwitchAOn || m_bMovingOn || m_bBillboardsOn)
        ReportBackgroundAdVisibility(m_drawn, cloudRects);
    // Emptied even when all three switches are off, or boards from earlier frames would pile up
    // and reach a later report.
    m_drawn.clear();
}
