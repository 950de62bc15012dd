// The backgrounds' props; see SceneryProps.h. Sizes are taken from the picture, so a prop fills
// whatever size its loader cuts.
#include "tools/gamedata/SceneryProps.h"

#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/PixelNoise.h"
#include "tools/gamedata/SampledShapes.h"
#include "tools/gamedata/SceneryPalettes.h"
#include "tools/gamedata/Symbols.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Searches the whole row name, folders and extension included, unlike the palette lookup, which
// looks at the base name.
bool Named(const PictureRow& row, std::string_view fragment)
{
    return std::string_view(row.name).find(fragment) != std::string_view::npos;
}

Rgba Alpha(Rgba color, int32_t alpha)
{
    // Replaces the colour's alpha. The clamp must come before the narrowing, or 256 would wrap
    // round to 0 and turn a full glow transparent.
    color.a = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    return color;
}

// The digit in a name ("Balloon_03" gives 3), or 0.
int32_t NameDigit(const PictureRow& row)
{
    const std::string_view name(row.name);
    // Takes the last digit alone, so "Balloon_13" and "Balloon_03" both give 3 and share a look.
    const size_t digit = name.find_last_of("0123456789");
    return digit == std::string_view::npos ? 0 : name[digit] - '0';
}

// A point at (x, y) hundredths of the picture's width and height.
SubPoint At(const Picture& p, int32_t x, int32_t y) { return {Sub(p.Width()) * x / 100, Sub(p.Height()) * y / 100}; }
// Lengths in sixteenths from hundredths of the width. Multiplying before dividing keeps the
// fraction: 44 hundredths of 128 pixels is 2048 * 44 / 100 = 901 sixteenths.
int32_t Across(const Picture& p, int32_t hundredths) { return Sub(p.Width()) * hundredths / 100; }
int32_t Down(const Picture& p, int32_t hundredths) { return Sub(p.Height()) * hundredths / 100; }

void DrawBalloon(Picture& p, const PictureRow& row)
{
    // Steps of 61 degrees keep neighbouring numbers well apart on the wheel: digit 3 gives 3 * 61
    // + 10 = 193.
    const Rgba first = ColorAtHue(static_cast<uint32_t>(NameDigit(row)) * 61 + 10);
    const Rgba second = LightenColor(first, 60);
    const SubPoint centre = At(p, 50, 36);
    const int32_t rx = Across(p, 44);
    const int32_t ry = Down(p, 33);
    // A darker ellipse one pixel larger goes down first; what the striped one leaves uncovered is
    // the outline.
    FillEllipse(p, centre, rx + Sub(1), ry + Sub(1), ShadeColor(first, 40));
    PaintSampled(
        p, 0, 0, p.Width(), p.Height(), [&](int32_t sx, int32_t sy) { return InsideEllipse(sx, sy, centre, rx, ry); },
        [&](int32_t x, int32_t y) {
            // Stripes that bend with the envelope: the stripe is the share of the half-width.
            const int32_t dx = Sub(x) - centre.x;
            // Adding 3 keeps the value from going negative before the modulo. With rx 900, dx 200
            // gives 0 + 3, odd, the second colour; dx 400 gives 1 + 3, even, the first. Division
            // rounds towards zero, so the middle band is twice as wide as those beside it. The
            // shade runs just for covered pixels, and InsideEllipse rejects a zero rx, so the
            // division is never by zero.
            const int32_t stripe = (dx * 3 / rx + 3) % 2;
            const Rgba base = stripe == 0 ? first : second;
            return y * 100 / p.Height() > 45 ? ShadeColor(base, 84) : base;
        });
    FillEllipse(p, {centre.x - rx / 3, centre.y - ry / 2}, rx / 4, ry / 6, {255, 255, 255, 90});
    const SubPoint basket = At(p, 50, 86);
    // The ropes end at 86 hundredths down while the basket starts at 84 and is drawn afterwards,
    // so it hides their ends.
    for (const int32_t side : {-1, 1})
        StrokeSegment(p, {centre.x + side * rx * 55 / 100, centre.y + ry * 80 / 100}, {basket.x + side * Across(p, 9), basket.y}, 10,
                      {90, 64, 40, 255});
    p.FillRoundedRect(p.Width() * 38 / 100, p.Height() * 84 / 100, p.Width() * 24 / 100, p.Height() * 12 / 100, 3,
                      {150, 100, 54, 255});
    p.FillRect(p.Width() * 38 / 100, p.Height() * 84 / 100, p.Width() * 24 / 100, 2, {96, 62, 32, 255});
}

