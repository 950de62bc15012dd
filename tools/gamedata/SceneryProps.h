// The things that stand in the world backgrounds besides sky and hills: balloons, hearts, shamrocks,
// trees and ferns, floating islands, houses, hazes and light rays, glows, auroras, billboards. The
// file's name chooses what is drawn; a name of none of them gets a soft glow in its own colour.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/Picture.h"

void DrawSceneryProp(Picture& picture, const PictureRow& row);
