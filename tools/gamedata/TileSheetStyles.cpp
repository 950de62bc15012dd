// The world's cell sheets; see TileSheetStyles.h.
#include "tools/gamedata/TileSheetStyles.h"

#include "source/world/BlobFrameTable.h"
#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/PixelNoise.h"
#include "tools/gamedata/SampledShapes.h"
#include "tools/gamedata/TileMaterials.h"
#include "tools/gamedata/TileProps.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// How far a hashed cell's colours move toward its hue.
constexpr int32_t kHashedTint = 120;

// A cell of a hashed material: the material steps on by a fixed, name-chosen amount from one
// column and one row to the next, so no cell shares its material with the cell left of or above it.
void DrawHashedCell(Picture& picture, const PictureRow& row, int32_t column, int32_t cellRow)
{
    const uint32_t name = HashName(row.name);
    // The steps are 1 to 4 across and 5 to 8 down, never a multiple of the 11 materials, so one
    // step always changes the material. With a start of 9 and a column step of 3, the next column
    // has index 12, which wraps to material 1. A material count of 8 or less would let some step
    // land on the same material again.
    const int32_t columnStep = 1 + static_cast<int32_t>(name % 4);
    const int32_t rowStep = 5 + static_cast<int32_t>((name >> 4) % 4);
    const int32_t index = static_cast<int32_t>(name >> 8) % kTileMaterialCount + column * columnStep + cellRow * rowStep;
    const auto material = static_cast<TileMaterial>(index % kTileMaterialCount);
    const uint32_t cell = static_cast<uint32_t>(cellRow * (row.width / row.cellWidth) + column);
    const TileSides sides = BlobFrameSides(static_cast<int32_t>(MixHash(name, cell, 1) % kBlobFrameCount));
    // The tile is drawn on a scratch picture first, so that the tint can be applied texel by
    // texel; clear texels are skipped and leave the sheet as it was.
    Picture tile(kTileSide, kTileSide);
    DrawMaterialTile(tile, 0, 0, material, sides, MixHash(name, cell, 2));
    const Rgba hue = ColorAtHue(name % 360 + cell * 137);
    for (int32_t y = 0; y < kTileSide; ++y) {
        for (int32_t x = 0; x < kTileSide; ++x) {
            const Rgba texel = tile.At(x, y);
            if (texel.a != 0)
                picture.Set(column * row.cellWidth + x, cellRow * row.cellHeight + y, TintTowardHue(texel, hue, kHashedTint));
        }
    }
}

// Draws the fixed part of the sheet and flags its cells in `drawn`, which DrawTileSheet then reads
// to fill the rest. The sheet must have at least 32 columns and 26 rows, since the blocks reach
// column 31 and the sand block ends in row 25.
void DrawLayout(Picture& picture, const PictureRow& row, std::vector<bool>& drawn)
{
    const int32_t columns = row.width / row.cellWidth;
    const auto mark = [&](int32_t x, int32_t y) { drawn[static_cast<size_t>(y * columns + x)] = true; };
    for (const TileBlock& block : kTileBlocks) {
        // Seeded by the material's name, not the sheet's, so the main sheet and its icon sheet get
        // the same seed for a material. One texture serves all frames of the block.
        const uint32_t seed = HashName(TileMaterialName(block.material));
        const Picture texture = DrawMaterialTexture(block.material, seed);
        // The 47 frames leave the last of the block's 48 cells unmarked (for dirt, column 7 of row
        // 5), so that cell gets a hashed material.
        for (int32_t frame = 0; frame < kBlobFrameCount; ++frame) {
            const int32_t x = block.cellX + frame % kTileBlockColumns;
            const int32_t y = block.cellY + frame / kTileBlockColumns;
            DrawMaterialTile(picture, x * kTileSide, y * kTileSide, block.material, BlobFrameSides(frame), seed, texture);
            mark(x, y);
        }
    }
    for (const TilePropCell& prop : kTileProps) {
        DrawTileProp(picture, prop.cellX * kTileSide, prop.cellY * kTileSide, prop.prop);
        mark(prop.cellX, prop.cellY);
    }
    for (int32_t x = 0; x < columns; ++x) {
        // Each column mixes its own number into the seed, and the row number keeps a crown's seed
        // apart from that of the trunk below it.
        DrawTreeCrown(picture, x * kTileSide, kTreeCrownRow * kTileSide, MixHash(HashName(row.name), x, kTreeCrownRow));
        DrawTreeTrunk(picture, x * kTileSide, kTreeTrunkRow * kTileSide, MixHash(HashName(row.name), x, kTreeTrunkRow));
        mark(x, kTreeCrownRow);
        mark(x, kTreeTrunkRow);
    }
}

