// The avatar's body sheets; see BodyPartStyles.h. Sheets face right (the renderer mirrors them for an
// avatar facing left). A torso or face cell of 32 x 32 stands on the avatar's feet point at the
// middle of its bottom edge: the head fills rows 1-16 around column 16, the shoulders are at row 18
// where the arms hang from, and the legs start at row 28.
//
// Skin parts are near white with a grey outline and grey shade on the side away from the light (the
// back of the head, the far side of a limb), so the skin colour tints them and the outline and shade
// stay darker tones of it. Eyes, brows and mouths keep their own dark colours; garments their cloth
// colours, with folds and shade.
#include "tools/gamedata/BodyPartStyles.h"

#include "tools/gamedata/ClothingSheetLayout.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/SampledShapes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Tinted by the skin or cloth colour, so white gives that colour and grey a shade of it.
constexpr Rgba kBodyWhite{255, 255, 255, 255};
constexpr Rgba kBodyShade{212, 208, 206, 255};
constexpr Rgba kBodyDeepShade{186, 180, 178, 255};
constexpr Rgba kBodyOutline{104, 92, 86, 255};
// Features and eye rims stay dark under any tint.
constexpr Rgba kFeatureDark{40, 30, 26, 255};
constexpr Rgba kMouthInside{120, 36, 40, 255};
constexpr Rgba kTeeth{250, 250, 246, 255};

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

int32_t Luma(Rgba color) { return (color.r * 299 + color.g * 587 + color.b * 114) / 1000; }

// The first `columns` drawn pixels of each row of the rectangle, from its left edge, darken to
// `shade` where they are lighter: the side away from the light, whatever shape was drawn there,
// its outline kept.
void ShadeLeftSide(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height, int32_t columns, Rgba shade)
{
    for (int32_t row = y; row < y + height; ++row) {
        int32_t seen = 0;
        for (int32_t column = x; column < x + width && seen < columns; ++column) {
            const Rgba pixel = picture.At(column, row);
            if (pixel.a == 0)
                continue;
            ++seen;
            if (Luma(pixel) > Luma(shade))
                picture.Set(column, row, {shade.r, shade.g, shade.b, pixel.a});
        }
    }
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
        picture.FillRect(x + left->x, y + 12, right->x - left->x + 1, 3, kMouthInside);
        picture.FillRect(x + left->x + 1, y + 12, right->x - left->x - 1, 1, kTeeth);
    }
    DrawPolyline(picture, x, y, mouth.points.data(), mouth.count, kFeatureDark);
}

// A head: a round face with an ear at the back, the back of the head in shade.
void DrawHead(Picture& picture, int32_t x, int32_t y, int32_t centerY, int32_t radius)
{
    picture.FillCircle(x + kHeadCenterX, y + centerY, radius + 1, kBodyOutline);
    picture.FillCircle(x + kHeadCenterX, y + centerY, radius, kBodyWhite);
    ShadeLeftSide(picture, x + kHeadCenterX - radius, y + centerY - radius, 2 * radius, 2 * radius, 3, kBodyShade);
    // The ear, toward the back of the head.
    picture.FillRoundedRect(x + kHeadCenterX - radius / 2 - 1, y + centerY, 2, 3, 1, kBodyDeepShade);
}

// Head and torso in one outline; with a shirt a collar, with trousers a waist, riding a shorter body.
void DrawTorsoCell(Picture& picture, int32_t x, int32_t y, int32_t column, int32_t row)
{
    const int32_t torsoHeight = row == 0 ? 13 : 10;
    // Both outlines before both fills, so head and torso make one silhouette.
    picture.FillRoundedRect(x + 8, y + 15, 16, torsoHeight + 2, 4, kBodyOutline);
    picture.FillCircle(x + kHeadCenterX, y + kHeadCenterY, kHeadRadius + 1, kBodyOutline);
    picture.FillRoundedRect(x + 9, y + 16, 14, torsoHeight, 3, kBodyWhite);
    ShadeLeftSide(picture, x + 9, y + 16, 14, torsoHeight, 3, kBodyShade);
    // The neck's shadow under the chin.
    picture.FillRect(x + 12, y + 16, 8, 1, kBodyShade);
    DrawHead(picture, x, y, kHeadCenterY, kHeadRadius);
    if (column & 1) {
        picture.DrawLine(x + 13, y + 17, x + 16, y + 20, kBodyDeepShade);
        picture.DrawLine(x + 16, y + 20, x + 19, y + 17, kBodyDeepShade);
    }
    if (column & 2)
        picture.FillRect(x + 9, y + 16 + torsoHeight - 4, 14, 1, kBodyDeepShade);
}

