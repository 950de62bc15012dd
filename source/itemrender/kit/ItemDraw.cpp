/*
 * Sends item cells to the renderer of the current pass, and offers two guards that change a
 * sheet's blend mode or grid and put it back when they go out of scope. The guards keep a plain
 * pointer, so the sheet must outlive them. Nested guards on one sheet unwind in reverse order,
 * which brings back the outermost setting last.
 */
#include "itemrender/kit/ItemDraw.h"

#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderer.h"

#include "engine/renderer/SurfaceAnim.h"

void DrawItemCell(const AvatarRenderObject& object, SurfaceAnim* sheet, ItemCell cell, CL_Vec2<float> at,
                  const CellDraw& how)
{
    if (!sheet || !object.m_pAvatarRenderer)
        return;
    object.m_pAvatarRenderer->DrawFrame(sheet, cell.x, cell.y, at, how.size, how.alignment, how.color, how.rotation,
                                        how.pivot, how.mirror, how.flipY);
}

ScopedBlendMode::ScopedBlendMode(SurfaceAnim* sheet, int32_t mode) : m_pSheet(sheet)
{
    if (!m_pSheet)
        return;
    m_previous = m_pSheet->GetBlendingMode();
    m_pSheet->SetBlendingMode(mode);
}

ScopedBlendMode::~ScopedBlendMode()
{
    if (m_pSheet)
        m_pSheet->SetBlendingMode(m_previous);
}

ScopedSheetGrid::ScopedSheetGrid(SurfaceAnim* sheet, int32_t width, int32_t height) : m_pSheet(sheet)
{
    if (!m_pSheet)
        return;
    // The old sizes must be read before the new grid replaces them.
    m_previousWidth = static_cast<int32_t>(m_pSheet->GetFrameWidth());
    m_previousHeight = static_cast<int32_t>(m_pSheet->GetFrameHeight());
    m_pSheet->SetupAnimBySize(width, height);
}

ScopedSheetGrid::~ScopedSheetGrid()
{
    // A sheet that reported a zero width or height has no grid to go back to, so it keeps the new
    // one.
    if (m_pSheet && m_previousWidth > 0 && m_previousHeight > 0)
        m_pSheet->SetupAnimBySize(m_previousWidth, m_previousHeight);
}
