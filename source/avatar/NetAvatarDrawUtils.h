// Small helpers the avatar drawing and the tile labels around avatars share: shortening long names
// for labels, how many text lines a label's font must fit, how far the camera is zoomed out, the tile
// grid overlay sheet, a music tile's note letter, the timers of timed tiles, the texts of a tile's
// extra and what a selected item acts as. NetAvatar::ComputeLabelScale and
// NetAvatar::PlayPositionedSound live beside them in NetAvatarDrawUtils.cpp.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class HXFont;
class SurfaceAnim;
class Tile;
class TileExtra;
class WorldCamera;

// The colours of the texts drawn over tiles (tile indices, note letters) and of their shadows.
inline constexpr uint32_t kTileTextColor = 0x00FFFFFF;
inline constexpr uint32_t kTileTextShadowColor = 0x000000A0;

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
// How far the camera's vertical zoom `zoomY` is zoomed out: 0 at the game's largest zoom, 1 at its
// smallest and below.
float GetZoomOutProgress(float zoomY);
// The sheet of the tile grid overlays, cut into 32 x 32 frames drawn without smoothing; null when it
// cannot be loaded.
SurfaceAnim* GetTileGridOverlaySurface();
// A music tile's mark in music mode: a faint note frame and the note letter of the tile's row (of
// `rowCount` rows) with its shadow, centred at the tile's screen position plus `offset`. Nothing
// without a camera or font.
void DrawNoteLetter(const Tile& tile, HXFont* font, CL_Vec2<float> offset, float shadowOffset, int32_t rowCount,
                    float textScale, const WorldCamera* camera, CL_Vec2<float> iconScale);
// Milliseconds until the tile's timer runs out; 0 once it has.
uint32_t GetTileTimeLeft(const Tile& tile);
bool IsTileTimeRunning(const Tile& tile);
// Copies of the extra's first text (a door's label, names) and second text (a door's destination, a
// sign's text); empty without an extra.
std::string GetTileExtraText(const TileExtra* extra);
std::string GetTileExtraText2(const TileExtra* extra);
// The item type a selected item acts as: a planter (type 112) acts as the item it is loaded with
// (-1 while empty), any other item as its own type; -1 for an item without a record.
int32_t GetSelectedItemActingType(int32_t item);