// The two ends of the downward gradient; `surface` also colours the ripples and the strip under
// the wave's crest.
struct WaterColors {
    Rgba deep;
    Rgba surface;
};

WaterColors WaterColorsOf(std::string_view name)
{
    // The first match wins: a name holding both words gets the dark blue, and a name with neither
    // falls through to the plain blue.
    if (name.find("darkblue") != std::string_view::npos)
        return {{24, 44, 140, 220}, {90, 130, 230, 235}};
    if (name.find("green") != std::string_view::npos)
        return {{40, 140, 70, 210}, {140, 226, 150, 230}};
    return {{40, 110, 210, 200}, {130, 200, 250, 225}};
}

// Water: clear and deepening downward, ripples of light, a bright wavy surface on an open top.
void DrawWaterCell(Picture& picture, int32_t left, int32_t top, TileSides sides, const WaterColors& colors,
                   uint32_t seed)
{
    for (int32_t y = 0; y < kTileSide; ++y) {
        for (int32_t x = 0; x < kTileSide; ++x) {
            // The weight runs from 96 in the top row to 220 in the bottom one, out of 256, so
            // neither colour is ever reached in full.
            Rgba color = MixColors(colors.surface, colors.deep, 96 + y * 4);
            const int32_t ripple = ValueNoise(seed, x, y, 8, 4, kTileSide, kTileSide);
            // Taking only a narrow band from the middle of the noise gives thin winding lines
            // instead of blobs.
            if (ripple > 118 && ripple < 134)
                color = MixColors(color, colors.surface, 150);
            if (sides.open & kNeighbourN) {
                // The noise is read at row 0 for the whole column, so the crest's height depends
                // on x alone and lies between 2 and 4. At 3, rows 0 and 1 stay untouched, rows 2
                // and 3 are foam, and rows 4 to 6 are brightened.
                const int32_t wave = 2 + ValueNoise(seed + 1, x, 0, 8, 1, kTileSide, kTileSide) / 86;
                if (y < wave - 1)
                    continue;
                if (y < wave + 1)
                    color = {236, 248, 255, 235};
                else if (y < wave + 4)
                    color = MixColors(color, colors.surface, 180);
            }
            picture.Blend(left + x, top + y, color);
        }
    }
}

// Flames rising from the cell's foot, taller where nothing burns above, yellow at the root and red at
// the tips.
void DrawFireCell(Picture& picture, int32_t left, int32_t top, TileSides sides, uint32_t seed)
{
    // An open top keeps the flames within 26 rows; with a neighbour above they may fill all 32.
    // The noise below takes up to 12 rows off each column, giving 14 to 26 or 20 to 32.
    const int32_t tallest = (sides.open & kNeighbourN) ? 26 : 32;
    for (int32_t x = 0; x < kTileSide; ++x) {
        const int32_t height = tallest - 12 + ValueNoise(seed, x, 0, 4, 1, kTileSide, kTileSide) * 12 / 255;
        for (int32_t y = 0; y < kTileSide; ++y) {
            const int32_t fromFoot = kTileSide - 1 - y;
            if (fromFoot >= height)
                continue;
            // `t` is the share of the flame's height in 256ths and stays below 256. In a flame 20
            // high, 10 rows up gives 128, which is past the orange at 96 and so a fifth of the way
            // to red.
            const int32_t t = fromFoot * 256 / std::max(height, 1);
            Rgba color = t < 96 ? MixColors({255, 244, 170, 255}, {255, 180, 40, 255}, t * 256 / 96)
                                : MixColors({255, 180, 40, 255}, {220, 50, 16, 255}, (t - 96) * 256 / 160);
            // Opaque up to t = 45, then fading toward the tip, where some alpha is left.
            color.a = static_cast<uint8_t>(std::clamp(300 - t, 0, 255));
            if (ValueNoise(seed + 2, x, y, 4, kTileSide) > 190)
                color.a = static_cast<uint8_t>(color.a * 3 / 4);
            picture.Blend(left + x, top + y, color);
        }
    }
}

