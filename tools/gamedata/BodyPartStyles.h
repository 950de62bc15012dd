// The avatar's body sheets drawn as a small person: each cell a flat shape placed where the avatar
// renderer puts it (a cell of the torso and face sheets stands on the avatar's feet point, an arm
// hangs from its shoulder). Skin and cloth parts are drawn near white with soft outlines, because
// the renderer tints them with the skin or cloth colour; eyes and features keep their own colours,
// and so do the garments of the clothing sheet, one colour per cell.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/Picture.h"

// Draws the cells of a body-part row (a style from BodyTorso to Clothing) into `picture`.
void DrawBodyPartSheet(Picture& picture, const PictureRow& row);
// The clothing sheet's icons: each garment of its cell, enlarged to fill the cell, for the inventory.
void DrawClothingIconSheet(Picture& picture, const PictureRow& row);
