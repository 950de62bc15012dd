// The world's creatures (robots, ghosts, slimes, pets, the boss and its tentacles, the forms an avatar
// takes) and its seeds, drawn as things of the world rather than buttons: a round body of the cell's
// own colour with eyes, ears or feelers by the cell's hash; a seed with its stripes.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/Picture.h"

// A creature per cell of a sheet, or one across a picture without cells; a picture much wider than
// high gets a tentacle instead.
void DrawCreatures(Picture& picture, const PictureRow& row);
// A seed per cell, each of its own colour and stripes.
void DrawSeedSheet(Picture& picture, const PictureRow& row);
