// Small queries of the tile drawing: the icon offset of the item-icon tiles, the mannequins that show
// a back part, the avatar near a tile, and floats from a seeded generator (for patterns that must
// look the same every frame).
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class ItemInfo;
class MersenneTwister;
class NetAvatar;

// The offset of an item's icon on the tiles of item type 87, in unscaled pixels; (0, 0) for most.
CL_Vec2<float> GetIconOffsetForItem(int32_t itemId);
// Mannequins drawn with the cell right of their own behind the figure.
bool IsMannequinBackItem(const ItemInfo* item);
// An item's icon as the tile drawing shows it (no box, no count): opaque for `alpha` -1, else white
// at that alpha; nothing for an id the database does not know.
void DrawTileItemIcon(int32_t itemId, CL_Vec2<float> at, float size, int32_t alpha, uint32_t flags);
// The column of a chemical tile's colour by the item it holds: 0 to 4.
int32_t GetChemicalColumn(int32_t itemId);
// The angles in degrees of the clock hands at a time of day on a 12-hour dial (hour 12 is a full
// turn, not folded to 0).
void GetClockHandAngles(int32_t hour, int32_t minute, int32_t second, float* minuteAngle, float* hourAngle);
// A float from a to b in steps of 0.001 (b itself excluded); a when the two round to the same step.
float RandomRangeFloatSeeded(MersenneTwister& generator, float a, float b);
