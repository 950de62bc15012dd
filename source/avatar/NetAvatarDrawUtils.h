// Small helpers the avatar drawing and the tile labels around avatars share: shortening long names
// for labels, how many text lines a label's font must fit, the tile grid overlay sheet, the timers of
// timed tiles and the texts of a tile's extra. NetAvatar::ComputeLabelScale and
// NetAvatar::PlayPositionedSound live beside them in NetAvatarDrawUtils.cpp.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class SurfaceAnim;
class Tile;
class TileExtra;

// What NetAvatar::ComputeLabelScale gives: the text scale, and half the label's width and height on
// the screen.
struct NetAvatarLabelScale {
    float scale = 0.0f;
    CL_Vec2<float> halfExtents;
};

// Billboard names of 40 characters or more whose last blank lies past character 34 become their
// first 35 characters, "..." and the last word cut to its last 10 characters. A multi-byte UTF-8
// character is never cut in two.
std::string ShortenLongName(const std::string& text);
// Text lines that a tile label's font must fit into the screen height: 46 on a tablet-size screen,
// else 24 on a desktop platform or a screen at most 2300 pixels wide, else 28.
float GetLabelFontLines();
// The sheet of the tile grid overlays, cut into 32 x 32 frames drawn without smoothing; null when it
// cannot be loaded.
SurfaceAnim* GetTileGridOverlaySurface();
// Milliseconds until the tile's timer runs out; 0 once it has.
uint32_t GetTileTimeLeft(const Tile& tile);
bool IsTileTimeRunning(const Tile& tile);
// Copies of the extra's first text (a door's label, names) and second text (a door's destination, a
// sign's text); empty without an extra.
std::string GetTileExtraText(const TileExtra* extra);
std::string GetTileExtraText2(const TileExtra* extra);
