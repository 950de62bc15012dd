// Props and trees of the tile sheet; see TileProps.h. Each is built of a few shapes with a dark
// outline drawn first, so it reads against any background.
#include "tools/gamedata/TileProps.h"

#include "tools/gamedata/PixelNoise.h"
#include "tools/gamedata/SampledShapes.h"

#include <array>
#include <vector>

namespace {

// Paints small pictures into 32 x 32 cells of a larger picture, each from the cell's top-left
// pixel. DrawTileProp picks a fixed drawing for a prop, while DrawTreeCrown and DrawTreeTrunk vary
// theirs by a seed and paint in greys or near-greys. Later shapes cover earlier ones, so the order
// of calls within a drawing is part of its look. Rectangles and the bounds of sampled fills are in
// whole pixels; discs, strokes and the inside tests work in sixteenths of a pixel, which Sub()
// makes from pixels. A bare radius such as 24 is therefore one and a half pixels.
constexpr Rgba kPropOutline{52, 34, 22, 255};
constexpr Rgba kWood{176, 122, 70, 255};
constexpr Rgba kWoodDark{122, 80, 44, 255};
constexpr Rgba kWoodLight{206, 156, 98, 255};
constexpr Rgba kGold{232, 188, 64, 255};

// A rounded box with a one-pixel outline round it.
void OutlinedBox(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius, Rgba fill,
                 Rgba outline = kPropOutline)
{
    // The outline box is the larger one and lies beneath, so it shows one pixel beyond the given
    // rectangle on every side; its radius grows by one too, which keeps the line even round the
    // corners.
    picture.FillRoundedRect(x - 1, y - 1, width + 2, height + 2, radius + 1, outline);
    picture.FillRoundedRect(x, y, width, height, radius, fill);
}

// The disc counterpart of OutlinedBox: `radius` is that of the fill, and the outline adds a pixel
// beyond it.
void OutlinedDisc(Picture& picture, SubPoint centre, int32_t radius, Rgba fill, Rgba outline = kPropOutline)
{
    FillDisc(picture, centre, radius + Sub(1), outline);
    FillDisc(picture, centre, radius, fill);
}

void DrawSign(Picture& p, int32_t x, int32_t y)
{
    // The post goes first because the board, rows 4 to 19, has to cover its top.
    OutlinedBox(p, x + 14, y + 18, 4, 14, 1, kWoodDark);
    OutlinedBox(p, x + 3, y + 4, 26, 16, 3, kWood);
    p.FillRect(x + 4, y + 5, 24, 1, kWoodLight);
    p.FillRect(x + 3, y + 11, 26, 1, kWoodDark);
    // The remainder staggers the marks: 8, 15 and 22 give rows 9, 7 and 8, all above the dark line
    // at row 11.
    for (const int32_t grain : {8, 15, 22})
        p.FillRect(x + grain, y + 7 + grain % 3, 3, 1, ShadeColor(kWood, 88));
    p.FillRect(x + 4, y + 18, 24, 1, ShadeColor(kWood, 80));
}

void DrawDoor(Picture& p, int32_t x, int32_t y)
{
    constexpr Rgba kFrame{120, 116, 110, 255};
    OutlinedBox(p, x + 4, y + 2, 24, 30, 10, kFrame);
    // The panel's own outline takes one of the three pixels between it and the frame's edge, so
    // two pixels of frame stay visible at the sides and top.
    OutlinedBox(p, x + 7, y + 5, 18, 27, 8, kWood);
    for (const int32_t seam : {12, 16, 20})
        p.FillRect(x + seam, y + 6, 1, 26, kWoodDark);
    // The two crossbars come after the seams so that they run unbroken over the planks.
    p.FillRect(x + 8, y + 13, 16, 2, kWoodDark);
    p.FillRect(x + 8, y + 24, 16, 2, kWoodDark);
    OutlinedDisc(p, {Sub(x + 22), Sub(y + 19)}, 24, kGold);
}

void DrawChest(Picture& p, int32_t x, int32_t y)
{
    OutlinedBox(p, x + 4, y + 15, 24, 14, 2, kWood);
    OutlinedBox(p, x + 4, y + 8, 24, 8, 4, kWoodLight);
    // The lid's fill ends on row 15 and its outline lies on row 16; darkening row 15 as well makes
    // the gap between lid and body two pixels thick.
    p.FillRect(x + 4, y + 15, 24, 1, kPropOutline);
    for (const int32_t band : {8, 22}) {
        // Each band runs over rows 8 to 28, across lid, gap and body, so it must follow all three.
        p.FillRect(x + band, y + 8, 2, 21, kGold);
        p.FillRect(x + band + 1, y + 8, 1, 21, ShadeColor(kGold, 80));
    }
    // The clasp straddles the gap at rows 13 to 18 and would be cut in two if the gap were drawn
    // after it.
    OutlinedBox(p, x + 14, y + 13, 4, 6, 1, kGold);
    p.FillRect(x + 15, y + 15, 2, 2, kPropOutline);
    p.FillRect(x + 5, y + 27, 22, 1, kWoodDark);
}

void DrawLamp(Picture& p, int32_t x, int32_t y)
{
    // The glow first, behind the lantern.
    for (int32_t radius = 12; radius >= 6; radius -= 2)
        FillDisc(p, {Sub(x + 16), Sub(y + 9)}, Sub(radius), {255, 214, 110, 36});
    // The pole comes before the lantern, whose body and outline then hide the pole's upper end.
    OutlinedBox(p, x + 15, y + 15, 2, 17, 0, {64, 64, 70, 255});
    OutlinedBox(p, x + 11, y + 4, 10, 11, 2, {70, 68, 74, 255});
    p.FillRoundedRect(x + 12, y + 6, 8, 7, 1, {255, 226, 120, 255});
    p.FillRect(x + 13, y + 7, 2, 3, {255, 250, 210, 255});
    p.FillRect(x + 10, y + 3, 12, 2, {54, 52, 58, 255});
}

void DrawFlowers(Picture& p, int32_t x, int32_t y)
{
    constexpr Rgba kBlade{70, 156, 48, 255};
    constexpr std::array<SubPoint, 5> kBladeTips = {{{Sub(6), Sub(20)}, {Sub(10), Sub(16)}, {Sub(17), Sub(21)},
                                                     {Sub(23), Sub(17)}, {Sub(27), Sub(22)}}};
    // Each blade is rooted two pixels right of its tip, so all of them lean left; they come first
    // to stand behind the flowers.
    for (const SubPoint tip : kBladeTips)
        StrokeSegment(p, {Sub(x) + tip.x + Sub(2), Sub(y + 32)}, {Sub(x) + tip.x, Sub(y) + tip.y}, 14, kBlade);
    struct Flower {
        int32_t x;
        int32_t y;
        Rgba petals;
    };
    constexpr Flower kFlowers[] = {{9, 12, {226, 64, 72, 255}}, {17, 8, {250, 214, 64, 255}}, {25, 13, {164, 96, 220, 255}}};
    for (const Flower& flower : kFlowers) {
        StrokeSegment(p, {Sub(x + flower.x), Sub(y + flower.y)}, {Sub(x + flower.x), Sub(y + 31)}, 10, {58, 132, 40, 255});
        // Petals sit 40 sixteenths out with a radius of 36, so they stop 4 short of the flower's
        // middle. The centre disc, radius 24, closes that gap and has to come last.
        for (const SubPoint petal : {SubPoint{-40, 0}, SubPoint{40, 0}, SubPoint{0, -40}, SubPoint{0, 40}})
            FillDisc(p, {Sub(x + flower.x) + petal.x, Sub(y + flower.y) + petal.y}, 36, flower.petals);
        FillDisc(p, {Sub(x + flower.x), Sub(y + flower.y)}, 24, {255, 240, 170, 255});
    }
}

void DrawFist(Picture& p, int32_t x, int32_t y)
{
    constexpr Rgba kSkin{240, 192, 152, 255};
    constexpr Rgba kSkinShade{204, 150, 114, 255};
    constexpr Rgba kSkinLine{120, 74, 52, 255};
    OutlinedBox(p, x + 7, y + 9, 18, 16, 6, kSkin, kSkinLine);
    // Knuckles along the top, the thumb across the front.
    for (const int32_t knuckle : {10, 15, 20})
        p.FillRect(x + knuckle, y + 10, 1, 5, kSkinShade);
    OutlinedBox(p, x + 9, y + 18, 12, 5, 2, kSkin, kSkinLine);
    // Drawn after the thumb, this shade replaces the thumb's lower outline on row 23, so the thumb
    // merges with the palm's shadow.
    p.FillRect(x + 8, y + 23, 16, 2, kSkinShade);
}

void DrawCrate(Picture& p, int32_t x, int32_t y)
{
    OutlinedBox(p, x + 3, y + 4, 26, 26, 1, kWood);
    StrokeSegment(p, {Sub(x + 6), Sub(y + 27)}, {Sub(x + 26), Sub(y + 7)}, 20, kWoodDark);
    // One number places a board on both axes: columns start at 3 and 26, rows at 4 and 27, the
    // extra one because the crate's top is at row 4. The boards cover the ends of the diagonal
    // brace.
    for (const int32_t edge : {3, 26}) {
        p.FillRect(x + edge, y + 4, 3, 26, kWoodLight);
        p.FillRect(x + 3, y + edge + 1, 26, 3, kWoodLight);
    }
    // Repeated last because the light boards reach right to the crate's edges.
    p.OutlineRect(x + 3, y + 4, 26, 26, 1, kPropOutline);
}

void DrawMushroom(Picture& p, int32_t x, int32_t y)
{
    OutlinedBox(p, x + 12, y + 17, 8, 14, 3, {238, 226, 200, 255});
    // The cap: the upper half of an ellipse, outlined.
    const SubPoint centre{Sub(x + 16), Sub(y + 18)};
    // `grow` widens the ellipse and also lowers the flat cut beneath it, so the outline pass shows
    // under the cap as well as round it. The returned test holds copies of its values and does not
    // depend on this call's locals.
    const auto cap = [centre](int32_t grow) {
        return [centre, grow](int32_t sx, int32_t sy) {
            return sy < centre.y + grow && InsideEllipse(sx, sy, centre, Sub(13) + grow, Sub(10) + grow);
        };
    };
    FillSampled(p, x, y, x + 32, y + 20, cap(Sub(1)), kPropOutline);
    FillSampled(p, x, y, x + 32, y + 20, cap(0), Rgba{212, 52, 44, 255});
    for (const SubPoint spot : {SubPoint{10, 13}, SubPoint{17, 11}, SubPoint{23, 15}})
        FillDisc(p, {Sub(x + spot.x), Sub(y + spot.y)}, 30, {250, 246, 236, 255});
}

// A padlock: its shackle an arch over a rounded body with a keyhole.
void DrawPadlock(Picture& p, int32_t x, int32_t y, Rgba body, Rgba shackle)
{
    // Makes the test for a half ring between two radii, in pixels. Outline radii 9 and 4 around
    // shackle radii 8 and 5 leave a one-pixel dark line on both the outer and the inner curve.
    const auto arch = [x, y](int32_t outer, int32_t inner) {
        return [x, y, outer, inner](int32_t sx, int32_t sy) {
            const SubPoint centre{Sub(x + 16), Sub(y + 15)};
            return sy < centre.y && InsideEllipse(sx, sy, centre, Sub(outer), Sub(outer)) &&
                   !InsideEllipse(sx, sy, centre, Sub(inner), Sub(inner));
        };
    };
    FillSampled(p, x, y, x + 32, y + 16, arch(9, 4), kPropOutline);
    FillSampled(p, x, y, x + 32, y + 16, arch(8, 5), shackle);
    // The body starts at row 14 and its outline at row 13, which hides the shackle's cut ends at
    // row 15.
    OutlinedBox(p, x + 6, y + 14, 20, 15, 3, body);
    p.FillRect(x + 7, y + 15, 18, 2, ShadeColor(body, 125));
    p.FillRect(x + 7, y + 26, 18, 2, ShadeColor(body, 75));
    FillDisc(p, {Sub(x + 16), Sub(y + 20)}, 20, kPropOutline);
    p.FillRect(x + 15, y + 20, 2, 5, kPropOutline);
}

// A token: a gold coin with a raised rim and a star struck in it.
void DrawToken(Picture& p, int32_t x, int32_t y)
{
    const SubPoint centre{Sub(x + 16), Sub(y + 16)};
    OutlinedDisc(p, centre, Sub(12), kGold);
    // Shrinking discs form the relief: gold from radius 12 to 9 is the rim, a darker ring one
    // pixel wide follows, and the lighter field fills the rest.
    FillDisc(p, centre, Sub(9), ShadeColor(kGold, 85));
    FillDisc(p, centre, Sub(8), LightenColor(kGold, 20));
    std::vector<SubPoint> star;
    // Outer and inner points alternate in order round the centre, as the polygon needs. The
    // farthest, (7, -2), is about 7.3 pixels out, so the star stays inside the field of radius 8.
    constexpr std::array<SubPoint, 10> kStar = {{{0, -7}, {2, -2}, {7, -2}, {3, 1}, {4, 6}, {0, 3}, {-4, 6}, {-3, 1},
                                                 {-7, -2}, {-2, -2}}};
    for (const SubPoint point : kStar)
        star.push_back({centre.x + Sub(point.x), centre.y + Sub(point.y)});
    FillPolygon(p, star, ShadeColor(kGold, 70));
}

// The mark on an icon of an item worn: a green tick in the cell's top-left corner, clear of the
// item's count in the other.
void DrawWornMark(Picture& p, int32_t x, int32_t y)
{
    const std::array<SubPoint, 3> tick = {{{Sub(x + 2), Sub(y + 6)}, {Sub(x + 4), Sub(y + 9)}, {Sub(x + 9), Sub(y + 2)}}};
    // Both dark strokes are finished before any green one; outlining segment by segment would lay
    // the second outline over the first green stroke where they meet.
    for (size_t i = 0; i + 1 < tick.size(); ++i)
        StrokeSegment(p, tick[i], tick[i + 1], 32, kPropOutline);
    for (size_t i = 0; i + 1 < tick.size(); ++i)
        StrokeSegment(p, tick[i], tick[i + 1], 16, {96, 220, 80, 255});
}

}  // namespace

