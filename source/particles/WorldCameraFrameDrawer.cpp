#include "source/particles/WorldCameraFrameDrawer.h"

#include "source/world/WorldCamera.h"

void WorldCameraFrameDrawer::DrawSurfaceFrame(const SurfaceFrame& frame)
{
    // The camera multiplies the scale by its zoom in place; the frame's own stays as it was.
    CL_Vec2<float> scale = frame.scale;
    m_camera.DrawSurfaceFrame(frame.sheet, frame.cellX, frame.cellY, frame.worldPos, scale, frame.alignment,
                              frame.color, frame.rotation, frame.pivot, frame.flipX, frame.flipY, 0);
}