// The whites of both eyes under a dark upper lid, less open for some expressions.
void DrawEyeWhitesCell(Picture& picture, int32_t x, int32_t y, int32_t index)
{
    const int32_t height = 5 - index % 3;
    for (const int32_t left : kEyeLeft) {
        const int32_t top = y + kEyeBottom - height;
        picture.FillRoundedRect(x + left, top, kEyeWidth, height, 1, kBodyWhite);
        picture.FillRect(x + left, top, kEyeWidth, 1, kFeatureDark);
        picture.FillRect(x + left + 1, y + kEyeBottom - 1, kEyeWidth - 2, 1, {220, 222, 232, 255});
    }
}

// Pupils looking ahead, forward, up or down, in the front half of each eye; white so that the lens
// colour tints them. A clear pixel at each pupil's upper front lets the eye's white show through:
// the glint of the eye.
void DrawPupilsCell(Picture& picture, int32_t x, int32_t y, int32_t index)
{
    constexpr std::array<Point, 4> kLooks = {{{2, 6}, {1, 6}, {2, 5}, {2, 7}}};
    const Point look = kLooks[static_cast<size_t>(index % 4)];
    for (const int32_t left : kEyeLeft) {
        picture.FillRect(x + left + look.x, y + look.y, 2, 3, kBodyWhite);
        picture.Set(x + left + look.x + 1, y + look.y, {0, 0, 0, 0});
    }
}

void DrawClosedEyes(Picture& picture, int32_t x, int32_t y)
{
    for (const int32_t left : kEyeLeft) {
        picture.FillRect(x + left, y + kEyeBottom - 5, kEyeWidth, 5, kBodyWhite);
        picture.DrawLine(x + left, y + kEyeBottom - 2, x + left + kEyeWidth - 1, y + kEyeBottom - 2, kFeatureDark);
        picture.Set(x + left + 1, y + kEyeBottom - 1, kFeatureDark);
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
        for (const int32_t left : kEyeLeft) {
            for (int32_t thick = 0; thick < 2; ++thick)
                picture.DrawLine(x + left, y + brow.top + brow.slope + thick, x + left + kEyeWidth - 1,
                                 y + brow.top - brow.slope + thick, kFeatureDark);
        }
        DrawMouth(picture, x, y, kMouthRows[static_cast<size_t>(column)]);
        return;
    }
    const int32_t nose = row - 4;
    FillOutlined(picture, x + kNoseLeft, y + kNoseTop, 2 + nose % 2, 2 + nose / 2, 1, kBodyWhite);
    picture.Set(x + kNoseLeft, y + kNoseTop + 1 + nose / 2, kBodyShade);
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
    DrawHead(picture, x, y, centerY, radius);
    for (const int32_t left : kEyeLeft) {
        picture.FillRect(x + left + 1, y + centerY - 4, 2, 3, kFeatureDark);
        picture.Set(x + left + 2, y + centerY - 4, {255, 255, 255, 255});
    }
    const size_t mouths = std::size(kMouthRows);
    DrawMouth(picture, x, y + centerY - kHeadCenterY, kMouthRows[static_cast<size_t>(index) % mouths]);
}

// An arm hanging from the middle of the cell's top with its hand at the bottom, the back edge in
// shade; in sheets of several cells the thumb moves up cell by cell.
void DrawArmCell(Picture& picture, int32_t x, int32_t y, const PictureRow& row, int32_t index)
{
    const int32_t width = std::min(4, row.cellWidth - 2);
    const int32_t left = x + (row.cellWidth - width) / 2;
    FillOutlined(picture, left, y, width, row.cellHeight - 1, 1, kBodyWhite);
    picture.FillRect(left, y, 1, row.cellHeight - 3, kBodyShade);
    picture.FillRect(left, y + row.cellHeight - 4, width, 1, kBodyShade);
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
    picture.FillRect(centerX - 2, y, 1, length, kBodyShade);
    picture.FillCircle(centerX, y + length + fist - 1, fist + 1, kBodyOutline);
    picture.FillCircle(centerX, y + length + fist - 1, fist, kBodyWhite);
    picture.FillRect(centerX - fist + 1, y + length + fist, 2 * fist - 2, 1, kBodyShade);
}