// Draws over what the picture already holds. A value without a case draws nothing, so a new prop
// needs its own line here. The two locks share one drawing and differ in colours alone.
void DrawTileProp(Picture& picture, int32_t left, int32_t top, TileProp prop)
{
    switch (prop) {
    case TileProp::Sign: DrawSign(picture, left, top); break;
    case TileProp::Door: DrawDoor(picture, left, top); break;
    case TileProp::Chest: DrawChest(picture, left, top); break;
    case TileProp::Lamp: DrawLamp(picture, left, top); break;
    case TileProp::Flowers: DrawFlowers(picture, left, top); break;
    case TileProp::Fist: DrawFist(picture, left, top); break;
    case TileProp::Crate: DrawCrate(picture, left, top); break;
    case TileProp::Mushroom: DrawMushroom(picture, left, top); break;
    case TileProp::SmallLock: DrawPadlock(picture, left, top, {150, 156, 168, 255}, {196, 200, 210, 255}); break;
    case TileProp::WorldLock: DrawPadlock(picture, left, top, kGold, {250, 226, 130, 255}); break;
    case TileProp::Token: DrawToken(picture, left, top); break;
    case TileProp::WornMark: DrawWornMark(picture, left, top); break;
    }
}

void DrawTreeCrown(Picture& picture, int32_t left, int32_t top, uint32_t seed)
{
    // A union of leafy discs round the crown's middle, near white, shaded toward its foot.
    struct Puff {
        SubPoint centre;
        int32_t radius;
    };
    // Six puffs round a hexagon (directions by table rather than trigonometry), each pushed out and
    // sized by the hash.
    constexpr std::array<SubPoint, 6> kDirections = {{{16, 0}, {8, 14}, {-8, 14}, {-16, 0}, {-8, -14}, {8, -14}}};
    std::array<Puff, 6> puffs{};
    for (uint32_t i = 0; i < puffs.size(); ++i) {
        // Reach and radius use separate bits of one hash, so the same seed and index always give
        // the same puff while the two sizes vary apart.
        const uint32_t h = MixHash(seed, i, 31);
        const SubPoint direction = kDirections[i];
        const int32_t reach = 4 + static_cast<int32_t>((h >> 8) % 4);
        // Directions are about 16 long, one pixel in sixteenths, so `reach` counts pixels, 4 to 7,
        // flattened to three quarters vertically. Direction (8, 14) with reach 5 moves the puff by
        // (40, 52). The radius runs from 6 to just under 9 pixels.
        puffs[i] = {{Sub(left + 16) + direction.x * reach, Sub(top + 17) + direction.y * reach * 3 / 4},
                    Sub(6) + static_cast<int32_t>((h >> 16) % 48)};
    }
    // One test serves both passes: grown by a pixel for the outline, then at its true size for the
    // leaves, which keeps outlines from showing between overlapping puffs.
    const auto inside = [&puffs, left, top](int32_t sx, int32_t sy, int32_t grow) {
        for (const Puff& puff : puffs) {
            if (InsideEllipse(sx, sy, puff.centre, puff.radius + grow, puff.radius + grow))
                return true;
        }
        // The fixed middle ellipse fills whatever the puffs leave open at the centre.
        return InsideEllipse(sx, sy, {Sub(left + 16), Sub(top + 17)}, Sub(9) + grow, Sub(8) + grow);
    };
    FillSampled(
        picture, left, top, left + 32, top + 32, [&](int32_t sx, int32_t sy) { return inside(sx, sy, Sub(1)); },
        Rgba{86, 92, 86, 255});
    PaintSampled(
        picture, left, top, left + 32, top + 32, [&](int32_t sx, int32_t sy) { return inside(sx, sy, 0); },
        [&](int32_t x, int32_t y) {
            // Noise is read at picture coordinates, so the leaf pattern depends on the cell's
            // position as well as the seed; the crown's outline relative to its cell depends on
            // the seed alone.
            const int32_t leaf = ValueNoise(seed + 2, x, y, 3, 3, 96, 96);
            // Row 0 gives 250 and row 31 gives 157, or 123 in a leaf patch.
            const int32_t tone = 250 - (y - top) * 3 - (leaf > 170 ? 34 : 0);
            const uint8_t value = static_cast<uint8_t>(std::clamp(tone, 120, 255));
            return Rgba{value, value, value, 255};
        });
}

