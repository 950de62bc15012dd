/*
 * Turns table rows and foreground pictures into pixel-sized layers of a background. Both functions
 * read the screen size when called, so layers added before a resize keep their old measures.
 */
#include "source/backgrounds/ParallaxRows.h"

#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/Background_Customizable.h"

void AddParallaxRows(Background_Customizable& background, const ParallaxRow* rows, size_t count, float scaleUnit)
{
    const CL_Vec2<float> screen = GetBackgroundHost().GetScreenSize();
    const float a = screen.x / 1024.0f;
    for (size_t i = 0; i < count; ++i) {
        const ParallaxRow& row = rows[i];
        // With a 1024 x 768 screen and scaleUnit 2, x 0.5, xUnits 10 and y 0.25 give (532, 192).
        // The speed is passed on unscaled.
        const CL_Vec2<float> pos{row.x * screen.x + row.xUnits * scaleUnit, row.y * screen.y};
        background.AddParallaxLayer(row.depth, row.textureIndex, row.path, row.scale * scaleUnit, row.speed, 0xFFFFFFFF,
                                    pos, false, row.useScale, row.gap * a, row.gapped, row.fitHeight, row.overlap,
                                    false, row.lowerForWide);
    }
}

void AddFittedFrontLayer(Background_Customizable& background, int32_t index, const char* path, float lift)
{
    SurfaceAnim* surface = background.UseSurface(index, path);
    // A picture without a surface adds no layer, and its width is needed for the scale below.
    if (!surface)
        return;
    const CL_Vec2<float> screen = GetBackgroundHost().GetScreenSize();
    Background_Customizable::RenderObject layer = background.MakeLayer(surface);
    layer.m_maxX = screen.x;
    layer.m_maxY = screen.y;
    // One scale serves both axes, so the picture keeps its proportions: 512 pixels wide on a 1024
    // screen gives 2.
    const float s = screen.x / static_cast<float>(surface->GetWidth());
    layer.m_stepScale[0] = {s, s};
    layer.m_pos = {0.0f, screen.y + lift};
    layer.m_startPos = layer.m_pos;
    layer.m_alignment = 4;
    background.AddFrontLayer(layer);
}
