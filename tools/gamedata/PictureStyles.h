// Draws the game's pictures in the styles of GameDataTables: materials, sky, avatars, HUD, each cell
// of a sheet different from the others so a wrong cell shows in a picture test. A developer's
// labelled look numbers the cells and names the pictures instead.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/Picture.h"

#include <cstdint>

// A bright colour on the colour wheel at `hue` degrees (any value, taken modulo 360).
Rgba ColorAtHue(uint32_t hue);
// The colour of a sheet's cell: its own on the wheel, starting from the file name's hue.
Rgba CellColor(const PictureRow& row, int32_t column, int32_t cellRow);

// The pack's look: the shipped pictures, or the developer's labelled ones (numbered cells, pictures
// showing their file's name).
enum class PackLook : uint8_t { Shipped, Labelled };

// The letters pictures are drawn with: `label` the small text of the labelled look, `lettering` the
// large letters of the title, `caption` the names on tabs (the label's letters stand in for a missing
// lettering; tabs stay blank without a caption).
struct PictureFonts {
    const GlyphRasterizer& label;
    const GlyphRasterizer* lettering = nullptr;
    const GlyphRasterizer* caption = nullptr;
};

Picture DrawPicture(const PictureRow& row, const PictureFonts& fonts, PackLook look = PackLook::Shipped);
