// The framed box that the game's menus put behind a label or a text button.
#pragma once

#include <cstdint>

class Entity;

// A rectangle entity "BGRect" + the entity's name under the entity's parent, drawn before all its
// siblings (so behind them): the entity's rectangle (at least one line of the font at that scale
// high) grown by `padding` left and right, 0.6 x `padding` above and 1.2 x `padding` below (a left
// edge at 0 or less becomes 5), filled with `fillColor` inside a border image (upper-white or
// white) tinted `borderColor`. Null for a null entity or one without a parent.
Entity* AddBGRectBehindEntity(Entity* entity, uint32_t fillColor, uint32_t borderColor, float padding,
                              bool upperWhiteBorder, float fontScale, uint32_t fontId);
