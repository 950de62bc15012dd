// What the clothing sheet ("game/player_clothes.hxtex", 8 x 8 cells) holds where: a kind of garment
// per column, a style or colour of it per row. Feet take two rows a style (the near foot above the
// far one), as the renderer reads them. The generator draws the sheet by this layout, and an item
// database (the bundled server's demo, the tests' avatars) points its clothes at it.
#pragma once

#include <cstdint>

enum class GarmentColumn : int32_t {
    Chest = 0,  // pendants and necklaces
    Hat = 1,
    Shirt = 2,
    Trousers = 3,
    Feet = 4,
    Hand = 5,  // tools held in the hand
    Hair = 6,
    Back = 7,  // capes, packs and wings
};

struct ClothingCell {
    GarmentColumn column;
    int32_t row;  // for feet, the style: its rows are 2 x style and the one below
};

// The cloth colour of each row of the shirts' and the trousers' columns: the renderer colours the
// sleeves of a shirt and the legs under trousers by the colour its item's seed record carries, which
// the item database gives them from here.
struct ClothColor {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};
inline constexpr ClothColor kShirtColors[] = {{64, 132, 214}, {210, 60, 56},  {72, 160, 80},   {236, 196, 64},
                                              {142, 86, 196}, {236, 130, 48}, {236, 236, 232}, {56, 56, 66}};
inline constexpr ClothColor kTrouserColors[] = {{60, 90, 160},   {110, 76, 46},  {44, 44, 52},  {176, 156, 106},
                                                {120, 124, 132}, {70, 110, 60}, {160, 46, 46}, {220, 220, 216}};

// A cloth colour as the engine's colour word: alpha in the low byte, then red, green and blue.
constexpr uint32_t EngineClothColor(ClothColor color)
{
    return (uint32_t{color.b} << 24) | (uint32_t{color.g} << 16) | (uint32_t{color.r} << 8) | 0xFFu;
}

inline constexpr int32_t kClothingSheetColumns = 8;
inline constexpr int32_t kClothingSheetRows = 8;

// The cells the demo's players wear.
inline constexpr ClothingCell kShortBrownHairCell{GarmentColumn::Hair, 0};
inline constexpr ClothingCell kLongBlondeHairCell{GarmentColumn::Hair, 1};
inline constexpr ClothingCell kRedCapCell{GarmentColumn::Hat, 0};
inline constexpr ClothingCell kStrawHatCell{GarmentColumn::Hat, 1};
inline constexpr ClothingCell kBlueShirtCell{GarmentColumn::Shirt, 0};
inline constexpr ClothingCell kRedShirtCell{GarmentColumn::Shirt, 1};
inline constexpr ClothingCell kGreenShirtCell{GarmentColumn::Shirt, 2};
inline constexpr ClothingCell kJeansCell{GarmentColumn::Trousers, 0};
inline constexpr ClothingCell kBrownTrousersCell{GarmentColumn::Trousers, 1};
inline constexpr ClothingCell kSneakersCell{GarmentColumn::Feet, 0};
inline constexpr ClothingCell kBootsCell{GarmentColumn::Feet, 1};
// Bare feet, drawn near white for the skin colour to tint.
inline constexpr ClothingCell kBareFeetCell{GarmentColumn::Feet, 2};
inline constexpr ClothingCell kHammerCell{GarmentColumn::Hand, 0};
inline constexpr ClothingCell kBackpackCell{GarmentColumn::Back, 0};
// The clothes the demo's store sells.
inline constexpr ClothingCell kRainBootsCell{GarmentColumn::Feet, 3};
inline constexpr ClothingCell kMagicHatCell{GarmentColumn::Hat, 7};