void DrawOutlinedSymbolProp(Picture& p, Symbol symbol, Rgba color)
{
    const SubPoint centre = At(p, 50, 50);
    // Measured from the shorter side, so the symbol keeps its proportions in a picture that is not
    // square.
    const int32_t half = Sub(std::min(p.Width(), p.Height())) * 42 / 100;
    // The dark copy is larger and sits one pixel lower, which makes the outline heavier
    // underneath. The last, small copy is a translucent highlight up and to the left.
    DrawSymbol(p, symbol, {centre.x, centre.y + Sub(1)}, half + Sub(2), ShadeColor(color, 40));
    DrawSymbol(p, symbol, centre, half, color);
    DrawSymbol(p, symbol, {centre.x - half / 5, centre.y - half / 5}, half / 3, Alpha(LightenColor(color, 70), 120));
}

void DrawShamrock(Picture& p, const PictureRow& row)
{
    // The digit varies the shade from 80 to 116, so numbered leaves differ slightly.
    const Rgba leaf = ShadeColor({80, 190, 70, 255}, 80 + NameDigit(row) * 4);
    const SubPoint centre = At(p, 50, 46);
    const int32_t half = Sub(std::min(p.Width(), p.Height())) * 22 / 100;
    // The stem comes first so the leaves cover its upper end.
    StrokeSegment(p, centre, At(p, 58, 92), Sub(2), ShadeColor(leaf, 60));
    // Directions of the three leaves from the centre: one above, two below to the left and right.
    // The vertical distance is cut to three quarters to pull them together.
    for (const SubPoint offset : {SubPoint{0, -1}, SubPoint{-1, 1}, SubPoint{1, 1}}) {
        const SubPoint at{centre.x + offset.x * half, centre.y + offset.y * half * 3 / 4};
        DrawSymbol(p, Symbol::Heart, {at.x, at.y + Sub(1)}, half + Sub(2), ShadeColor(leaf, 45));
        DrawSymbol(p, Symbol::Heart, at, half, leaf);
    }
}

void DrawTree(Picture& p, const SceneryPalette& palette, uint32_t seed)
{
    const Rgba bark{96, 66, 44, 255};
    StrokeSegment(p, At(p, 50, 98), At(p, 50, 40), Across(p, 8), ShadeColor(bark, 60));
    StrokeSegment(p, At(p, 50, 98), At(p, 50, 40), Across(p, 6), bark);
    const Rgba leaves = palette.rim;
    for (uint32_t i = 0; i < 7; ++i) {
        // One hash places a whole disc, with different shifts for x, y and radius, so a seed gives
        // the same tree each time. A hash of 330255 puts the centre at 35 across and 44 down, with
        // a radius of 23 hundredths.
        const uint32_t h = MixHash(seed, i);
        const SubPoint centre = At(p, 20 + static_cast<int32_t>(h % 60), 12 + static_cast<int32_t>((h >> 8) % 34));
        const int32_t radius = Across(p, 18 + static_cast<int32_t>((h >> 16) % 14));
        // Each disc's dark rim is painted just before the disc rather than all rims first, so it
        // shows against the leaves already drawn and separates the clumps.
        FillDisc(p, centre, radius + Sub(1), ShadeColor(leaves, 45));
        FillDisc(p, centre, radius, i % 2 == 0 ? leaves : ShadeColor(leaves, 86));
        FillDisc(p, {centre.x - radius / 3, centre.y - radius / 3}, radius / 3, Alpha(LightenColor(leaves, 40), 140));
    }
}