bool IsFireSheet(std::string_view name) { return name.find("fire") != std::string_view::npos; }

}  // namespace

void DrawTileSheet(Picture& picture, const PictureRow& row)
{
    const int32_t columns = row.width / row.cellWidth;
    const int32_t rows = row.height / row.cellHeight;
    std::vector<bool> drawn(static_cast<size_t>(columns * rows), false);
    // The layout has to come first, because the loop below fills whatever is still unmarked; on
    // other sheets that is every cell.
    if (HoldsTileLayout(row.name))
        DrawLayout(picture, row, drawn);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < columns; ++x) {
            if (!drawn[static_cast<size_t>(y * columns + x)])
                DrawHashedCell(picture, row, x, y);
        }
    }
}

void DrawLiquidSheet(Picture& picture, const PictureRow& row)
{
    const int32_t columns = row.width / row.cellWidth;
    const int32_t rows = row.height / row.cellHeight;
    const uint32_t seed = HashName(row.name);
    const WaterColors water = WaterColorsOf(row.name);
    for (int32_t cell = 0; cell < columns * rows; ++cell) {
        // The cell after the last frame shows a tile alone.
        const TileSides sides = cell < kBlobFrameCount ? BlobFrameSides(cell) : LoneTileSides();
        // Cells are numbered row by row, so with 8 columns cell 10 lies in column 2 of row 1.
        const int32_t left = cell % columns * row.cellWidth;
        const int32_t top = cell / columns * row.cellHeight;
        const uint32_t cellSeed = MixHash(seed, static_cast<uint32_t>(cell));
        if (IsFireSheet(row.name))
            DrawFireCell(picture, left, top, sides, cellSeed);
        else
            DrawWaterCell(picture, left, top, sides, water, cellSeed);
    }
}

void DrawCrackSheet(Picture& picture, const PictureRow& row)
{
    const int32_t cells = (row.width / row.cellWidth) * (row.height / row.cellHeight);
    const uint32_t seed = HashName(row.name);
    for (int32_t cell = 0; cell < cells; ++cell) {
        const int32_t left = cell % (row.width / row.cellWidth) * row.cellWidth;
        const int32_t top = cell / (row.width / row.cellWidth) * row.cellHeight;
        // Each stage keeps the last stage's cracks and adds a longer branch: a random walk outward
        // from the middle, the same walk for the same branch in every stage.
        for (int32_t branch = 0; branch < 2 + cell * 2; ++branch) {
            std::vector<SubPoint> points = {{Sub(left + 16), Sub(top + 16)}};
            // The stage number only adds steps and branches and never enters the hashes, which is
            // what keeps the earlier cracks in place. Stage 0 has 2 branches of 2 steps; stage 3
            // has 8, from 5 steps up to 8.
            const int32_t steps = 2 + cell + branch / 2;
            const uint32_t direction = MixHash(seed, static_cast<uint32_t>(branch), 9);
            int32_t dx = static_cast<int32_t>(direction % 9) - 4;
            int32_t dy = static_cast<int32_t>((direction >> 8) % 9) - 4;
            // Without a heading the walk would only jitter around the middle.
            if (dx == 0 && dy == 0)
                dx = 3;
            for (int32_t step = 0; step < steps; ++step) {
                // The offset of 20 keeps these hash inputs clear of the 9 used for the direction.
                const uint32_t turn = MixHash(seed, static_cast<uint32_t>(branch), static_cast<uint32_t>(step) + 20);
                const SubPoint last = points.back();
                // Each step adds ten times the heading and a jitter of -16 to 16, in sub-pixel
                // units; the clamp keeps the points inside this cell.
                points.push_back({std::clamp(last.x + dx * 10 + static_cast<int32_t>(turn % 33) - 16, Sub(left), Sub(left + 31)),
                                  std::clamp(last.y + dy * 10 + static_cast<int32_t>((turn >> 8) % 33) - 16, Sub(top), Sub(top + 31))});
            }
            StrokePolyline(picture, points, 10 + cell * 2, {24, 18, 14, 230});
        }
    }
}
