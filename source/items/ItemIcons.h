// Item icons: every place that shows an item as a picture (inventory, tool bar, trade grid, labels,
// floating items, particle effects) draws it with DrawItemIcon: an optional box behind it, the
// item's icon cell or the layers of seeds and two-colour items, marks for worn, selected and
// dimmed items and the count. The small functions give the icon cell, box styles and their colours
// to the world, dialog and effect drawing. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class ItemInfo;
class SurfaceAnim;

// DrawItemIcon flags; other bits are ignored.
inline constexpr uint32_t ICON_WORN_MARK = 0x1;
inline constexpr uint32_t ICON_NO_COUNT = 0x2;
inline constexpr uint32_t ICON_DIMMED = 0x8;
inline constexpr uint32_t ICON_FLIP_X = 0x10;
inline constexpr uint32_t ICON_SELECTED_MARK = 0x20;

// The icon cell of an item in its sheet; (0, 0) for a null item.
void GetItemIconFrame(const ItemInfo* item, int32_t* column, int32_t* row);
// The box style of the item's type in menus and on tiles; 0 for a null item.
int32_t GetItemBoxStyle(const ItemInfo* item);
int32_t GetItemBoxStyleForTile(const ItemInfo* item);
uint32_t GetItemBoxStyleColor(int32_t style);
// A frame index of a 16-column sheet; an index from 128 first loses 128.
void SplitFrameIndex(int32_t index, int32_t* column, int32_t* row);

// The box frame of `style` with its upper-left corner at `position`; styles 0 to 8 in white at
// `alpha`, style 9 opaque; other styles draw nothing.
void DrawItemBox(CL_Vec2<float> position, int32_t style, float scale, uint8_t alpha);
// `item` may be null (a sign picture is drawn); `position` is the upper-left corner of the 32 x 32
// cell at scale 1; `tint` 0xFFFFFFFF for none; `boxStyle` -1 for no box; `count` 0 for no label;
// `alignment` the alignment point (0 to 8) of every frame of the icon and its marks.
void DrawItemIcon(const ItemInfo* item, CL_Vec2<float> position, float scale, uint32_t tint, int32_t boxStyle,
                  int32_t count, uint32_t flags, uint32_t alignment);
// A reduced icon to the right of `position`, without box, count or worn mark.
void DrawItemIconSmall(const ItemInfo* item, CL_Vec2<float> position, float scale, uint32_t tint, uint32_t flags);

// The inventory panel's selection frame (44 x 44 frames), loaded with the box sheet.
SurfaceAnim* GetInventorySelectSheet();
