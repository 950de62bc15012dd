// Filled rectangles, outlines, lines and framed rectangles.
#include "engine/renderer/RenderUtils.h"

#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/SurfaceAnim.h"

#include <cstring>

namespace render = platform::render;

namespace {

// Frame sheets are 3 x 3 frames of this many pixels.
constexpr float kFrameCell = 10.0f;

// Every primitive ends here: the points are copied into a transient buffer, then transform, colour
// and blend state are set before the submit that uses them. The kit may have no room for the
// vertices, and then the primitive is skipped for this frame without a log line.
void DrawPositions(const float (*points)[3], uint32_t count, uint32_t color, uint64_t state, float rotation,
                   const CL_Vec2<float>& pivot)
{
    render::RenderKit& kit = GetRenderKit();
    render::TransientVertexBuffer buffer;
    if (!kit.AllocTransientVertexBuffer(buffer, count, GetVertexLayout(VertexFormat::Position)))
        return;
    // Each point is three tightly packed floats, which is what the Position layout reads, so the
    // array goes over in one copy.
    std::memcpy(buffer.data, points, size_t(count) * sizeof(points[0]));
    kit.SetVertexBuffer(buffer, 0, count);
    SetRotationTransform(rotation, pivot);
    SetColorUniform(color);
    kit.SetState(state);
    SubmitWithProgram(ShaderProgram::ColorFill);
}

}  // namespace

void DrawFilledRect(uint32_t color, float x, float y, float width, float height, float rotation, CL_Vec2<float> pivot)
{
    // Position and size are snapped separately, so the far edges lie at the snapped corner plus
    // the snapped size.
    x = SnapToPixel(x);
    y = SnapToPixel(y);
    width = SnapToPixel(width);
    height = SnapToPixel(height);
    // Corners run top left, top right, bottom left, bottom right, the order a triangle strip
    // needs; going round the rectangle instead would leave a gap and an overlap.
    const float corners[4][3] = {{x, y, 0.0f}, {x + width, y, 0.0f}, {x, y + height, 0.0f},
                                 {x + width, y + height, 0.0f}};
    DrawPositions(corners, 4, color, kStateFilledRect, rotation, pivot);
}

void DrawFilledRectXYWH(float x, float y, float width, float height, uint32_t color, float rotation,
                        CL_Vec2<float> pivot)
{
    DrawFilledRect(color, x, y, width, height, rotation, pivot);
}

void DrawFilledRectFromRect(const CL_Rect<float>& rect, uint32_t color, float rotation, CL_Vec2<float> pivot)
{
    // Edges become a size here: left 10 and right 30 give a width of 20.
    DrawFilledRect(color, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, rotation, pivot);
}

void DrawFilledRectFromIntRect(const CL_Rect<int>& rect, uint32_t color, float rotation, CL_Vec2<float> pivot)
{
    DrawFilledRectFromRect(CL_Rect<float>(rect), color, rotation, pivot);
}

void DrawFilledRectPosSize(CL_Vec2<float> position, CL_Vec2<float> size, uint32_t color, float rotation,
                           CL_Vec2<float> pivot)
{
    DrawFilledRect(color, position.x, position.y, size.x, size.y, rotation, pivot);
}

// For 10, 20, 100 x 50 and a line of 2, the top bar is at y 20, the bottom one at y 68, and the
// side bars start at y 22 and are 46 high. The sides stop short of the horizontal bars, so a
// translucent colour is not blended twice in the corners. All four share one pivot and turn as a
// single outline.
void DrawRect(float x, float y, float width, float height, uint32_t color, float lineWidth, float rotation,
              CL_Vec2<float> pivot)
{
    const float w = lineWidth;
    DrawFilledRect(color, x, y, width, w, rotation, pivot);
    DrawFilledRect(color, x, y + height - w, width, w, rotation, pivot);
    DrawFilledRect(color, x, y + w, w, height - 2 * w, rotation, pivot);
    DrawFilledRect(color, x + width - w, y + w, w, height - 2 * w, rotation, pivot);
}

void DrawRectPosSize(CL_Vec2<float> position, CL_Vec2<float> size, uint32_t color, float lineWidth, float rotation,
                     CL_Vec2<float> pivot)
{
    DrawRect(position.x, position.y, size.x, size.y, color, lineWidth, rotation, pivot);
}

void DrawRectFromRect(const CL_Rect<float>& rect, uint32_t color, float lineWidth, float rotation,
                      CL_Vec2<float> pivot)
{
    DrawRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, color, lineWidth, rotation, pivot);
}

void DrawLine(uint32_t color, float x1, float y1, float x2, float y2, float, float rotation, CL_Vec2<float> pivot)
{
    // The two ends go out as given, with the line state in place of the strip state.
    const float ends[2][3] = {{x1, y1, 0.0f}, {x2, y2, 0.0f}};
    DrawPositions(ends, 2, color, kStateLine, rotation, pivot);
}

void DrawFramedRect(const CL_Rect<float>& rect, uint32_t fillColor, uint32_t frameColor, SurfaceAnim* frameSheet,
                    bool inset, bool noFill)
{
    const float l = rect.left;
    const float t = rect.top;
    const float r = rect.right;
    const float b = rect.bottom;
    const float cell = kFrameCell;
    // Without a sheet the border is left out and the fill below is still drawn.
    if (frameSheet) {
        frameSheet->BlitAnim(l, t, 0, 0, frameColor, 0.0f);
        frameSheet->BlitAnim(r - cell, t, 2, 0, frameColor, 0.0f);
        frameSheet->BlitAnim(l, b - cell, 0, 2, frameColor, 0.0f);
        frameSheet->BlitAnim(r - cell, b - cell, 2, 2, frameColor, 0.0f);
        // Stretch factors count frames: a 100 x 60 rectangle leaves 80 across and 40 down between
        // the corners, so the edges are scaled by 8 and 4. Below 20 pixels either way the factor
        // turns negative.
        const CL_Vec2<float> across((r - l - 2 * cell) / cell, 1.0f);
        const CL_Vec2<float> down(1.0f, (b - t - 2 * cell) / cell);
        frameSheet->BlitScaledAnim(l + cell, t, 1, 0, across, kAlignTopLeft, frameColor, 0.0f);
        frameSheet->BlitScaledAnim(l + cell, b - cell, 1, 2, across, kAlignTopLeft, frameColor, 0.0f);
        frameSheet->BlitScaledAnim(l, t + cell, 0, 1, down, kAlignTopLeft, frameColor, 0.0f);
        frameSheet->BlitScaledAnim(r - cell, t + cell, 2, 1, down, kAlignTopLeft, frameColor, 0.0f);
    }
    // The fill meets the inner side of the border here, and noFill is not consulted.
    if (!inset) {
        DrawFilledRect(fillColor, l + cell, t + cell, r - l - 2 * cell, b - t - 2 * cell, 0.0f);
        return;
    }
    if (!noFill)
        DrawFilledRect(fillColor, l + 7.0f, t + 8.0f, (r - l) - 15.0f, (b - t) - 16.0f, 0.0f);
}

void DrawFramedRectFromIntRect(const CL_Rect<int>& rect, uint32_t fillColor, uint32_t frameColor,
                               SurfaceAnim* frameSheet, bool inset)
{
    DrawFramedRect(CL_Rect<float>(rect), fillColor, frameColor, frameSheet, inset, false);
}