void DrawFern(Picture& p, const SceneryPalette& palette)
{
    for (const int32_t tip : {10, 30, 50, 70, 90}) {
        const SubPoint from = At(p, 50, 98);
        // Outer tips hang lower, which makes the fern a fan: tip 50 ends at 10 hundredths down,
        // tips 10 and 90 at 30.
        const SubPoint to = At(p, tip, 10 + std::abs(tip - 50) / 2);
        StrokeSegment(p, from, to, Sub(2), ShadeColor(palette.rim, 70));
        // Leaflets sit at one to five sixths of the stem, leaving the root and the tip bare.
        for (int32_t step = 1; step < 6; ++step) {
            const SubPoint along{from.x + (to.x - from.x) * step / 6, from.y + (to.y - from.y) * step / 6};
            FillEllipse(p, along, Sub(3), Sub(2), palette.rim);
        }
    }
}

void DrawIsland(Picture& p, const PictureRow& row)
{
    const uint32_t seed = HashName(row.name);
    // The remainder is taken while the seed is unsigned, then shifted to -10..9, so the island's
    // lowest point lies between 40 and 59 hundredths across.
    const int32_t lean = static_cast<int32_t>(seed % 20) - 10;
    FillPolygon(p, std::vector<SubPoint>{At(p, 6, 40), At(p, 94, 40), At(p, 70, 70), At(p, 50 + lean, 96), At(p, 30, 68)},
                {110, 86, 70, 255});
    FillPolygon(p, std::vector<SubPoint>{At(p, 20, 50), At(p, 80, 50), At(p, 56 + lean, 84), At(p, 40, 66)}, {138, 108, 84, 255});
    // The grass is drawn after the rock, so its ellipse hides the rock's flat top edge.
    FillEllipse(p, At(p, 50, 40), Across(p, 46), Down(p, 10), {62, 140, 56, 255});
    FillEllipse(p, At(p, 50, 38), Across(p, 44), Down(p, 8), {110, 196, 80, 255});
}

void DrawHaze(Picture& p, Rgba color)
{
    // Alpha climbs from 0 in the top row to 170 in the bottom one. The max avoids dividing by zero
    // in a picture one pixel high.
    for (int32_t y = 0; y < p.Height(); ++y)
        p.FillRect(0, y, p.Width(), 1, Alpha(color, y * 170 / std::max(1, p.Height() - 1)));
}

void DrawLightRay(Picture& p)
{
    for (int32_t y = 0; y < p.Height(); ++y) {
        // The ray widens from a fifth of the width either side of the middle at the top to nearly
        // half at the bottom.
        const int32_t half = p.Width() * (20 + 30 * y / p.Height()) / 100;
        for (int32_t x = 0; x < p.Width(); ++x) {
            const int32_t fromMiddle = std::abs(2 * x - p.Width()) / 2;
            // fromMiddle is never negative, so passing this test means half is above zero and may
            // be divided by. At 200 by 100 pixels, x 135 and y 50 give half 70 and fromMiddle 35,
            // so alpha is 35 * 128 / 70 / 3 = 21.
            if (fromMiddle < half)
                p.Blend(x, y, {255, 255, 240, static_cast<uint8_t>((half - fromMiddle) * (255 - y * 255 / p.Height()) / half / 3)});
        }
    }
}

