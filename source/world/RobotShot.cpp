// Drawing a robot shot; see RobotShot.h.
#include "world/RobotShot.h"

#include "world/IWorldView.h"
#include "world/WorldLinks.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/SurfaceAnim.h"

#include <algorithm>

void RobotShot::Draw(int32_t now) const
{
    IWorldView* view = GetWorldView();
    if (view == nullptr || surface == nullptr)
        return;
    const int32_t cycle = frameCount > 0 ? (now / 200) % frameCount : 0;
    const int32_t frame = firstFrame + cycle;
    const int32_t across = std::max(surface->GetFramesX(), 1);
    view->DrawSurfaceFrame(surface, frame % across, frame / across, position, {1.0f, 1.0f}, kAlignCenter, color,
                           rotation, flip != 0);
}
