// The three hill rows of the night skies (Night, Mars, Monochrome, Wolf, Snow and the winter
// creature scenes): rows 0 to 2 slide at 0.2, 0.4 and 0.6 of the camera and repeat every screen
// width, their bottom edges 46 scaled pixels above, 60 below and at the screen's bottom.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class SurfaceAnim;

void DrawNightHillRow(SurfaceAnim* hills, int32_t row, const CL_Vec2<float>& cameraPos, float zoomX,
                      const CL_Vec2<float>& screen, uint32_t color);