// A leg piece stretched down by the renderer: outlined at its sides, the back leg in shade.
void DrawLegCell(Picture& picture, int32_t x, int32_t y, const PictureRow& row, int32_t index)
{
    picture.FillRect(x, y, row.cellWidth, row.cellHeight, kBodyOutline);
    picture.FillRect(x + 1, y, row.cellWidth - 2, row.cellHeight, index == 0 ? kBodyWhite : kBodyShade);
    if (index == 0 && row.cellWidth > 2)
        picture.FillRect(x + 1, y, 1, row.cellHeight, kBodyShade);
}

// A sleeve round the top of an arm that hangs from the cell's middle: longer every second style,
// the others with a cuff; a fold across each.
void DrawSleeveCell(Picture& picture, int32_t x, int32_t y, const PictureRow& row, int32_t index)
{
    const int32_t length = 3 + index / 2;
    const int32_t top = y + row.cellHeight / 2 - 1;
    const int32_t left = x + row.cellWidth / 2 - 3;
    FillOutlined(picture, left, top, 6, length, 2, kBodyWhite);
    picture.FillRect(left, top, 1, length, kBodyShade);
    if (length > 4)
        picture.FillRect(left + 2, top + length / 2, 3, 1, kBodyShade);
    if (index % 2 == 1)
        picture.FillRect(left, top + length - 2, 6, 2, kBodyDeepShade);
}

// Hats and hair are drawn 16 pixels above the body's point, so they sit that much lower in their cell.
constexpr int32_t kHeadDrop = 16;

Rgba Cloth(ClothColor color) { return {color.r, color.g, color.b, 255}; }

// A piece of cloth: its colour with a darker edge, the back side and foot in shade.
void ClothPiece(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius, Rgba fill)
{
    FillOutlined(picture, x, y, width, height, radius, fill, ShadeColor(fill, 45));
    picture.FillRect(x, y + 1, 1, std::max(0, height - 2), ShadeColor(fill, 82));
    picture.FillRect(x + 1, y + height - 1, std::max(0, width - 2), 1, ShadeColor(fill, 80));
}

// The rows of each garment: a style or colour each, so every cell is a garment of its own.
constexpr std::array<Rgba, 8> kHatColors = {{{214, 54, 50, 255},
                                             {230, 200, 110, 255},
                                             {70, 150, 80, 255},
                                             {44, 42, 48, 255},
                                             {240, 196, 60, 255},
                                             {150, 154, 164, 255},
                                             {60, 110, 200, 255},
                                             {120, 70, 180, 255}}};
constexpr std::array<Rgba, 8> kHairColors = {{{110, 70, 40, 255},
                                              {236, 200, 110, 255},
                                              {40, 36, 40, 255},
                                              {200, 80, 40, 255},
                                              {170, 170, 176, 255},
                                              {70, 110, 210, 255},
                                              {230, 120, 170, 255},
                                              {240, 240, 236, 255}}};
constexpr std::array<Rgba, 8> kBackColors = {{{150, 100, 56, 255},
                                              {200, 44, 48, 255},
                                              {246, 246, 250, 255},
                                              {60, 90, 200, 255},
                                              {120, 80, 50, 255},
                                              {130, 136, 146, 255},
                                              {60, 150, 70, 255},
                                              {240, 200, 70, 255}}};
constexpr std::array<Rgba, 8> kPendantColors = {{{240, 196, 60, 255},
                                                 {200, 210, 220, 255},
                                                 {220, 60, 80, 255},
                                                 {70, 200, 150, 255},
                                                 {90, 120, 230, 255},
                                                 {180, 90, 220, 255},
                                                 {240, 140, 50, 255},
                                                 {250, 250, 250, 255}}};

