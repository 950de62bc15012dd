// Where the materials lie on the world's main tile sheet ("game/tiles_page1.hxtex" and its icon
// sheet): blocks of the 47 connection frames, single props, the worn item's mark, and the tree rows
// the world renderer cuts crowns and trunks from. The generator draws the sheet by this layout, and
// an item database (the bundled server's demo, the tests' worlds) points its blocks at it.
#pragma once

#include <cstdint>
#include <string_view>

enum class TileMaterial : uint8_t {
    Dirt,        // brown earth, a grass lip where its top is open
    Rock,        // shaded grey stones
    Sand,
    Brick,
    WoodPlanks,
    Ice,
    Metal,       // riveted plate
    Glass,       // see-through panes in a frame
    Lava,
    CaveWall,    // a background: dark, desaturated stone
    BackWall,    // a background: dark, desaturated bricks
};
inline constexpr int32_t kTileMaterialCount = 11;

// A block of the connection frames: frame f at cell (cellX + f % 8, cellY + f / 8), 8 x 6 cells.
struct TileBlock {
    TileMaterial material;
    int32_t cellX;
    int32_t cellY;
};

inline constexpr int32_t kTileBlockColumns = 8;
inline constexpr int32_t kTileBlockRows = 6;

inline constexpr TileBlock kTileBlocks[] = {
    {TileMaterial::Dirt, 0, 0},       {TileMaterial::Rock, 8, 0},   {TileMaterial::Sand, 0, 20},
    {TileMaterial::Brick, 24, 0},     {TileMaterial::WoodPlanks, 0, 6}, {TileMaterial::Ice, 8, 6},
    {TileMaterial::Metal, 16, 6},     {TileMaterial::Glass, 24, 6}, {TileMaterial::Lava, 0, 12},
    {TileMaterial::CaveWall, 8, 12},  {TileMaterial::BackWall, 16, 12},
};

// Things drawn on a clear cell rather than a material.
enum class TileProp : uint8_t {
    Sign,     // a wooden board on a post
    Door,     // a wooden door in its frame
    Chest,    // a treasure chest
    Lamp,     // a lantern on a pole
    Flowers,  // a tuft of grass with flowers
    Fist,     // the hand's fist, the fist item's icon
    Crate,    // a wooden crate
    Mushroom,
    SmallLock,  // a steel padlock
    WorldLock,  // a golden padlock
    Token,      // a gold coin with a star
    WornMark,   // the tick an icon of a worn item carries (the fist's sheet, column 20, row 1)
};

struct TilePropCell {
    TileProp prop;
    int32_t cellX;
    int32_t cellY;
};

inline constexpr TilePropCell kTileProps[] = {
    {TileProp::Sign, 24, 12},  {TileProp::Door, 25, 12},  {TileProp::Chest, 26, 12},   {TileProp::Lamp, 27, 12},
    {TileProp::Flowers, 28, 12}, {TileProp::Fist, 29, 12}, {TileProp::Crate, 30, 12}, {TileProp::Mushroom, 31, 12},
    {TileProp::SmallLock, 24, 13}, {TileProp::WorldLock, 25, 13}, {TileProp::Token, 26, 13},
    {TileProp::WornMark, 20, 1},
};

// The rows of tree crowns and trunks (a tree item's leaves and base name the column), drawn near
// white so each tree's colours tint them.
inline constexpr int32_t kTreeCrownRow = 18;
inline constexpr int32_t kTreeTrunkRow = 19;

// Whether a tile sheet holds this layout; every other tile sheet is a sheet of hashed materials.
constexpr bool HoldsTileLayout(std::string_view file)
{
    return file == "game/tiles_page1.hxtex" || file == "game/tiles_page1_icon.hxtex";
}

constexpr const TileBlock& TileBlockOf(TileMaterial material)
{
    for (const TileBlock& block : kTileBlocks) {
        if (block.material == material)
            return block;
    }
    return kTileBlocks[0];
}

constexpr const TilePropCell& TilePropOf(TileProp prop)
{
    for (const TilePropCell& cell : kTileProps) {
        if (cell.prop == prop)
            return cell;
    }
    return kTileProps[0];
}
