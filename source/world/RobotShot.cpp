// Drawing a robot shot; see RobotShot.h.
#include "world/RobotShot.h"

#include "world/IWorldView.h"
#include "world/RobotSheetCell.h"
#include "world/WorldLinks.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/SurfaceAnim.h"


// Draws a robot shot at its position, picking the animation frame from the clock it is given.
void RobotShot::Draw(int32_t now) const
{
    IWorldView* view = GetWorldView();
    if (view == nullptr || surface == nullptr)
        return;
    // Each frame lasts 200 ms: with 3 frames, 700 gives 3 % 3 = 0. The test avoids dividing by
    // zero.
    const int32_t cycle = frameCount > 0 ? (now / 200) % frameCount : 0;
    CL_Vec2<int32_t> cell;
    if (!FindRobotSheetCell(*surface, firstFrame + cycle, &cell))
        return;
    view->DrawSurfaceFrame(surface, cell.x, cell.y, position, {1.0f, 1.0f}, kAlignCenter, color, rotation, flip != 0);
}