void DrawHat(Picture& p, int32_t x, int32_t y, int32_t style)
{
    const Rgba color = kHatColors[static_cast<size_t>(style)];
    const int32_t top = y + kHeadDrop;
    switch (style) {
    case 0:  // a cap with its peak to the front
        ClothPiece(p, x + 8, top - 2, 16, 7, 4, color);
        ClothPiece(p, x + 18, top + 3, 10, 2, 1, ShadeColor(color, 85));
        p.FillRect(x + 15, top - 2, 2, 1, LightenColor(color, 40));
        break;
    case 1:  // a straw hat with a wide brim and a band
        ClothPiece(p, x + 10, top - 3, 12, 7, 3, color);
        ClothPiece(p, x + 4, top + 3, 24, 2, 1, color);
        p.FillRect(x + 10, top + 1, 12, 2, {176, 60, 50, 255});
        break;
    case 2:  // a beanie with a fold
        ClothPiece(p, x + 8, top - 2, 16, 8, 6, color);
        p.FillRect(x + 8, top + 3, 16, 2, ShadeColor(color, 80));
        p.FillCircle(x + 16, top - 3, 2, LightenColor(color, 40));
        break;
    case 3:  // a top hat
        ClothPiece(p, x + 10, top - 9, 12, 13, 1, color);
        ClothPiece(p, x + 6, top + 3, 20, 2, 1, color);
        p.FillRect(x + 10, top + 1, 12, 2, {150, 40, 50, 255});
        break;
    case 4: {  // a crown with three points and a gem
        ClothPiece(p, x + 9, top, 14, 5, 1, color);
        for (const int32_t point : {9, 15, 21})
            FillPolygon(p, std::vector<SubPoint>{SubAt(x + point, top + 1), SubAt(x + point + 1, top - 5), SubAt(x + point + 2, top + 1)},
                        color);
        p.FillRect(x + 15, top + 1, 2, 2, {220, 40, 60, 255});
        break;
    }
    case 5:  // a helmet with a visor line
        ClothPiece(p, x + 7, top - 2, 18, 9, 7, color);
        p.FillRect(x + 7, top + 4, 18, 1, ShadeColor(color, 60));
        p.FillRect(x + 12, top - 1, 4, 1, LightenColor(color, 50));
        break;
    case 6:  // a bandana tied at the back
        ClothPiece(p, x + 8, top, 16, 5, 3, color);
        ClothPiece(p, x + 5, top + 3, 4, 3, 1, color);
        for (const int32_t dot : {12, 17, 21})
            p.Set(x + dot, top + 2, LightenColor(color, 60));
        break;
    default:  // a pointed wizard's hat with stars
        FillPolygon(p, std::vector<SubPoint>{SubAt(x + 8, top + 4), SubAt(x + 20, top - 12), SubAt(x + 24, top + 4)},
                    ShadeColor(color, 45));
        FillPolygon(p, std::vector<SubPoint>{SubAt(x + 9, top + 3), SubAt(x + 20, top - 10), SubAt(x + 23, top + 3)}, color);
        ClothPiece(p, x + 5, top + 3, 22, 2, 1, color);
        p.Set(x + 16, top - 2, {250, 230, 120, 255});
        p.Set(x + 19, top - 6, {250, 230, 120, 255});
        break;
    }
}

// A shirt over the torso, with a collar, its side in shade and a fold or pattern of its row.
void DrawShirt(Picture& p, int32_t x, int32_t y, int32_t style)
{
    const Rgba color = Cloth(kShirtColors[static_cast<size_t>(style)]);
    ClothPiece(p, x + 9, y + 16, 14, 10, 3, color);
    p.DrawLine(x + 13, y + 16, x + 16, y + 19, ShadeColor(color, 55));
    p.DrawLine(x + 16, y + 19, x + 19, y + 16, ShadeColor(color, 55));
    // Folds under the arm and at the hem.
    p.DrawLine(x + 12, y + 21, x + 13, y + 24, ShadeColor(color, 80));
    p.DrawLine(x + 19, y + 22, x + 20, y + 24, ShadeColor(color, 80));
    switch (style) {
    case 2:  // a hoodie's pocket and strings
        p.FillRect(x + 12, y + 22, 8, 3, ShadeColor(color, 85));
        p.FillRect(x + 15, y + 19, 1, 3, {240, 240, 240, 255});
        break;
    case 3:  // stripes
        for (const int32_t stripe : {19, 22})
            p.FillRect(x + 10, y + stripe, 12, 1, {250, 246, 236, 255});
        break;
    case 6:  // a shirt with a tie
        p.FillRect(x + 15, y + 18, 2, 6, {200, 40, 50, 255});
        break;
    case 7:  // a jacket open over a white shirt
        p.FillRect(x + 14, y + 17, 4, 8, {236, 236, 236, 255});
        break;
    default:
        break;
    }
}

