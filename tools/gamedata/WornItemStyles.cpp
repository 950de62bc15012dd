// The worn items' sheets; see WornItemStyles.h.
#include "tools/gamedata/WornItemStyles.h"

#include "tools/gamedata/CreatureStyles.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The feathers' directions from the wing's root, in 256ths: up and out first, then out and down.
struct Direction {
    int32_t x;
    int32_t y;
};
constexpr Direction kFeathers[] = {{-200, -170}, {-236, -100}, {-252, -30}, {-240, 40}, {-210, 100}};
constexpr Rgba kFeatherRoot{232, 250, 255, 255};
constexpr Rgba kFeatherTip{64, 186, 224, 255};
constexpr Rgba kFeatherEdge{30, 96, 140, 255};

constexpr Rgba kCapeCloth{164, 32, 48, 255};
constexpr Rgba kCapeLining{96, 16, 30, 255};
constexpr Rgba kCapeEdge{60, 10, 20, 255};
constexpr Rgba kClasp{246, 206, 84, 255};
// The renderer lifts the cape's cell by half its height: the shoulders lie this far down it, in
// percent.
constexpr int32_t kShoulderShare = 60;

// One feather: circles from the root to the tip, thinner on the way, over an outline one pixel wider.
void DrawFeather(Picture& picture, int32_t rootX, int32_t rootY, Direction d, int32_t length, bool outline)
{
    const int32_t steps = length / 2;
    for (int32_t i = 0; i <= steps; ++i) {
        const int32_t x = rootX + d.x * length * i / steps / 256;
        const int32_t y = rootY + d.y * length * i / steps / 256;
        const int32_t radius = 4 - 3 * i / steps;
        if (outline)
            picture.FillCircle(x, y, radius + 1, kFeatherEdge);
        else
            picture.FillCircle(x, y, radius, MixColors(kFeatherRoot, kFeatherTip, 256 * i / steps));
    }
}

void DrawWing(Picture& picture, int32_t left, int32_t top, int32_t size)
{
    const int32_t rootX = left + size - 4;
    const int32_t rootY = top + size * 50 / 100;
    for (const bool outline : {true, false}) {
        int32_t index = 0;
        for (const Direction& feather : kFeathers) {
            // The middle feathers longest.
            const int32_t length = size * (46 - std::abs(index - 2) * 6) / 100;
            DrawFeather(picture, rootX, rootY, feather, length, outline);
            ++index;
        }
    }
}

// The drape, narrow at the shoulders and wide at the hem, darker toward its sides, its folds and
// wavy hem.
void DrawDrape(Picture& picture, int32_t left, int32_t top, int32_t size)
{
    const int32_t centre = left + size / 2;
    const int32_t shoulders = top + size * kShoulderShare / 100;
    const int32_t hem = top + size - 3;
    for (int32_t y = shoulders; y <= hem; ++y) {
        const int32_t half = size * 14 / 100 + (y - shoulders) * size * 16 / 100 / (hem - shoulders);
        for (int32_t x = centre - half; x <= centre + half; ++x) {
            const int32_t fold = ((x - centre + 64) / 5) % 2;
            const bool hemWave = y > hem - 3 && ((x + 64) / 4) % 2 == 0;
            if (hemWave)
                continue;
            const bool edge = x == centre - half || x == centre + half || y == hem ||
                              (y > hem - 4 && ((x + 64) / 4) % 2 == 1 && y == hem - 3);
            const int32_t side = std::abs(x - centre) * 256 / std::max(half, 1);
            Rgba cloth = MixColors(kCapeCloth, kCapeLining, side / 2 + fold * 40);
            picture.Set(x, y, edge ? kCapeEdge : cloth);
        }
    }
}

void DrawCollar(Picture& picture, int32_t left, int32_t top, int32_t size)
{
    const int32_t centre = left + size / 2;
    const int32_t neck = top + size * kShoulderShare / 100;
    picture.FillRoundedRect(centre - size * 13 / 100, neck - 2, size * 26 / 100, 5, 2, kCapeEdge);
    picture.FillRoundedRect(centre - size * 12 / 100, neck - 1, size * 24 / 100, 3, 1, kCapeCloth);
    picture.FillCircle(centre, neck + 1, 3, kCapeEdge);
    picture.FillCircle(centre, neck + 1, 2, kClasp);
}

}  // namespace

void DrawWingSheet(Picture& picture, const PictureRow& row)
{
    const int32_t columns = picture.Width() / row.cellWidth;
    const int32_t rows = picture.Height() / row.cellHeight;
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX)
            DrawWing(picture, cellX * row.cellWidth, cellY * row.cellHeight, row.cellWidth);
    }
}

void DrawCapeSheet(Picture& picture, const PictureRow& row)
{
    const int32_t columns = picture.Width() / row.cellWidth;
    const int32_t rows = picture.Height() / row.cellHeight;
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX) {
            const int32_t left = cellX * row.cellWidth;
            const int32_t top = cellY * row.cellHeight;
            if (cellY == 1 && cellX == 0)
                DrawCollar(picture, left, top, row.cellWidth);
            else
                DrawDrape(picture, left, top, row.cellWidth);
        }
    }
}

void DrawCompanionSheet(Picture& picture, const PictureRow& row)
{
    // The sheet's own creature, drawn once as a picture of the sheet's name without cells.
    const PictureRow one{row.name, row.loader, PictureStyle::Creature, row.cellWidth, row.cellHeight, 0, 0};
    Picture creature(row.cellWidth, row.cellHeight);
    DrawCreatures(creature, one);
    const int32_t columns = picture.Width() / row.cellWidth;
    const int32_t rows = picture.Height() / row.cellHeight;
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX)
            picture.Paste(creature, cellX * row.cellWidth, cellY * row.cellHeight);
    }
}
