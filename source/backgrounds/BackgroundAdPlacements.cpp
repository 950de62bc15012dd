#include "source/backgrounds/BackgroundAdPlacements.h"

#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/BackgroundHost.h"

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
    m_rows.assign(static_cast<size_t>(count > 0 ? count : 0), {});
}

void BackgroundAdPlacements::CreatePlacement(AdPlacement& record, const CL_Vec2<float>& offset, float width,
                                             float height, float insetX, float insetY, int32_t placementId,
                                             const std::string& path, bool smoothing, bool widthFromTexture,
                                             bool heightFromTexture, float scale)
{
    record.offset = offset;
    record.frame = std::make_shared<SurfaceAnim>();
    const std::string resolved = GetBackgroundHost().ResolvePath(path);
    if (!resolved.empty())
        record.frame->LoadFile(resolved, false);
    record.frame->SetSmoothing(smoothing);
    if (widthFromTexture)
        width = static_cast<float>(record.frame->GetWidth()) * scale;
    if (heightFromTexture)
        height = static_cast<float>(record.frame->GetHeight()) * scale;
    record.scale = scale;
    record.outer = {offset.x, offset.y, offset.x + width, offset.y + height};
    record.inset = {insetX, insetY};
    record.inner = {record.outer.left + insetX, record.outer.top + insetY, record.outer.right - insetX,
                    record.outer.bottom - insetY};
    const float innerHeight = record.inner.bottom - record.inner.top;
    record.aspect = innerHeight != 0.0f ? (record.inner.right - record.inner.left) / innerHeight : 0.0f;
    record.channel = placementId;
    record.visibleFraction = 0.0f;
    record.counter = 0;
}

void BackgroundAdPlacements::AddRowPlacement(int32_t row, const CL_Vec2<float>& offset, float width, float height,
                                             float insetX, float insetY, const std::string& path, float scale,
                                             int32_t placementId)
{
    if (!AdsRun() || row < 0 || row >= static_cast<int32_t>(m_rows.size()))
        return;
    AdPlacement record;
    CreatePlacement(record, offset, width, height, insetX, insetY, placementId, path, false, true, false, scale);
    m_rows[static_cast<size_t>(row)].push_back(std::move(record));
}

void BackgroundAdPlacements::AddMovingPlacement(const CL_Vec2<float>& offset, float width, float height, float insetX,
                                                float insetY, const std::string& path, float speed, float startX,
                                                int32_t waitMs, int32_t placementId)
{
    if (!AdsRun())
        return;
    AdPlacement record;
    CreatePlacement(record, offset, width, height, insetX, insetY, placementId, path, false, false, true, 1.0f);
    m_moving.push_back(std::move(record));
    m_movingSpeed.push_back(speed);
    m_movingX.push_back(startX);
    m_waitMs.push_back(0);
    m_waitResetMs.push_back(waitMs);
}

void BackgroundAdPlacements::DrawPlacement(AdPlacement& placement, float left, float top)
{
    const float width = placement.outer.right - placement.outer.left;
    const float height = placement.outer.bottom - placement.outer.top;
    placement.outer = {left, top, left + width, top + height};
    placement.inner = {left + placement.inset.x, top + placement.inset.y, left + width - placement.inset.x,
                       top + height - placement.inset.y};
    BackgroundBlit blit;
    blit.surface = placement.frame.get();
    blit.whole = true;
    blit.pos = {left, top};
    blit.scale = {placement.scale, placement.scale};
    GetBackgroundHost().Blit(blit);
    GetBackgroundHost().FillRect(placement.inner, 0x000000FF);
}

void BackgroundAdPlacements::DrawRow(int32_t row, const CL_Vec2<float>& pos)
{
    if (!AdsRun() || !m_bBillboardsOn || row < 0 || row >= static_cast<int32_t>(m_rows.size()))
        return;
    const CL_Vec2<float> screen = GetBackgroundHost().GetScreenSize();
    const CL_Rect<float> screenRect{0.0f, 0.0f, screen.x, screen.y};
    for (AdPlacement& placement : m_rows[static_cast<size_t>(row)]) {
        DrawPlacement(placement, placement.offset.x + pos.x, placement.offset.y);
        if (placement.outer.Overlaps(screenRect))
            m_drawn.push_back(placement);
    }
}

void BackgroundAdPlacements::UpdateMoving(float tileSpan)
{
    if (!AdsRun() || !m_bMovingOn || tileSpan == 0.0f)
        return;
    IBackgroundHost& host = GetBackgroundHost();
    const float s = host.GetScreenSize().x / tileSpan;
    const float frameFactor = static_cast<float>(host.GetDeltaTickMs()) / 20.0f;
    for (size_t i = 0; i < m_moving.size(); ++i) {
        if (m_waitMs[i] <= 0)
            m_movingX[i] += frameFactor * m_movingSpeed[i];
        if (m_movingSpeed[i] > 0.0f && m_movingX[i] > s * tileSpan) {
            m_movingX[i] = -(static_cast<float>(m_moving[i].frame->GetWidth()) * s) - 1.0f;
            m_waitMs[i] = m_waitResetMs[i];
        }
        if (m_waitMs[i] <= 0) {
            DrawPlacement(m_moving[i], m_moving[i].offset.x + m_movingX[i], m_moving[i].offset.y);
            m_drawn.push_back(m_moving[i]);
        } else {
            m_waitMs[i] -= host.GetDeltaTickMs();
        }
    }
}

void BackgroundAdPlacements::RefreshSwitches(bool hasTile, int32_t switchA, int32_t moving, int32_t billboards)
{
    if (!AdsRun() || !hasTile)
        return;
    // Pausing the channels when a switch goes off is the ad kit's; nothing plays here to pause.
    m_bSwitchAOn = switchA != 0;
    m_bMovingOn = moving != 0;
    m_bBillboardsOn = billboards != 0;
}

void BackgroundAdPlacements::Report(const std::vector<CL_Rect<float>>&)
{
    if (!AdsRun())
        return;
    // The visibility report goes to the ad kit, which this client does not have; the queue empties
    // as after a report.
    m_drawn.clear();
}