void DrawTrousers(Picture& p, int32_t x, int32_t y, int32_t style)
{
    const Rgba color = Cloth(kTrouserColors[static_cast<size_t>(style)]);
    ClothPiece(p, x + 9, y + 24, 14, 5, 1, color);
    ClothPiece(p, x + 8, y + 28, 6, 4, 1, color);
    ClothPiece(p, x + 16, y + 28, 6, 4, 1, color);
    // A belt with its buckle, and a seam down each leg.
    p.FillRect(x + 9, y + 24, 14, 1, ShadeColor(color, 60));
    p.FillRect(x + 17, y + 24, 2, 1, {210, 190, 110, 255});
    p.FillRect(x + 11, y + 29, 1, 3, ShadeColor(color, 80));
    p.FillRect(x + 19, y + 29, 1, 3, ShadeColor(color, 80));
}

// Feet take two rows a style: the near foot (even rows) and the far one behind it (odd rows).
void DrawFoot(Picture& p, int32_t x, int32_t y, int32_t cellRow)
{
    const int32_t style = cellRow / 2;
    const bool far = cellRow % 2 == 1;
    const int32_t left = far ? x + 7 : x + 15;
    switch (style) {
    case 0: {  // a sneaker, white sole and laces
        const Rgba color = far ? Rgba{170, 40, 40, 255} : Rgba{214, 56, 52, 255};
        ClothPiece(p, left, y + 28, 8, 3, 1, color);
        p.FillRect(left, y + 30, 8, 1, {240, 240, 236, 255});
        p.Set(left + 4, y + 28, {250, 250, 250, 255});
        break;
    }
    case 1: {  // a boot up the shin
        const Rgba color = far ? Rgba{96, 62, 36, 255} : Rgba{122, 80, 46, 255};
        ClothPiece(p, left + 1, y + 25, 5, 5, 1, color);
        ClothPiece(p, left, y + 29, 8, 2, 1, color);
        p.FillRect(left + 1, y + 26, 5, 1, ShadeColor(color, 70));
        break;
    }
    case 2:  // a bare foot, in skin
        FillOutlined(p, left, y + 29, 7, 2, 1, far ? kBodyShade : kBodyWhite);
        p.Set(left + 6, y + 29, kBodyShade);
        break;
    default: {  // a blue shoe with a buckle
        const Rgba color = far ? Rgba{40, 70, 150, 255} : Rgba{56, 96, 196, 255};
        ClothPiece(p, left, y + 28, 8, 3, 2, color);
        p.Set(left + 5, y + 28, {230, 210, 120, 255});
        break;
    }
    }
}

