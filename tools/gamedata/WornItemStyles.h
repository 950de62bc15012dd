// The sheets of the worn items whose looks the bundled server's demo shows off, drawn as what they
// are rather than as emblems: feathered wings, one wing a cell (the body at the cell's right edge,
// the renderer mirrors it for the other side); a cape's drape hanging from the shoulders, with the
// collar and its clasp in the second row's first cell; and a pet that follows its owner. Every cell
// of a sheet shows the same (the collar aside), so pictures of the demo, whose players the server
// moves on its own clock, do not hang on the moment an animation is in.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/Picture.h"

void DrawWingSheet(Picture& picture, const PictureRow& row);
void DrawCapeSheet(Picture& picture, const PictureRow& row);
void DrawCompanionSheet(Picture& picture, const PictureRow& row);
