// A row of field tiles closed below by a filled band (the Harvest and Spooky fields): tiles of scale
// s anchored bottom-left at the row's bottom edge y, then the band (0, y - s) to the screen's
// bottom in `bandColor`.
#pragma once

#include <cstdint>

class SurfaceAnim;

void DrawFieldRow(SurfaceAnim* field, float startX, float step, float scale, float y, uint32_t bandColor);