void DrawGlow(Picture& p, Rgba color)
{
    const SubPoint centre = At(p, 50, 50);
    const int32_t reach = Sub(std::min(p.Width(), p.Height())) / 2;
    for (int32_t y = 0; y < p.Height(); ++y) {
        for (int32_t x = 0; x < p.Width(); ++x) {
            // The 8 sixteenths move the measuring point to the pixel's middle, which keeps the
            // glow symmetrical.
            const int64_t dx = Sub(x) + 8 - centre.x;
            const int64_t dy = Sub(y) + 8 - centre.y;
            const int32_t d = static_cast<int32_t>(IntegerSqrt(dx * dx + dy * dy));
            // Also ensures that reach is above zero for the division below.
            if (d < reach) {
                // t runs up to 256 at the centre, and squaring it makes the glow fall off softly:
                // halfway out, t is 128 and alpha 64. At the very centre the square gives 256,
                // which Alpha clamps to 255.
                const int32_t t = (reach - d) * 256 / reach;
                p.Blend(x, y, Alpha(MixColors(color, {255, 255, 255, 255}, t / 2), t * t / 256));
            }
        }
    }
}

void DrawAurora(Picture& p, uint32_t seed)
{
    for (int32_t y = 0; y < p.Height(); ++y) {
        for (int32_t x = 0; x < p.Width(); ++x) {
            // The lattice is finer across than down, so the light forms upright streaks, repeating
            // every 64 pixels across.
            const int32_t wave = ValueNoise(seed, x, y, 8, 16, 64, 256);
            // Fades towards the bottom and stays at 191 or below: at half height a wave of 200
            // gives 100, then 75.
            const int32_t alpha = (p.Height() - y) * wave / p.Height() * 3 / 4;
            p.Blend(x, y, MixColors({80, 255, 160, 255}, {120, 160, 255, 255}, y * 256 / p.Height()), std::clamp(alpha, 0, 255));
        }
    }
}

void DrawWaterBand(Picture& p, const SceneryPalette& palette)
{
    for (int32_t y = 0; y < p.Height(); ++y) {
        const Rgba base = MixColors(palette.skyBottom, ShadeColor(palette.skyTop, 70), y * 256 / p.Height());
        for (int32_t x = 0; x < p.Width(); ++x) {
            // About one pixel in 23 glints. Each row moves the pattern by 7 pixels, and the noise
            // adds 0 to 31 so the glints do not line up in plain diagonals. The seed is fixed, so
            // pictures of equal size glint in the same places.
            const bool glint = (x + y * 7 + ValueNoise(HashName("glint"), x, y, 16, 4, 512, 256) / 8) % 23 == 0;
            p.Set(x, y, glint ? LightenColor(base, 50) : base);
        }
    }
}

void DrawHouse(Picture& p)
{
    const Rgba wall{44, 36, 58, 255};
    // Walls and roof are one outline, and the next polygon adds the chimney in the same colour so
    // the two read as one silhouette. The lit windows must follow, or the wall would cover them.
    FillPolygon(p, std::vector<SubPoint>{At(p, 14, 96), At(p, 14, 44), At(p, 50, 14), At(p, 86, 44), At(p, 86, 96)}, wall);
    FillPolygon(p, std::vector<SubPoint>{At(p, 62, 30), At(p, 70, 30), At(p, 70, 16), At(p, 62, 16)}, wall);
    for (const SubPoint window : {At(p, 30, 56), At(p, 62, 56), At(p, 46, 34)})
        FillPolygon(p, std::vector<SubPoint>{window, {window.x + Across(p, 10), window.y}, {window.x + Across(p, 10), window.y + Down(p, 12)},
                                             {window.x, window.y + Down(p, 12)}},
                    {250, 214, 100, 255});
}

