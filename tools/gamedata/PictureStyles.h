// Draws the game's pictures in the styles of GameDataTables: flat colours, outlines and labels,
// so each cell of a sheet is told apart at a glance and a wrong cell shows in a picture test.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/Picture.h"

#include <cstdint>

// A bright colour on the colour wheel at `hue` degrees (any value, taken modulo 360).
Rgba ColorAtHue(uint32_t hue);
// The colour of a sheet's cell: its own on the wheel, starting from the file name's hue.
Rgba CellColor(const PictureRow& row, int32_t column, int32_t cellRow);

// The picture of a row; `label` draws the small text of cells and shapes, `lettering` the large
// letters of a title (the label's letters stand in when it is null).
Picture DrawPicture(const PictureRow& row, const GlyphRasterizer& label, const GlyphRasterizer* lettering = nullptr);
