/*
 * Places one of three hill rows by its index and repeats it across the screen, with both size and
 * spacing taken from the screen width.
 */
#include "source/backgrounds/NightHills.h"

#include "source/backgrounds/BackgroundHost.h"
#include "source/backgrounds/BackgroundRows.h"

void DrawNightHillRow(SurfaceAnim* hills, int32_t row, const CL_Vec2<float>& cameraPos, float zoomX,
                      const CL_Vec2<float>& screen, uint32_t color)
{
    const float s = screen.x / 512.0f;
    // On a 1024 x 768 screen s is 2, so the bottoms are 678, 890 and 770. The row is not
    // range-checked and must be 0 to 2.
    const float bottoms[3] = {screen.y + 2.0f - 46.0f * s, screen.y + 2.0f + 60.0f * s, screen.y + 2.0f};
    const float y = bottoms[row];
    ForEachRowTile(RowStartX(static_cast<float>(row + 1) * 0.2f, cameraPos.x, zoomX), 512.0f * s, screen.x,
                   [&](float x) {
                       BackgroundBlit blit;
                       blit.surface = hills;
                       blit.whole = true;
                       blit.pos = {x, y};
                       blit.scale = {s, s};
                       blit.alignment = 4;
                       blit.color = color;
                       GetBackgroundHost().Blit(blit);
                   });
}
