// Rectangle offsets and alignment points for layout.
#include "engine/util/LayoutUtils.h"

#include "engine/core/Alignment.h"

void OffsetRect(CL_Rect<float>* rect, const CL_Vec2<float>& v)
{
    rect->Translate(v.x, v.y);
}

void ExpandRectByBorders(CL_Rect<float>* rect, const CL_Rect<float>& border)
{
    rect->left -= border.left;
    rect->top -= border.top;
    rect->right += border.right;
    rect->bottom += border.bottom;
}

CL_Vec2<float> GetAlignmentOffset(uint32_t alignment, const CL_Vec2<float>& size)
{
    if (!IsValidAlignment(alignment))
        return {};
    return size * kAlignmentAnchors[alignment];
}
