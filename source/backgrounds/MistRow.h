// A band of mist or haze drawn as one row of screen-wide tiles at its own height: the band's x moved
// by whole tiles into the range -tile to 0, then tiles to the right edge.
#pragma once

#include <cstdint>

class SurfaceAnim;

void DrawMistRow(SurfaceAnim* haze, float x, float y, float scale, uint32_t color, bool mirrored);
// (int(255 x red), int(255 x green), int(255 x blue), int(255 x alpha)).
uint32_t MistColor(float red, float green, float blue, float alpha);
