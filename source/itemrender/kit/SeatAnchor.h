// Where an item's effects sit while the avatar sits: the point on the seat tile under a seated avatar
// (one with an owner standing on a tile), moved by the seat item and by the offsets of the item
// class. Items that hide or change on one seat item ask SeatTile for the tile it shows.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
class Tile;

// The offsets a class gives the seated point: `side` toward the facing less `step` when facing
// left (both scaled), then `lift` up and `drop` down in unscaled pixels.
struct SeatOffsets {
    float side = 10.0f;
    float step = 8.0f;
    float lift = 2.0f;
    float drop = 10.0f;
};

// The tile a seated avatar with an owner sits on, or null.
const Tile* SeatTile(const AvatarRenderData& d);
// `standing` unless the avatar sits on a tile; then the seat tile's point with `offsets`.
CL_Vec2<float> SeatAnchor(const AvatarRenderData& d, CL_Vec2<float> standing, const SeatOffsets& offsets = {});
// From the avatar to its hand anchor while it sits (or, with `withBed`, sleeps on a listed bed); on
// the low bench (item 1604) or the bed the point is 8 pixels higher and at the centre of the tile at
// the avatar's centre. None while the avatar neither sits nor lies there.
CL_Vec2<float> HandAnchorSeatOffset(const AvatarRenderData& d, bool withBed);
