// The creatures and seeds; see CreatureStyles.h.
#include "tools/gamedata/CreatureStyles.h"

#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/PixelNoise.h"
#include "tools/gamedata/SampledShapes.h"

#include <algorithm>
#include <vector>

namespace {

// Draws creature and seed pictures by stacking flat shapes, in sub-pixel coordinates measured as
// percentages of a cell. The two public functions walk the row's grid, turn each cell into a box,
// choose its colour and draw into that box. Later shapes cover earlier ones, so the order of the
// fill calls decides what stays visible. A creature's proportions come from a hash of the row's
// name, so renaming a picture changes how its creatures look.
constexpr Rgba kEyeWhite{250, 250, 250, 255};
constexpr Rgba kEyeDark{30, 24, 30, 255};

struct CellBox {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;

    // Takes percentages from the box's top left corner. Multiplying before dividing keeps the
    // fraction that small cells would otherwise lose.
    SubPoint At(int32_t px, int32_t py) const { return {Sub(x) + Sub(width) * px / 100, Sub(y) + Sub(height) * py / 100}; }
    int32_t Across(int32_t hundredths) const { return Sub(width) * hundredths / 100; }
    int32_t Down(int32_t hundredths) const { return Sub(height) * hundredths / 100; }
};

// The discs go from large to small, each leaving a rim of the one below. With look from -1 to 1
// the pupil stays inside the white: for radius 60 it shifts by 20 and is 33 wide from its centre,
// reaching 53.
void Eye(Picture& p, SubPoint centre, int32_t radius, int32_t look)
{
    FillDisc(p, centre, radius + Sub(1) / 2, kEyeDark);
    FillDisc(p, centre, radius, kEyeWhite);
    const SubPoint pupil{centre.x + radius * look / 3, centre.y};
    FillDisc(p, pupil, radius * 55 / 100, kEyeDark);
    FillDisc(p, {pupil.x + radius / 4, pupil.y - radius / 4}, radius / 4, kEyeWhite);
}

void DrawCreature(Picture& p, const CellBox& box, Rgba color, uint32_t hash, int32_t pose)
{
    // Odd poses lift the body by 4 percent of the box height, from 56 to 52, so neighbouring
    // frames bob.
    const int32_t bounce = (pose % 2) * 4;
    const SubPoint centre = box.At(50, 56 - bounce);
    // Separate hash bits choose the half-width, 34 to 41 percent of the box, and the half-height,
    // 28 to 35 percent.
    const int32_t rx = box.Across(34 + static_cast<int32_t>(hash % 8));
    const int32_t ry = box.Down(28 + static_cast<int32_t>((hash >> 4) % 8));
    const Rgba outline = ShadeColor(color, 40);
    // Feet under the body, ears or feelers above it, by the hash.
    for (const int32_t side : {-1, 1})
        FillEllipse(p, {centre.x + side * rx / 2, centre.y + ry - Sub(1)}, rx / 4, ry / 5, outline);
    // Ears and feeler must come before the body, which hides their roots. A remainder of 2 leaves
    // the head bare.
    switch (hash % 3) {
    case 0:
        for (const int32_t side : {-1, 1})
            FillPolygon(p,
                        std::vector<SubPoint>{{centre.x + side * rx / 3, centre.y - ry * 3 / 4},
                                              {centre.x + side * rx * 3 / 4, centre.y - ry * 5 / 4},
                                              {centre.x + side * rx * 4 / 5, centre.y - ry / 2}},
                        outline);
        break;
    case 1:
        StrokeSegment(p, {centre.x, centre.y - ry}, {centre.x + rx / 3, centre.y - ry * 3 / 2}, Sub(1) / 2 + 4, outline);
        FillDisc(p, {centre.x + rx / 3, centre.y - ry * 3 / 2}, std::max(Sub(1), rx / 6), LightenColor(color, 40));
        break;
    default: break;
    }
    // One pixel larger than the body painted next, so that a dark rim remains around it.
    FillEllipse(p, centre, rx + Sub(1), ry + Sub(1), outline);
    PaintSampled(
        p, box.x, box.y, box.x + box.width, box.y + box.height,
        [&](int32_t sx, int32_t sy) { return InsideEllipse(sx, sy, centre, rx, ry); },
        [&](int32_t, int32_t y) {
            // Runs from 0 at the top of the body to 256 at its bottom, with 128 at the centre. The
            // clamp covers rows of the box above and below the body, and the max prevents a
            // division by zero when the body has no height.
            const int32_t t = std::clamp((Sub(y) - (centre.y - ry)) * 256 / std::max(1, 2 * ry), 0, 256);
            return MixColors(LightenColor(color, 30), ShadeColor(color, 80), t);
        });
    FillEllipse(p, {centre.x, centre.y + ry / 3}, rx * 6 / 10, ry / 2, LightenColor(color, 45));
    const int32_t eye = std::max(Sub(2), std::min(rx, ry) / 4);
    // Cycles through -1, 0 and 1 with the pose, so the pupils glance left, ahead and right from
    // frame to frame.
    const int32_t look = pose % 3 - 1;
    Eye(p, {centre.x + rx / 5, centre.y - ry / 3}, eye, look);
    Eye(p, {centre.x + rx * 3 / 5, centre.y - ry / 3}, eye, look);
    StrokeSegment(p, {centre.x + rx / 4, centre.y + ry / 8}, {centre.x + rx / 2, centre.y + ry / 5}, std::max(4, eye / 4), kEyeDark);
}

// A tentacle across the box, thick at its root on the left, curling up at its tip, with suckers.
void DrawTentacle(Picture& p, const CellBox& box, Rgba color, int32_t pose)
{
    std::vector<SubPoint> spine;
    for (int32_t i = 0; i <= 8; ++i) {
        // The wave lies between -10 and 9 and is scaled by i / 8, so the root stays still and the
        // tip moves most. For pose 0 the tip gets 56 % 20 - 10 = 6 and sits at 61 percent of the
        // height.
        const int32_t wave = (i * (pose + 1) * 7) % 20 - 10;
        spine.push_back(box.At(6 + i * 11, 55 + wave * i / 8));
    }
    // The whole outline is laid down before any fill. In a single pass, the dark rim of each
    // segment would cut across the fill of the one before.
    for (size_t i = 1; i < spine.size(); ++i) {
        const int32_t radius = box.Down(40) * (10 - static_cast<int32_t>(i)) / 10;
        StrokeSegment(p, spine[i - 1], spine[i], radius + Sub(1), ShadeColor(color, 40));
    }
    for (size_t i = 1; i < spine.size(); ++i) {
        const int32_t radius = box.Down(40) * (10 - static_cast<int32_t>(i)) / 10;
        StrokeSegment(p, spine[i - 1], spine[i], radius, color);
        FillDisc(p, {spine[i].x, spine[i].y + radius / 2}, std::max(Sub(1), radius / 3), LightenColor(color, 50));
    }
}

CellBox BoxOf(const PictureRow& row, int32_t column, int32_t cellRow)
{
    // A cell width of zero marks a picture without a grid, which is drawn as one box.
    if (row.cellWidth == 0)
        return {0, 0, row.width, row.height};
    return {column * row.cellWidth, cellRow * row.cellHeight, row.cellWidth, row.cellHeight};
}

}  // namespace

