// The sky of the world backgrounds: gradients, clouds, the sun, the moon, stars, and the layered
// hills (or mountains, dunes, skylines, forests) that stand against it. Colours and shapes come from
// each file's scenery palette (SceneryPalettes.h), so every background keeps its own look.
#pragma once

#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/Picture.h"

// Top to bottom from the palette's sky colours.
void DrawSkyGradient(Picture& picture, const PictureRow& row);
// A cloud as a union of soft round puffs, white above and grey-blue below, without an outline; a
// picture much wider than high is a band of such clouds that repeats across its width.
void DrawCloud(Picture& picture, const PictureRow& row);
// A glowing disc with a radial gradient and a halo fading out around it.
void DrawSun(Picture& picture, const PictureRow& row);
// A pale disc with craters and a faint glow.
void DrawMoon(Picture& picture, const PictureRow& row);
// Sparkles of four points, a different size and brightness in every cell.
void DrawStarSheet(Picture& picture, const PictureRow& row);
// A row of scenery along the picture's foot that repeats across its width, the far rows blended
// toward the sky.
void DrawHills(Picture& picture, const PictureRow& row);
