// The avatar's body sheets; see BodyPartStyles.h. Sheets face right (the renderer mirrors them for an
// avatar facing left). A torso or face cell of 32 x 32 stands on the avatar's feet point at the
// middle of its bottom edge: the head fills rows 1-16 around column 16, the shoulders are at row 18
// where the arms hang from, and the legs start at row 28.
#include "tools/gamedata/BodyPartStyles.h"

#include "tools/gamedata/PictureStyles.h"

#include <algorithm>
#include <array>

namespace {

// Tinted by the skin or cloth colour, so white gives that colour and grey a shade of it.
constexpr Rgba kBodyWhite{255, 255, 255, 255};
constexpr Rgba kBodyShade{196, 196, 196, 255};
constexpr Rgba kBodyOutline{112, 104, 98, 255};
// Features and eye rims stay dark under any tint.
constexpr Rgba kFeatureDark{40, 32, 24, 255};

constexpr int32_t kHeadCenterX = 16;
constexpr int32_t kHeadCenterY = 9;
constexpr int32_t kHeadRadius = 8;
// The two eyes: left edges, and the row their bottoms rest on.
constexpr std::array<int32_t, 2> kEyeLeft = {15, 20};
constexpr int32_t kEyeWidth = 4;
constexpr int32_t kEyeBottom = 10;
// The front of the face, where the nose sits.
constexpr int32_t kNoseLeft = 23;
constexpr int32_t kNoseTop = 10;

struct Point {
    int32_t x;
    int32_t y;
};

// Mouths, one per expression column: points joined by lines, around row 13 below the eyes.
struct MouthRow {
    std::array<Point, 5> points;
    int32_t count;
    bool open;  // a filled mouth (a grin, a shout) instead of a line
};

constexpr MouthRow kMouthRows[] = {
    {{{{17, 12}, {18, 13}, {20, 13}, {21, 12}}}, 4, false},            // smile
    {{{{17, 13}, {21, 13}}}, 2, false},                                // flat
    {{{{18, 12}, {20, 12}, {20, 14}, {18, 14}, {18, 12}}}, 5, true},   // shout
    {{{{17, 14}, {18, 13}, {20, 13}, {21, 14}}}, 4, false},            // frown
    {{{{17, 12}, {21, 12}, {20, 14}, {18, 14}, {17, 12}}}, 5, true},   // grin
    {{{{18, 13}, {19, 14}, {20, 13}}}, 3, false},                      // small smile
    {{{{17, 13}, {18, 12}, {19, 13}, {20, 12}, {21, 13}}}, 5, false},  // wavy
    {{{{18, 13}, {21, 12}}}, 2, false},                                // smirk
};

// Brows, one per expression row: the rise from the eye's outer to inner end, and the height.
struct BrowRow {
    int32_t top;
    int32_t slope;
};

constexpr BrowRow kBrowRows[] = {{4, 0}, {3, 0}, {4, 1}, {4, -1}};

// The cell of the face sheet that closes both eyes when the avatar blinks.
constexpr Point kBlinkCell{5, 3};

// A shape with a one-pixel outline round it.
void FillOutlined(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius, Rgba fill,
                  Rgba outline = kBodyOutline)
{
    picture.FillRoundedRect(x - 1, y - 1, width + 2, height + 2, radius + 1, outline);
    picture.FillRoundedRect(x, y, width, height, radius, fill);
}

void DrawPolyline(Picture& picture, int32_t x, int32_t y, const Point* points, int32_t count, Rgba color)
{
    for (int32_t i = 1; i < count; ++i)
        picture.DrawLine(x + points[i - 1].x, y + points[i - 1].y, x + points[i].x, y + points[i].y, color);
}

void DrawMouth(Picture& picture, int32_t x, int32_t y, const MouthRow& mouth)
{
    if (mouth.open) {
        const auto [left, right] = std::minmax_element(mouth.points.begin(), mouth.points.begin() + mouth.count,
                                                        [](Point a, Point b) { return a.x < b.x; });
        picture.FillRect(x + left->x, y + 12, right->x - left->x + 1, 3, kFeatureDark);
    }
    DrawPolyline(picture, x, y, mouth.points.data(), mouth.count, kFeatureDark);
}

// Head and torso in one outline; with a shirt a collar, with trousers a waist, riding a shorter body.
void DrawTorsoCell(Picture& picture, int32_t x, int32_t y, int32_t column, int32_t row)
{
    const int32_t torsoHeight = row == 0 ? 13 : 10;
    // Both outlines before both fills, so head and torso make one silhouette.
    picture.FillRoundedRect(x + 8, y + 15, 16, torsoHeight + 2, 4, kBodyOutline);
    picture.FillCircle(x + kHeadCenterX, y + kHeadCenterY, kHeadRadius + 1, kBodyOutline);
    picture.FillRoundedRect(x + 9, y + 16, 14, torsoHeight, 3, kBodyWhite);
    picture.FillCircle(x + kHeadCenterX, y + kHeadCenterY, kHeadRadius, kBodyWhite);
    if (column & 1) {
        picture.DrawLine(x + 13, y + 17, x + 16, y + 20, kBodyShade);
        picture.DrawLine(x + 16, y + 20, x + 19, y + 17, kBodyShade);
    }
    if (column & 2)
        picture.FillRect(x + 9, y + 16 + torsoHeight - 4, 14, 1, kBodyShade);
}

// The whites of both eyes inside dark rims, less open for some expressions.
void DrawEyeWhitesCell(Picture& picture, int32_t x, int32_t y, int32_t index)
{
    const int32_t height = 5 - index % 3;
    for (const int32_t left : kEyeLeft) {
        picture.FillRoundedRect(x + left, y + kEyeBottom - height, kEyeWidth, height, 1, kFeatureDark);
        picture.FillRect(x + left + 1, y + kEyeBottom - height + 1, kEyeWidth - 2, height - 2, kBodyWhite);
    }
}

// Pupils looking ahead, forward, up or down; white so that the lens colour tints them.
void DrawPupilsCell(Picture& picture, int32_t x, int32_t y, int32_t index)
{
    constexpr std::array<Point, 4> kLooks = {{{2, 7}, {1, 7}, {2, 6}, {2, 8}}};
    const Point look = kLooks[static_cast<size_t>(index % 4)];
    for (const int32_t left : kEyeLeft)
        picture.FillRect(x + left + look.x, y + look.y, 1, 2, kBodyWhite);
}

void DrawClosedEyes(Picture& picture, int32_t x, int32_t y)
{
    for (const int32_t left : kEyeLeft) {
        picture.FillRect(x + left, y + kEyeBottom - 5, kEyeWidth, 5, kBodyWhite);
        picture.FillRect(x + left, y + kEyeBottom - 2, kEyeWidth, 1, kFeatureDark);
    }
}

// Rows 0-3: an expression's mouth (by column) and brows (by row). Rows 4-7, drawn in skin over the
// eyes: eyelids lowered by the column and the row's nose.
void DrawFaceCell(Picture& picture, int32_t x, int32_t y, int32_t column, int32_t row)
{
    if (column == kBlinkCell.x && row == kBlinkCell.y) {
        DrawClosedEyes(picture, x, y);
        return;
    }
    if (row < 4) {
        const BrowRow brow = kBrowRows[static_cast<size_t>(row)];
        for (const int32_t left : kEyeLeft)
            picture.DrawLine(x + left, y + brow.top + brow.slope, x + left + kEyeWidth - 1, y + brow.top - brow.slope,
                             kFeatureDark);
        DrawMouth(picture, x, y, kMouthRows[static_cast<size_t>(column)]);
        return;
    }
    const int32_t nose = row - 4;
    FillOutlined(picture, x + kNoseLeft, y + kNoseTop, 2 + nose % 2, 2 + nose / 2, 1, kBodyWhite);
    // Columns 0-3 lower both lids by 0 to 3 pixels, columns 4-7 the front lid by 1 to 4 (a wink).
    const int32_t lid = column < 4 ? column : column - 3;
    const size_t eyes = column < 4 ? 2 : 1;
    for (size_t eye = 0; eye < eyes && lid > 0; ++eye) {
        picture.FillRect(x + kEyeLeft[eye], y + kEyeBottom - 5, kEyeWidth, lid, kBodyWhite);
        picture.FillRect(x + kEyeLeft[eye], y + kEyeBottom - 5 + lid, kEyeWidth, 1, kBodyOutline);
    }
}

// A head of its own, its face taken from the mouths by cell.
void DrawSeveredHeadCell(Picture& picture, int32_t x, int32_t y, const PictureRow& row, int32_t index)
{
    const int32_t centerY = row.cellHeight / 2;
    const int32_t radius = std::min(row.cellWidth, row.cellHeight) / 2 - 2;
    picture.FillCircle(x + kHeadCenterX, y + centerY, radius + 1, kBodyOutline);
    picture.FillCircle(x + kHeadCenterX, y + centerY, radius, kBodyWhite);
    for (const int32_t left : kEyeLeft)
        picture.FillRect(x + left + 1, y + centerY - 3, 2, 2, kFeatureDark);
    const size_t mouths = std::size(kMouthRows);
    DrawMouth(picture, x, y + centerY - kHeadCenterY, kMouthRows[static_cast<size_t>(index) % mouths]);
}

// An arm hanging from the middle of the cell's top with its hand at the bottom; in sheets of
// several cells the thumb moves up cell by cell.
void DrawArmCell(Picture& picture, int32_t x, int32_t y, const PictureRow& row, int32_t index)
{
    const int32_t width = std::min(4, row.cellWidth - 2);
    const int32_t left = x + (row.cellWidth - width) / 2;
    FillOutlined(picture, left, y, width, row.cellHeight - 1, 1, kBodyWhite);
    const bool severalCells = row.width > row.cellWidth || row.height > row.cellHeight;
    if (!severalCells)
        return;
    const int32_t thumbY = std::max(0, row.cellHeight - 4 - 3 * index);
    picture.FillRect(left + width + 1, y + thumbY, 1, 2, kBodyOutline);
}

// Arms reaching from the top of the cell, longer in each cell, a fist at the end.
void DrawPunchArmCell(Picture& picture, int32_t x, int32_t y, const PictureRow& row, int32_t index)
{
    const int32_t cells = (row.width / row.cellWidth) * (row.height / row.cellHeight);
    const int32_t fist = 3;
    const int32_t shortest = 10;
    const int32_t longest = row.cellHeight - 2 * fist - 1;
    const int32_t length = shortest + (longest - shortest) * index / std::max(1, cells - 1);
    const int32_t centerX = x + row.cellWidth / 2;
    FillOutlined(picture, centerX - 2, y, 4, length, 1, kBodyWhite);
    picture.FillCircle(centerX, y + length + fist - 1, fist + 1, kBodyOutline);
    picture.FillCircle(centerX, y + length + fist - 1, fist, kBodyWhite);
}

// A leg piece stretched down by the renderer: outlined at its sides, the back leg in shade.
void DrawLegCell(Picture& picture, int32_t x, int32_t y, const PictureRow& row, int32_t index)
{
    picture.FillRect(x, y, row.cellWidth, row.cellHeight, kBodyOutline);
    picture.FillRect(x + 1, y, row.cellWidth - 2, row.cellHeight, index == 0 ? kBodyWhite : kBodyShade);
}

// A sleeve round the top of an arm that hangs from the cell's middle: longer every second style,
// the others with a cuff.
void DrawSleeveCell(Picture& picture, int32_t x, int32_t y, const PictureRow& row, int32_t index)
{
    const int32_t length = 3 + index / 2;
    const int32_t top = y + row.cellHeight / 2 - 1;
    const int32_t left = x + row.cellWidth / 2 - 3;
    FillOutlined(picture, left, top, 6, length, 2, kBodyWhite);
    if (index % 2 == 1)
        picture.FillRect(left, top + length - 2, 6, 2, kBodyShade);
}

// Hats and hair are drawn 16 pixels above the body's point, so they sit that much lower in their cell.
constexpr int32_t kHeadDrop = 16;

// Garments by the sheet's column, in the cell's own colour, each where the renderer lays it over the
// body: a pendant, a hat, a shirt, trousers, a shoe, a wand in the hand, hair and a cape behind.
void DrawClothingCell(Picture& picture, int32_t x, int32_t y, const PictureRow& row, int32_t column, int32_t cellRow)
{
    const Rgba fill = CellColor(row, column, cellRow);
    const Rgba edge = ShadeColor(fill, 45);
    switch (column % 8) {
    case 0:
        picture.DrawLine(x + 11, y + 16, x + 16, y + 19, edge);
        picture.DrawLine(x + 16, y + 19, x + 21, y + 16, edge);
        FillOutlined(picture, x + 15, y + 19, 3, 3, 1, fill, edge);
        break;
    case 1:
        FillOutlined(picture, x + 9, y + kHeadDrop - 2, 14, 6, 3, fill, edge);
        FillOutlined(picture, x + 8, y + kHeadDrop + 3, 19, 2, 1, fill, edge);
        break;
    case 2:
        FillOutlined(picture, x + 9, y + 16, 14, 10, 3, fill, edge);
        picture.DrawLine(x + 13, y + 16, x + 16, y + 19, edge);
        picture.DrawLine(x + 16, y + 19, x + 19, y + 16, edge);
        break;
    case 3:
        FillOutlined(picture, x + 8, y + 28, 5, 4, 1, fill, edge);
        FillOutlined(picture, x + 16, y + 28, 5, 4, 1, fill, edge);
        FillOutlined(picture, x + 9, y + 24, 14, 5, 1, fill, edge);
        break;
    case 4:
        // Feet items are two rows, the far foot (odd rows) behind the near one (even rows).
        FillOutlined(picture, cellRow % 2 == 1 ? x + 7 : x + 15, y + 29, 8, 3, 1, fill, edge);
        break;
    case 5:
        for (int32_t t = 0; t < 2; ++t)
            picture.DrawLine(x + 12 + t, y + 26, x + 18 + t, y + 12, edge);
        FillOutlined(picture, x + 17, y + 7, 5, 5, 2, fill, edge);
        break;
    case 6:
        FillOutlined(picture, x + 7, y + kHeadDrop + 3, 5, 10, 2, fill, edge);
        FillOutlined(picture, x + 8, y + kHeadDrop, 16, 5, 2, fill, edge);
        break;
    default:
        FillOutlined(picture, x + 4, y + 15, 9, 16, 2, fill, edge);
        break;
    }
}

void DrawBodyPartCell(Picture& picture, const PictureRow& row, int32_t column, int32_t cellRow, int32_t index)
{
    const int32_t x = column * row.cellWidth;
    const int32_t y = cellRow * row.cellHeight;
    switch (row.style) {
    case PictureStyle::BodyTorso: DrawTorsoCell(picture, x, y, column, cellRow); break;
    case PictureStyle::FaceFeatures: DrawFaceCell(picture, x, y, column, cellRow); break;
    case PictureStyle::EyeWhites: DrawEyeWhitesCell(picture, x, y, index); break;
    case PictureStyle::Pupils: DrawPupilsCell(picture, x, y, index); break;
    case PictureStyle::Arm: DrawArmCell(picture, x, y, row, index); break;
    case PictureStyle::PunchArm: DrawPunchArmCell(picture, x, y, row, index); break;
    case PictureStyle::Leg: DrawLegCell(picture, x, y, row, index); break;
    case PictureStyle::Sleeve: DrawSleeveCell(picture, x, y, row, index); break;
    case PictureStyle::SeveredHead: DrawSeveredHeadCell(picture, x, y, row, index); break;
    case PictureStyle::Clothing: DrawClothingCell(picture, x, y, row, column, cellRow); break;
    default: break;
    }
}

}  // namespace

void DrawBodyPartSheet(Picture& picture, const PictureRow& row)
{
    const int32_t columns = row.width / row.cellWidth;
    const int32_t rows = row.height / row.cellHeight;
    for (int32_t cellRow = 0; cellRow < rows; ++cellRow) {
        for (int32_t column = 0; column < columns; ++column)
            DrawBodyPartCell(picture, row, column, cellRow, cellRow * columns + column);
    }
}
