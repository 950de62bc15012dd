// The materials of the world's tiles, drawn into 32 x 32 cells: a texture of the material's own
// (hashed noise, stones, bricks, planks, rivets, flames) that joins the same texture in the cell
// beside it, and a rim on each side where the tile meets no tile of its kind. The connection frames
// of the game's own frame table say which sides those are.
#pragma once

#include "tools/gamedata/Picture.h"
#include "tools/gamedata/TileSheetLayout.h"

#include <cstdint>

inline constexpr int32_t kTileSide = 32;

// The sides of a tile that meet no tile of its kind (kNeighbourN, E, S and W bits), and the corners
// where both edges join but the tile across the corner does not (kNeighbourNE ... NW bits).
struct TileSides {
    uint8_t open;
    uint8_t notches;
};

// The sides of connection frame `frame` (0 to 46) of the game's frame table.
TileSides BlobFrameSides(int32_t frame);
// A tile alone: every side open.
TileSides LoneTileSides();

const char* TileMaterialName(TileMaterial material);
bool IsBackgroundMaterial(TileMaterial material);

// The 32 x 32 texture of `material` for `seed`, without rims (the same seed gives textures that
// join across cells).
Picture DrawMaterialTexture(TileMaterial material, uint32_t seed);
// Draws `material` into the cell whose top-left pixel is (left, top), from its texture for `seed`;
// the second form takes the texture drawn already, for the many frames of one material.
void DrawMaterialTile(Picture& picture, int32_t left, int32_t top, TileMaterial material, TileSides sides,
                      uint32_t seed);
void DrawMaterialTile(Picture& picture, int32_t left, int32_t top, TileMaterial material, TileSides sides,
                      uint32_t seed, const Picture& texture);

// The colour moved toward `hue`'s colour by `amount` (0 to 256), its lightness kept, alpha kept.
Rgba TintTowardHue(Rgba color, Rgba hue, int32_t amount);