// Tools held in the hand: a handle from the hand up, and the tool's head.
void DrawHandItem(Picture& p, int32_t x, int32_t y, int32_t style)
{
    constexpr Rgba kHandle{136, 92, 52, 255};
    constexpr Rgba kSteel{176, 184, 196, 255};
    const auto handle = [&](Rgba color) {
        StrokeSegment(p, SubAt(x + 12, y + 26), SubAt(x + 18, y + 12), 14, ShadeColor(color, 55));
        StrokeSegment(p, SubAt(x + 12, y + 26), SubAt(x + 18, y + 12), 9, color);
    };
    switch (style) {
    case 0:  // a hammer
        handle(kHandle);
        ClothPiece(p, x + 14, y + 8, 9, 5, 1, kSteel);
        break;
    case 1:  // a pickaxe
        handle(kHandle);
        StrokePolyline(p, std::vector<SubPoint>{SubAt(x + 11, y + 12), SubAt(x + 18, y + 9), SubAt(x + 25, y + 13)}, 16,
                       kSteel);
        break;
    case 2:  // a sword
        StrokeSegment(p, SubAt(x + 13, y + 24), SubAt(x + 21, y + 6), 18, ShadeColor(kSteel, 55));
        StrokeSegment(p, SubAt(x + 13, y + 24), SubAt(x + 21, y + 6), 12, {220, 226, 236, 255});
        StrokeSegment(p, SubAt(x + 10, y + 22), SubAt(x + 17, y + 25), 14, {200, 160, 60, 255});
        break;
    case 3:  // a wand with a star
        handle({60, 40, 30, 255});
        FillDisc(p, SubAt(x + 19, y + 10), 48, {250, 220, 80, 255});
        FillDisc(p, SubAt(x + 19, y + 10), 20, {255, 255, 220, 255});
        break;
    case 4:  // a torch with its flame
        handle(kHandle);
        FillEllipse(p, SubAt(x + 19, y + 9), 40, 56, {250, 140, 40, 255});
        FillEllipse(p, SubAt(x + 19, y + 10), 22, 32, {255, 236, 140, 255});
        break;
    case 5:  // an axe
        handle(kHandle);
        FillPolygon(p, std::vector<SubPoint>{SubAt(x + 16, y + 10), SubAt(x + 23, y + 6), SubAt(x + 24, y + 15), SubAt(x + 18, y + 14)},
                    kSteel);
        break;
    case 6:  // a fishing rod with its line
        handle({90, 120, 70, 255});
        p.DrawLine(x + 18, y + 12, x + 24, y + 24, {230, 230, 230, 255});
        p.Set(x + 24, y + 25, {220, 40, 40, 255});
        break;
    default:  // a shovel
        handle(kHandle);
        FillEllipse(p, SubAt(x + 19, y + 10), 40, 52, kSteel);
        break;
    }
}

void DrawHair(Picture& p, int32_t x, int32_t y, int32_t style)
{
    const Rgba color = kHairColors[static_cast<size_t>(style)];
    const int32_t top = y + kHeadDrop;
    // A crown of hair over the head's top, darker toward the back.
    ClothPiece(p, x + 8, top, 16, 5, 3, color);
    p.FillRect(x + 10, top + 1, 3, 1, LightenColor(color, 35));
    switch (style % 4) {
    case 0:  // short, a fringe at the front
        ClothPiece(p, x + 7, top + 3, 4, 5, 2, color);
        ClothPiece(p, x + 20, top + 3, 4, 2, 1, color);
        break;
    case 1:  // long down the back
        ClothPiece(p, x + 6, top + 3, 6, 12, 2, color);
        p.FillRect(x + 8, top + 6, 1, 8, ShadeColor(color, 80));
        break;
    case 2:  // spiky on top
        for (const int32_t spike : {9, 13, 17, 21})
            FillPolygon(p, std::vector<SubPoint>{SubAt(x + spike, top + 1), SubAt(x + spike + 1, top - 4), SubAt(x + spike + 3, top + 1)},
                        color);
        ClothPiece(p, x + 7, top + 3, 4, 4, 2, color);
        break;
    default:  // a ponytail
        ClothPiece(p, x + 7, top + 3, 4, 4, 2, color);
        ClothPiece(p, x + 3, top + 4, 5, 9, 2, color);
        p.FillRect(x + 6, top + 4, 2, 2, {60, 140, 220, 255});
        break;
    }
}

void DrawBackItem(Picture& p, int32_t x, int32_t y, int32_t style)
{
    const Rgba color = kBackColors[static_cast<size_t>(style)];
    switch (style) {
    case 0:
    case 4:  // a pack with a flap and a strap
        ClothPiece(p, x + 4, y + 16, 8, 11, 2, color);
        p.FillRect(x + 4, y + 19, 8, 1, ShadeColor(color, 60));
        p.FillRect(x + 7, y + 21, 2, 2, {220, 200, 120, 255});
        break;
    case 2:
    case 7: {  // a wing of three feathers
        for (int32_t feather = 0; feather < 3; ++feather)
            FillEllipse(p, SubAt(x + 7 - feather, y + 17 + feather * 3), Sub(5), Sub(2), ShadeColor(color, 100 - feather * 8));
        break;
    }
    case 5:  // a jetpack with two nozzles
        ClothPiece(p, x + 4, y + 15, 8, 11, 2, color);
        p.FillRect(x + 5, y + 26, 2, 2, {60, 60, 64, 255});
        p.FillRect(x + 9, y + 26, 2, 2, {60, 60, 64, 255});
        break;
    default:  // a cape falling from the shoulders, folded
        FillPolygon(p, std::vector<SubPoint>{SubAt(x + 10, y + 15), SubAt(x + 13, y + 15), SubAt(x + 12, y + 31), SubAt(x + 3, y + 31)},
                    ShadeColor(color, 50));
        FillPolygon(p, std::vector<SubPoint>{SubAt(x + 10, y + 16), SubAt(x + 12, y + 16), SubAt(x + 11, y + 30), SubAt(x + 4, y + 30)},
                    color);
        p.DrawLine(x + 9, y + 19, x + 7, y + 29, ShadeColor(color, 78));
        break;
    }
}

