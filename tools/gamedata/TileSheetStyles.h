// The world's sheets of 32 x 32 cells: tile sheets of materials in their connection frames,
// liquids laid over tiles (water and fire, in the same 47 frames), and the cracks of a damaged tile.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/Picture.h"

// The main tile sheet's layout (TileSheetLayout.h) where the row holds it; every other cell a
// hashed material tinted toward its own hue, different from the cells left of and above it.
void DrawTileSheet(Picture& picture, const PictureRow& row);
// Water (its colour from the file's name) or flames, frame by frame.
void DrawLiquidSheet(Picture& picture, const PictureRow& row);
// Cracks over a tile, wider and longer cell by cell.
void DrawCrackSheet(Picture& picture, const PictureRow& row);