void DrawTreeTrunk(Picture& picture, int32_t left, int32_t top, uint32_t seed)
{
    const uint32_t h = MixHash(seed, 0, 41);
    // The top of the trunk shifts by -3 to 3 pixels while the foot stays at the cell's middle
    // column.
    const int32_t lean = static_cast<int32_t>(h % 7) - 3;
    const SubPoint foot{Sub(left + 16), Sub(top + 31)};
    const SubPoint crown{Sub(left + 16 + lean), Sub(top + 4)};
    // The column is halfway between foot and crown, which at row 14 is within half a pixel of the
    // leaning trunk's axis, so the branch starts inside the wood.
    const SubPoint branchFrom{(foot.x + crown.x) / 2, Sub(top + 14)};
    const int32_t side = (h >> 8) % 2 == 0 ? 1 : -1;
    const SubPoint branchTo{branchFrom.x + side * Sub(8), Sub(top + 7)};
    constexpr Rgba kBarkOutline{96, 92, 90, 255};
    // All three outline shapes precede the bark, each a pixel larger than its match below.
    // Painting the bark as one union then leaves no dark line where trunk, branch and root meet.
    StrokeSegment(picture, foot, crown, Sub(4), kBarkOutline);
    StrokeSegment(picture, branchFrom, branchTo, Sub(2), kBarkOutline);
    FillEllipse(picture, {foot.x, foot.y}, Sub(8), Sub(3), kBarkOutline);
    PaintSampled(
        picture, left, top, left + 32, top + 32,
        [&](int32_t sx, int32_t sy) {
            return InsideCapsule(sx, sy, foot, crown, Sub(3)) || InsideCapsule(sx, sy, branchFrom, branchTo, Sub(1)) ||
                   InsideEllipse(sx, sy, foot, Sub(7), Sub(2));
        },
        [&](int32_t x, int32_t y) {
            // Bark: darker streaks along the trunk, the side away from the light in shade.
            const int32_t streak = ValueNoise(seed + 4, x, y, 2, 8, 64, 64);
            int32_t tone = 236 - (streak > 160 ? 44 : 0);
            // Follows the trunk's leaning midline over the 27 rows from foot (31) to crown (4).
            // With lean 3 at row 13 the offset is 3 * 18 / 27 = 2, so pixels right of column 18
            // are shaded.
            if (x > left + 16 + lean * (31 - (y - top)) / 27)
                tone -= 30;
            const uint8_t value = static_cast<uint8_t>(std::clamp(tone, 100, 255));
            return Rgba{value, value, value, 255};
        });
}
