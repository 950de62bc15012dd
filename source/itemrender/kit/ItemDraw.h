// How item render objects draw a cell: through the renderer of the pass they serve
// (m_pAvatarRenderer, set by the renderer before each drawing call), so that the world's camera, a
// preview or a test's draw log receives every sprite the same way. A missing sheet or renderer
// draws nothing. Sizes are the pass scale the object was given (m_scale) unless a class says
// otherwise; alignment names the point of the cell placed on the position (1 centre, 2 bottom
// centre, 5 top centre, 6 left centre).
#pragma once

#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderObject;
class SurfaceAnim;

struct CellDraw {
    CL_Vec2<float> size{1.0f, 1.0f};
    uint32_t alignment = 2;
    uint32_t color = 0xFFFFFFFF;
    float rotation = 0.0f;
    CL_Vec2<float> pivot{};
    bool mirror = false;
    bool flipY = false;
};

void DrawItemCell(const AvatarRenderObject& object, SurfaceAnim* sheet, ItemCell cell, CL_Vec2<float> at,
                  const CellDraw& how);

// While it lives, `sheet` draws in blend mode `mode` (0 alpha, 1 additive, 2 premultiplied alpha,
// the usual mode); the mode it had comes back after. Classes set a shared sheet's mode only around
// their own draws.
class ScopedBlendMode {
public:
    ScopedBlendMode(SurfaceAnim* sheet, int32_t mode);
    ~ScopedBlendMode();
    ScopedBlendMode(const ScopedBlendMode&) = delete;
    ScopedBlendMode& operator=(const ScopedBlendMode&) = delete;

private:
    SurfaceAnim* m_pSheet;
    int32_t m_previous = 0;
};

// While it lives, `sheet` is cut into cells of `width` x `height` pixels; its table grid comes back
// after. For a class whose cells of a shared sheet lie on another grid than the table's: the drawing
// reads the grid as it draws, so the other users of the sheet keep theirs.
class ScopedSheetGrid {
public:
    ScopedSheetGrid(SurfaceAnim* sheet, int32_t width, int32_t height);
    ~ScopedSheetGrid();
    ScopedSheetGrid(const ScopedSheetGrid&) = delete;
    ScopedSheetGrid& operator=(const ScopedSheetGrid&) = delete;

private:
    SurfaceAnim* m_pSheet;
    int32_t m_previousWidth = 0;
    int32_t m_previousHeight = 0;
};
