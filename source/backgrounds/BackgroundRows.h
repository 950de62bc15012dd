// Rows of repeated scenery (hills, clouds, skylines, fields) that slide against the camera: the row
// starts at floor(-parallax x camera x x zoom x) plus an offset, is moved right by whole steps until
// it covers the left edge, and repeats every step while it is within the screen width.
#pragma once

#include <cmath>

inline float RowStartX(float parallax, float cameraX, float zoomX, float offset = 0.0f)
{
    return std::floor(-(parallax * cameraX * zoomX) + offset);
}

// Calls draw(x) for every tile; a step that is not positive (a picture that did not load) draws
// nothing rather than looping for ever.
template <class DrawTile>
void ForEachRowTile(float x, float step, float screenWidth, DrawTile&& draw)
{
    if (!(step > 0.0f) || !std::isfinite(x))
        return;
    while (x + step < 0.0f)
        x += step;
    while (x <= screenWidth) {
        draw(x);
        x += step;
    }
}