void DrawZiggurat(Picture& p)
{
    for (int32_t step = 0; step < 5; ++step) {
        // Tiers go from the bottom up, each 8 hundredths further in on both sides and 16 higher.
        // Tier 2 has inset 22, width 56 and top 58; as tiers are 16 high, each rests on the top of
        // the one below.
        const int32_t inset = 6 + step * 8;
        const int32_t top = 90 - step * 16;
        p.FillRect(p.Width() * inset / 100, p.Height() * top / 100, p.Width() * (100 - 2 * inset) / 100, p.Height() * 16 / 100,
                   ShadeColor({150, 142, 110, 255}, 100 - step * 6));
        p.FillRect(p.Width() * inset / 100, p.Height() * top / 100, p.Width() * (100 - 2 * inset) / 100, 2, {186, 178, 140, 255});
    }
    // Drawn after the tiers, because the doorway cuts across several of them.
    p.FillRect(p.Width() * 44 / 100, p.Height() * 60 / 100, p.Width() * 12 / 100, p.Height() * 30 / 100, {60, 54, 40, 255});
}

void DrawCactus(Picture& p)
{
    const Rgba green{70, 150, 70, 255};
    StrokeSegment(p, At(p, 50, 96), At(p, 50, 16), Across(p, 16), ShadeColor(green, 60));
    StrokeSegment(p, At(p, 50, 96), At(p, 50, 16), Across(p, 13), green);
    // The arms are plain green and come after the trunk, so they cover its dark edge where they
    // join and no seam shows.
    StrokePolyline(p, std::vector<SubPoint>{At(p, 50, 60), At(p, 20, 60), At(p, 20, 36)}, Across(p, 9), green);
    StrokePolyline(p, std::vector<SubPoint>{At(p, 50, 48), At(p, 80, 48), At(p, 80, 26)}, Across(p, 9), green);
}

void DrawSwirl(Picture& p, uint32_t seed)
{
    const SubPoint centre = At(p, 50, 50);
    for (int32_t y = 0; y < p.Height(); ++y) {
        for (int32_t x = 0; x < p.Width(); ++x) {
            const int64_t dx = Sub(x) - centre.x;
            const int64_t dy = Sub(y) - centre.y;
            const int32_t d = static_cast<int32_t>(IntegerSqrt(dx * dx + dy * dy)) / 16;
            // Arms: the sign pattern of the quadrant turned by the distance.
            const int32_t arm = ((dx > 0) == (dy > 0) ? 0 : 64) + d * 2 + ValueNoise(seed, x, y, 32, 512) / 8;
            // Fades to nothing at half the width from the centre.
            const int32_t alpha = arm % 128 < 48 ? 120 - d * 120 / std::max(1, p.Width() / 2) : 0;
            if (alpha > 0)
                p.Blend(x, y, {200, 120, 255, static_cast<uint8_t>(alpha)});
        }
    }
}

void DrawBillboard(Picture& p)
{
    // The posts start at 60 hundredths down, above the frame's lower edge, so the frame painted
    // next hides their tops.
    p.FillRect(p.Width() * 20 / 100, p.Height() * 60 / 100, 4, p.Height() * 40 / 100, {70, 60, 56, 255});
    p.FillRect(p.Width() * 78 / 100, p.Height() * 60 / 100, 4, p.Height() * 40 / 100, {70, 60, 56, 255});
    p.FillRoundedRect(2, 2, p.Width() - 4, p.Height() * 62 / 100, 4, {70, 60, 56, 255});
    // Inset by three pixels on all sides, so the frame's border has the same thickness at any
    // picture size.
    p.FillRoundedRect(5, 5, p.Width() - 10, p.Height() * 62 / 100 - 6, 3, {244, 240, 226, 255});
}

void DrawBanner(Picture& p)
{
    // A thin line fills the left eighth, and the panel takes up the rest behind a red leading
    // edge.
    p.FillRect(0, p.Height() / 2, p.Width() / 8, 2, {80, 70, 64, 255});
    p.FillRoundedRect(p.Width() / 8, 4, p.Width() * 7 / 8 - 2, p.Height() - 8, 6, {244, 240, 226, 255});
    p.FillRect(p.Width() / 8, 4, 3, p.Height() - 8, {200, 60, 60, 255});
}

