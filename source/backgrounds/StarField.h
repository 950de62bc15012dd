// The 200 screen-fixed stars of the Pagoda and Wolf nights: made by one variant, turned every
// frame, drawn (cells 1 to 7) from the 4 x 4 star sheet.
#pragma once

#include "source/backgrounds/SkyStar.h"

#include <vector>

class SurfaceAnim;

void AddStarField(std::vector<SkyStar>& stars, int32_t variant);
void TurnStarField(std::vector<SkyStar>& stars, float seconds);
void DrawStarField(const std::vector<SkyStar>& stars, SurfaceAnim* sheet);
