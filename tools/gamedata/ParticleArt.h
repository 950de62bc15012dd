// The particle sheets: every cell one particle (a glow, a ring, a spark, a star, a smoke puff, a
// chip, a drop, a leaf, a streak or a music note from DejaVu's note glyphs), near-white with soft
// edges so that the colour a burst gives a particle tints it. A row of a sheet holds one kind that
// grows from column to column as an animation's frames do; each cell has its own tint, shape and
// turn, so no two cells of a sheet are alike. Integer arithmetic and hashed noise only: the same
// bytes on every machine.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/Picture.h"

void DrawParticleSheet(Picture& picture, const PictureRow& row);
