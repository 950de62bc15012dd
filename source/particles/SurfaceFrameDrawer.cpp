/*
 * Maps a frame from world to screen with the view last set and blits it through the frame's own
 * sheet.
 */
#include "source/particles/SurfaceFrameDrawer.h"

#include "engine/core/FloatToInt.h"
#include "engine/renderer/SurfaceAnim.h"

void CameraFrameDrawer::SetView(CL_Vec2<float> worldTopLeft, float zoom, CL_Vec2<float> screenOffset)
{
    m_worldTopLeft = worldTopLeft;
    m_zoom = zoom;
    m_screenOffset = screenOffset;
}

void CameraFrameDrawer::DrawSurfaceFrame(const SurfaceFrame& frame)
{
    if (!frame.sheet)
        return;
    const CL_Vec2<float> screen = (frame.worldPos - m_worldTopLeft) * m_zoom;
    // World x 110.3 with the left edge at 100 and zoom 2 gives 20.6, truncated to 20; the screen
    // offset is added afterwards, so its fraction is kept.
    const float x = static_cast<float>(TruncateToInt(screen.x)) + m_screenOffset.x;
    const float y = static_cast<float>(TruncateToInt(screen.y)) + m_screenOffset.y;
    frame.sheet->BlitScaledAnimPivotOffset(x, y, frame.cellX, frame.cellY, frame.scale * m_zoom, frame.alignment,
                                           frame.color, frame.rotation, frame.pivot * m_zoom, frame.flipX,
                                           frame.flipY);
}
