/*
 * Lays the field tiles across the screen through the background host, then fills the band over
 * their lower edge.
 */
#include "source/backgrounds/FieldRow.h"

#include "source/backgrounds/BackgroundHost.h"
#include "source/backgrounds/BackgroundRows.h"

void DrawFieldRow(SurfaceAnim* field, float startX, float step, float scale, float y, uint32_t bandColor)
{
    IBackgroundHost& host = GetBackgroundHost();
    const CL_Vec2<float> screen = host.GetScreenSize();
    ForEachRowTile(startX, step, screen.x, [&](float x) {
        BackgroundBlit blit;
        blit.surface = field;
        blit.whole = true;
        blit.pos = {x, y};
        blit.scale = {scale, scale};
        blit.alignment = 4;
        host.Blit(blit);
    });
    // The band starts scale pixels above y and is drawn after the tiles, so it overlaps their
    // bottom edge.
    host.FillRect({0.0f, y - scale, screen.x, y - scale + (screen.y - y)}, bandColor);
}
