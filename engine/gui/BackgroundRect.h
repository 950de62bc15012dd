// The framed boxes that the game's menus put behind a label, a text button or a whole group.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;

// A rectangle entity "BGRect" + the entity's name under the entity's parent, drawn before all its
// siblings (so behind them): the entity's rectangle (at least one line of the font at that scale
// high) grown by `padding` left and right, 0.6 x `padding` above and 1.2 x `padding` below (a left
// edge at 0 or less becomes 5), filled with `fillColor` inside a border image (upper-white or
// white) tinted `borderColor`. Null for a null entity or one without a parent.
Entity* AddBGRectBehindEntity(Entity* entity, uint32_t fillColor, uint32_t borderColor, float padding,
                              bool upperWhiteBorder, float fontScale, uint32_t fontId);

// A box "BGRect" + the entity's name as the entity's own first child, behind the entity and all its
// children: their bounding box (the entity from (0, 0) to its size) grown by `padding` on the left,
// 1.4 x `padding` on the right, 0.6 x `padding` above and 1.2 x `padding` below. Null (with an
// error) for a null entity.
Entity* AddBGRectAroundChildren(Entity* entity, uint32_t fillColor, uint32_t borderColor, float padding,
                                bool upperWhiteBorder);
// The same with the padding per axis, the share of it added to the size (`sizeFactor`) and taken
// from the position (`posFactor`), and the border image given.
Entity* AddBGRectAroundChildrenScaled(Entity* entity, uint32_t fillColor, uint32_t borderColor,
                                      const CL_Vec2<float>& padding, const CL_Vec2<float>& sizeFactor,
                                      const CL_Vec2<float>& posFactor, const std::string& borderFile);
