// The sheets item render objects draw from. A sheet named in code is a file of the game folder,
// shared through the resource manager with every other user of the same file; its cell grid is
// therefore set in one place, the table in ItemSheets.cpp, so that the order in which classes load a
// shared sheet never changes its cells (a class that loads a new sheet adds its row there and in the
// game data generator). A sheet named by the item database (its record's extra file) goes through
// the paths ruling: a name leaving the program's folders is refused with one log line.
// Every loader gives null without an application or when the file does not load; the drawing then
// draws nothing. Sheets are drawn without smoothing.
#pragma once

#include <cstdint>
#include <string_view>

class ItemInfo;
class SurfaceAnim;

// A sheet of the game folder by its file name ("game/particles5.hxtex"), cut by its table row; a
// name without a row is refused (null, one log line).
SurfaceAnim* LoadItemSheet(std::string_view file);
// The record's extra file, cut into cells of `width` x `height` pixels.
SurfaceAnim* LoadItemExtraSheet(const ItemInfo* item, int32_t width, int32_t height);
// The record's own texture file, cut into cells of `width` x `height` pixels.
SurfaceAnim* LoadItemTextureSheet(const ItemInfo* item, int32_t width, int32_t height);
// The record's second texture (its overlay file), cut into `columns` x `rows` cells.
SurfaceAnim* LoadItemOverlaySheet(const ItemInfo* item, int32_t columns, int32_t rows);
