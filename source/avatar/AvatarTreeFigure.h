// The tree-like figures of some pets and feet items, drawn by the world's tree drawing.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderer;

// A young tree (two thirds grown, without fruit) of `item`'s trunk and crown at `anchor`, in `color`
// or, for white, the first colour of the record after the item; `frame` and `sway` pose its crown
// (see TreeDrawing). Nothing is drawn outside a world (menus, previews).
void DrawAvatarTreeFigure(const AvatarRenderer& renderer, int32_t item, CL_Vec2<float> anchor, uint32_t color,
                          uint32_t flags, float scale, int32_t frame, float sway);