void DrawPendant(Picture& p, int32_t x, int32_t y, int32_t style)
{
    const Rgba color = kPendantColors[static_cast<size_t>(style)];
    p.DrawLine(x + 11, y + 16, x + 16, y + 19, {200, 170, 80, 255});
    p.DrawLine(x + 16, y + 19, x + 21, y + 16, {200, 170, 80, 255});
    if (style % 2 == 0)
        FillOutlined(p, x + 15, y + 19, 3, 3, 1, color, ShadeColor(color, 45));
    else
        FillPolygon(p, std::vector<SubPoint>{SubAt(x + 16, y + 18), SubAt(x + 19, y + 21), SubAt(x + 16, y + 24), SubAt(x + 13, y + 21)},
                    color);
}

// Garments by the sheet's column (ClothingSheetLayout.h), each where the renderer lays it over the
// body, a style or colour of it by row.
void DrawClothingCell(Picture& picture, int32_t x, int32_t y, int32_t column, int32_t cellRow)
{
    const int32_t row = cellRow % kClothingSheetRows;
    switch (static_cast<GarmentColumn>(column % kClothingSheetColumns)) {
    case GarmentColumn::Chest: DrawPendant(picture, x, y, row); break;
    case GarmentColumn::Hat: DrawHat(picture, x, y, row); break;
    case GarmentColumn::Shirt: DrawShirt(picture, x, y, row); break;
    case GarmentColumn::Trousers: DrawTrousers(picture, x, y, row); break;
    case GarmentColumn::Feet: DrawFoot(picture, x, y, row); break;
    case GarmentColumn::Hand: DrawHandItem(picture, x, y, row); break;
    case GarmentColumn::Hair: DrawHair(picture, x, y, row); break;
    case GarmentColumn::Back: DrawBackItem(picture, x, y, row); break;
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
    case PictureStyle::Clothing: DrawClothingCell(picture, x, y, column, cellRow); break;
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

void DrawClothingIconSheet(Picture& picture, const PictureRow& row)
{
    constexpr int32_t kIconSpan = 28;
    const int32_t columns = row.width / row.cellWidth;
    const int32_t rows = row.height / row.cellHeight;
    for (int32_t cellRow = 0; cellRow < rows; ++cellRow) {
        for (int32_t column = 0; column < columns; ++column) {
            Picture garment(row.cellWidth, row.cellHeight);
            DrawClothingCell(garment, 0, 0, column, cellRow);
            int32_t left = garment.Width();
            int32_t top = garment.Height();
            int32_t right = -1;
            int32_t bottom = -1;
            for (int32_t y = 0; y < garment.Height(); ++y) {
                for (int32_t x = 0; x < garment.Width(); ++x) {
                    if (garment.At(x, y).a == 0)
                        continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            if (right < left)
                continue;
            // Enlarged by a whole factor, pixel for pixel, and centred in the cell.
            const int32_t width = right - left + 1;
            const int32_t height = bottom - top + 1;
            const int32_t scale = std::max(1, std::min(kIconSpan / width, kIconSpan / height));
            const int32_t x0 = column * row.cellWidth + (row.cellWidth - width * scale) / 2;
            const int32_t y0 = cellRow * row.cellHeight + (row.cellHeight - height * scale) / 2;
            for (int32_t y = 0; y < height * scale; ++y) {
                for (int32_t x = 0; x < width * scale; ++x)
                    picture.Set(x0 + x, y0 + y, garment.At(left + x / scale, top + y / scale));
            }
        }
    }
}
