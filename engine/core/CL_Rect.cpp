// Scaling a float rectangle about one of the nine alignment points.
#include "engine/core/CL_Rect.h"

#include "engine/core/Alignment.h"
#include "engine/core/Log.h"

template <>
void CL_Rect<float>::ScaleAboutAlignment(uint32_t alignment, CL_Vec2<float> scale)
{
    if (!IsValidAlignment(alignment)) {
        LogError("Unknown alignment");
        return;
    }
    // The growth is shared between the two sides of each axis by where the fixed point lies:
    // the side at the anchor stays, the opposite side takes all of it, a centre splits it.
    const CL_Vec2<float> anchor = kAlignmentAnchors[alignment];
    const float dx = (right - left) * (scale.x - 1.0f);
    const float dy = (bottom - top) * (scale.y - 1.0f);
    left -= dx * anchor.x;
    right += dx * (1.0f - anchor.x);
    top -= dy * anchor.y;
    bottom += dy * (1.0f - anchor.y);
}