void DrawComet(Picture& p)
{
    for (int32_t x = 0; x < p.Width(); ++x) {
        // The tail grows thicker and more opaque towards the head: at 100 by 40 pixels, x 50 gives
        // a thickness of 11 and an alpha of 100.
        const int32_t thickness = 1 + x * p.Height() / 2 / p.Width();
        for (int32_t y = p.Height() / 2 - thickness; y <= p.Height() / 2 + thickness; ++y)
            p.Blend(x, y, {220, 240, 255, static_cast<uint8_t>(x * 200 / p.Width())});
    }
    FillDisc(p, At(p, 90, 50), Down(p, 22), {255, 255, 255, 255});
}

void DrawLeafBand(Picture& p, const SceneryPalette& palette, uint32_t seed)
{
    // One disc for each full 12 pixels of width, so a picture narrower than that gets none. Radii
    // run from 10 to just under 16 pixels, wide enough for neighbours at similar heights to
    // overlap.
    for (int32_t i = 0; i < p.Width() / 12; ++i) {
        const uint32_t h = MixHash(seed, static_cast<uint32_t>(i));
        // The max keeps the modulo from dividing by zero when the picture is less than two pixels
        // high.
        const SubPoint centre{Sub(i * 12 + 6), Sub(static_cast<int32_t>(h % static_cast<uint32_t>(std::max(1, p.Height() / 2))))};
        FillDisc(p, centre, Sub(10) + static_cast<int32_t>((h >> 8) % 96), i % 2 == 0 ? palette.ground : palette.rim);
    }
}

}  // namespace

void DrawSceneryProp(Picture& picture, const PictureRow& row)
{
    // The palette comes from the same name as the prop, so "sunset_water" is coloured by the
    // "sunset" row.
    const SceneryPalette palette = FindSceneryPalette(row.name);
    const uint32_t seed = HashName(row.name);
    // The first fragment found decides, so order matters for a name that holds two. Hearts start
    // at hue 340 and may pass 360, which ColorAtHue wraps: digit 3 gives 367, or 7 degrees. A name
    // that matches nothing still gets a picture, a glow in the palette's rim colour.
    if (Named(row, "Balloon_"))
        DrawBalloon(picture, row);
    else if (Named(row, "w_heart"))
        DrawOutlinedSymbolProp(picture, Symbol::Heart, ColorAtHue(340 + static_cast<uint32_t>(NameDigit(row)) * 9));
    else if (Named(row, "shamrock"))
        DrawShamrock(picture, row);
    else if (Named(row, "jungle_tree"))
        DrawTree(picture, palette, seed);
    else if (Named(row, "jungle_fern"))
        DrawFern(picture, palette);
    else if (Named(row, "float_land"))
        DrawIsland(picture, row);
    else if (Named(row, "haze") || Named(row, "forground"))
        DrawHaze(picture, palette.skyBottom);
    else if (Named(row, "water_ray"))
        DrawLightRay(picture);
    else if (Named(row, "icebg_aora"))
        DrawAurora(picture, seed);
    else if (Named(row, "sunset_water"))
        DrawWaterBand(picture, palette);
    else if (Named(row, "spook_house"))
        DrawHouse(picture);
    else if (Named(row, "zigarat"))
        DrawZiggurat(picture);
    else if (Named(row, "desert_wobbly"))
        DrawCactus(picture);
    else if (Named(row, "sky_twirl"))
        DrawSwirl(picture, seed);
    else if (Named(row, "az_billboard"))
        DrawBillboard(picture);
    else if (Named(row, "az_aplane"))
        DrawBanner(picture);
    else if (Named(row, "w_cmt"))
        DrawComet(picture);
    else if (Named(row, "dun_leaves"))
        DrawLeafBand(picture, palette, seed);
    else
        DrawGlow(picture, palette.rim);
}