void DrawCreatures(Picture& picture, const PictureRow& row)
{
    const int32_t columns = row.cellWidth > 0 ? row.width / row.cellWidth : 1;
    const int32_t rows = row.cellHeight > 0 ? row.height / row.cellHeight : 1;
    const uint32_t hash = HashName(row.name);
    for (int32_t cellRow = 0; cellRow < rows; ++cellRow) {
        for (int32_t column = 0; column < columns; ++column) {
            const CellBox box = BoxOf(row, column, cellRow);
            const Rgba color = row.cellWidth > 0 ? CellColor(row, column, cellRow) : ColorAtHue(hash);
            const int32_t index = cellRow * columns + column;
            // A 128 x 32 cell passes, as 128 is more than 80; a square one does not. Creatures mix
            // only the cell's row into the hash, so cells along a row share one body shape and
            // differ by pose and colour.
            if (box.width > 5 * box.height / 2)
                DrawTentacle(picture, box, color, index);
            else
                DrawCreature(picture, box, color, MixHash(hash, static_cast<uint32_t>(cellRow)), index);
        }
    }
}

void DrawSeedSheet(Picture& picture, const PictureRow& row)
{
    // The row must have a cell grid, because both counts divide by the cell size.
    const int32_t columns = row.width / row.cellWidth;
    const int32_t rows = row.height / row.cellHeight;
    for (int32_t cellRow = 0; cellRow < rows; ++cellRow) {
        for (int32_t column = 0; column < columns; ++column) {
            const CellBox box = BoxOf(row, column, cellRow);
            const Rgba color = CellColor(row, column, cellRow);
            const SubPoint centre = box.At(50, 54);
            FillEllipse(picture, centre, box.Across(26) + Sub(1), box.Down(32) + Sub(1), ShadeColor(color, 40));
            FillEllipse(picture, centre, box.Across(26), box.Down(32), color);
            // Stripes down the seed, its own count by column, and a shine.
            const int32_t stripes = 1 + column % 3;
            for (int32_t s = 0; s < stripes; ++s) {
                // Spreads the stripes evenly about the centre: one stripe gets offset 0, two get
                // half of the 14 percent to either side, three get two thirds to either side and
                // one in the middle.
                const int32_t offset = box.Across(14) * (2 * s - stripes + 1) / std::max(1, stripes);
                StrokeSegment(picture, {centre.x + offset, centre.y - box.Down(24)}, {centre.x + offset, centre.y + box.Down(24)},
                              Sub(1) / 2 + 2, ShadeColor(color, 75));
            }
            FillEllipse(picture, {centre.x - box.Across(9), centre.y - box.Down(14)}, box.Across(6), box.Down(8),
                        {255, 255, 255, 150});
        }
    }
}
