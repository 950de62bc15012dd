// The things of the tile sheet that are not materials: props on clear cells (a sign, a door, a
// chest...) and the tree rows, crowns and trunks drawn near white for the tree's colours to tint.
#pragma once

#include "tools/gamedata/Picture.h"
#include "tools/gamedata/TileSheetLayout.h"

#include <cstdint>

// Draws `prop` into the 32 x 32 cell whose top-left pixel is (left, top).
void DrawTileProp(Picture& picture, int32_t left, int32_t top, TileProp prop);
// A crown of leaves, its outline chosen by `seed`.
void DrawTreeCrown(Picture& picture, int32_t left, int32_t top, uint32_t seed);
// A trunk standing on the cell's bottom edge, its lean and branches chosen by `seed`.
void DrawTreeTrunk(Picture& picture, int32_t left, int32_t top, uint32_t seed);
