// The sky pictures; see SkyStyles.h. Distances are taken in sixteenths of a pixel and their roots
// as whole numbers, so the soft edges are the same bytes everywhere.
#include "tools/gamedata/SkyStyles.h"

#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/PixelNoise.h"
#include "tools/gamedata/SampledShapes.h"
#include "tools/gamedata/SceneryPalettes.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// Paints the sky, cloud, sun, moon, star and hill pictures of the backgrounds pixel by pixel,
// taking shapes and colours from the row's name. The name is hashed into a seed, so the same row
// gives the same picture on every run, and fragments of it or its scenery palette choose the
// colours. Shapes are laid out in sixteenths of a pixel and tested at pixel centres, and the
// distance past an edge becomes the alpha or coverage of the blend. Clouds and hills work in two
// stages, first the puffs or the height of each column, then the pixels that depend on them. The
// drawing functions share no state beyond the picture they are given.
bool NameHolds(const PictureRow& row, std::string_view fragment)
{
    return std::string_view(row.name).find(fragment) != std::string_view::npos;
}

// The clamp comes before the narrowing, so an alpha computed past 255 stays opaque instead of
// wrapping round to a faint one.
Rgba WithAlpha(Rgba color, int32_t alpha)
{
    color.a = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    return color;
}

// A smooth curve, 0 to 255, through `cells` hashed heights spaced evenly over `period` pixels and
// repeating after it (Catmull-Rom through the four nearest heights); `x16` in sixteenths.
int32_t PeriodicCurve(uint32_t seed, int32_t x16, int32_t period, int32_t cells)
{
    // Both period and cells must be positive, since the span is a divisor here and cells bounds
    // the wrapped index. The sums are 64-bit because a height of 255 scaled by 2 * 256 * 256 * 256
    // no longer fits in 32 bits.
    const int64_t span = int64_t{period} * 16;
    // The double remainder brings a negative x16 into the period too. With period 300, cells 3 and
    // x16 2400, span is 4800 and along is 7200, which gives index 1 and t 128, halfway between the
    // second and third heights.
    const int64_t along = (int64_t{x16} % span + span) % span * cells;
    const int32_t index = static_cast<int32_t>(along / span);
    const int64_t t = (along % span) * 256 / span;
    // Wrapping the index lets the first cell look back to the last height and the last cell look
    // on to the first ones, so the curve joins without a step at the seam.
    const auto height = [&](int32_t i) { return int64_t{HashByte(seed, WrapInto(i, cells), 0)}; };
    const int64_t p0 = height(index - 1);
    const int64_t p1 = height(index);
    const int64_t p2 = height(index + 1);
    const int64_t p3 = height(index + 2);
    const int64_t value = 2 * p1 * 256 * 256 * 256 + (p2 - p0) * t * 256 * 256 +
                          (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t * 256 + (3 * p1 - p0 - 3 * p2 + p3) * t * t * t;
    // The curve can swing past its heights: for 0, 255, 255, 0 it reaches 286 in the middle. The
    // clamp keeps the promised range, on which the callers' 128 - curve terms rely.
    return static_cast<int32_t>(std::clamp<int64_t>(value / (2 * 256 * 256 * 256), 0, 255));
}

// The repeat of a scenery row: the renderer steps a row of odd width by one pixel less.
int32_t RowPeriod(const Picture& picture) { return picture.Width() - picture.Width() % 2; }

struct CloudColors {
    Rgba top;
    Rgba bottom;
};

// The first matching fragment wins, so the order matters: a name holding both "red" and "snow"
// gets the red pair. Names matching none fall through to white over grey-blue.
CloudColors CloudColorsOf(const PictureRow& row)
{
    if (NameHolds(row, "red"))
        return {{255, 236, 226, 255}, {214, 140, 150, 255}};
    if (NameHolds(row, "monochrome"))
        return {{236, 236, 236, 255}, {150, 150, 156, 255}};
    if (NameHolds(row, "city"))
        return {{196, 198, 210, 255}, {112, 116, 138, 255}};
    if (NameHolds(row, "mtn_cloud"))
        return {{150, 142, 142, 255}, {70, 62, 64, 255}};
    if (NameHolds(row, "snow"))
        return {{255, 255, 255, 255}, {196, 212, 236, 255}};
    return {{255, 255, 255, 255}, {184, 200, 226, 255}};
}

struct Puff {
    int32_t x;  // sixteenths
    int32_t y;
    int32_t radius;
};

// Lays out the circles whose union DrawCloud fills. Positions and radii scale with the picture,
// and each puff's variation comes from separate bits of one hash of the seed and its index.
std::vector<Puff> CloudPuffs(const PictureRow& row, int32_t width, int32_t height, bool band)
{
    const uint32_t seed = HashName(row.name);
    std::vector<Puff> puffs;
    // A band gets about one puff for each three quarters of its height, and at least four: 1024 by
    // 128 gives 1024 / 96 = 10. That divisor needs a band at least 2 pixels high.
    const int32_t count = band ? std::max(4, width / (height * 3 / 4)) : 6;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t h = MixHash(seed, static_cast<uint32_t>(i));
        // A lone cloud is highest in its middle; a band's puffs rise and fall along it.
        const int32_t middle = std::abs(2 * i - (count - 1));
        // Band puffs start at even steps and shift right by up to 252 sixteenths, just under 16
        // pixels. The six puffs of a lone cloud sit at 3/18, 5/18 and so on to 13/18 of the width,
        // which leaves room at both sides.
        const int32_t x = band ? Sub(width) * i / count + static_cast<int32_t>(h % 64) * Sub(1) / 4
                               : Sub(width) * (2 * i + 3) / (2 * count + 6);
        // The radius as a percentage of the height: 26 to 41 in a band. In a lone cloud middle
        // runs 5, 3, 1, 1, 3, 5, so the outer puffs get 20 to 27 and the two inner ones 36 to 43.
        const int32_t size = band ? 26 + static_cast<int32_t>((h >> 8) % 16) : 40 - middle * 4 + static_cast<int32_t>((h >> 8) % 8);
        const int32_t radius = Sub(height) * size / 100;
        // Taking off a third of the radius lifts large puffs more than small ones. The hash then
        // lowers the centre by up to about 8 percent of the height.
        const int32_t y = Sub(height) * 66 / 100 - radius / 3 + static_cast<int32_t>((h >> 16) % 32) * Sub(height) / 400;
        puffs.push_back({x, y, radius});
    }
    return puffs;
}

}  // namespace

void DrawSkyGradient(Picture& picture, const PictureRow& row)
{
    const SceneryPalette palette = FindSceneryPalette(row.name);
    const int32_t height = picture.Height();
    for (int32_t y = 0; y < height; ++y) {
        // Runs from 0 in the first row to exactly 256 in the last, so both palette colours are
        // reached; five rows give 0, 64, 128, 192, 256. A single row takes the top colour, which
        // avoids dividing by zero.
        const int32_t t = height > 1 ? y * 256 / (height - 1) : 0;
        picture.FillRect(0, y, picture.Width(), 1, MixColors(palette.skyTop, palette.skyBottom, SmoothStep256(t)));
    }
}

void DrawCloud(Picture& picture, const PictureRow& row)
{
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    const bool band = width > 3 * height;
    const std::vector<Puff> puffs = CloudPuffs(row, width, height, band);
    const CloudColors colors = CloudColorsOf(row);
    // The flat foot of the cloud. The puffs are cut off here, and the shading of the whole cloud
    // runs from the highest puff down to this line.
    const int32_t base = Sub(height) * 88 / 100;
    int32_t highest = base;
    for (const Puff& puff : puffs)
        highest = std::min(highest, puff.y - puff.radius);
    const int32_t soft = Sub(3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t px = Sub(x) + 8;
            const int32_t py = Sub(y) + 8;
            // How deep inside the union the pixel lies, and the top of the puff it lies deepest in.
            int32_t depth = -soft;
            int32_t puffTop = highest;
            int32_t puffSpan = 1;
            for (const Puff& puff : puffs) {
                int64_t dx = std::abs(px - puff.x);
                // In a band the distance is also measured round the seam, so a puff near one side
                // continues at the other. At width 1024, a puff at 16 and a pixel at 1020 are 20
                // pixels apart, not 1004.
                if (band)
                    dx = std::min({dx, std::abs(dx - Sub(width))});
                const int64_t dy = py - puff.y;
                // Spares the square root for distant puffs. Nothing is lost, because a pixel this
                // far out on either axis lies deeper than soft outside the circle and could not
                // beat the starting depth.
                if (dx > puff.radius + soft || dy > puff.radius + soft || -dy > puff.radius + soft)
                    continue;
                const int32_t inside = puff.radius - static_cast<int32_t>(IntegerSqrt(dx * dx + dy * dy));
                // Keeping the largest depth makes the circles one union without seams where they
                // overlap. The top and span must change together with it, since the shading below
                // measures the pixel within that same puff.
                if (inside > depth) {
                    depth = inside;
                    puffTop = puff.y - puff.radius;
                    puffSpan = 2 * puff.radius;
                }
            }
            // Limiting the depth by the distance to the foot softens the flat edge in the same way
            // as the round ones.
            depth = std::min(depth, base - py);
            if (depth <= -soft / 3)
                continue;
            // With soft at 48, a depth of -16 gives 0, the rim itself 85 and a depth of 32 gives
            // 255. The edge thus fades from one pixel outside the shape to two pixels inside.
            const int32_t alpha = std::clamp((depth + soft / 3) * 255 / soft, 0, 255);
            const int32_t local = std::clamp((py - puffTop) * 256 / puffSpan, 0, 256);
            const int32_t global = std::clamp((py - highest) * 256 / std::max(1, base - highest), 0, 256);
            // One part shading of the single puff to two parts of the whole cloud, so puffs stay
            // distinct while the cloud still darkens downward. Local 256 and global 100 give 456 /
            // 3 = 152.
            const int32_t t = SmoothStep256((local + 2 * global) / 3);
            picture.Blend(x, y, WithAlpha(MixColors(colors.top, colors.bottom, t), alpha));
        }
    }
}

void DrawSun(Picture& picture, const PictureRow& row)
{
    const bool grey = NameHolds(row, "monochrome");
    const Rgba centre = grey ? Rgba{255, 255, 255, 255} : Rgba{255, 252, 226, 255};
    const Rgba edge = grey ? Rgba{200, 200, 200, 255} : Rgba{255, 190, 56, 255};
    const Rgba halo = grey ? Rgba{230, 230, 230, 255} : Rgba{255, 222, 120, 255};
    const int32_t side = std::min(picture.Width(), picture.Height());
    const int32_t cx = Sub(picture.Width()) / 2;
    const int32_t cy = Sub(picture.Height()) / 2;
    const int32_t core = Sub(side) * 30 / 100;
    const int32_t reach = Sub(side) / 2;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const int64_t dx = Sub(x) + 8 - cx;
            const int64_t dy = Sub(y) + 8 - cy;
            const int32_t d = static_cast<int32_t>(IntegerSqrt(dx * dx + dy * dy));
            if (d >= reach)
                continue;
            // 256 at the rim of the core and 0 at the reach; inside the core it grows past 256,
            // hence the limit on the next line. Squaring makes the glow drop quickly: halfway out,
            // 128 gives an alpha of 37 against 150 at the rim.
            const int32_t fade = (reach - d) * 256 / (reach - core);
            Rgba color = WithAlpha(halo, std::min(fade, 256) * std::min(fade, 256) * 150 / 65536);
            // The halo is blended first and the disc over it, so the disc's half-transparent edge
            // shows glow behind it and not bare background. The edge is one pixel wide, from 8
            // sixteenths inside the core to 8 outside.
            if (d < core + 8) {
                const int32_t t = d * 256 / core;
                // The square keeps the middle bright: halfway out the mix is only 64 of 256. In
                // the last half pixel t exceeds 256, so it is limited.
                const Rgba disc = MixColors(centre, edge, std::min(256, t * t / 256));
                picture.Blend(x, y, color);
                color = WithAlpha(disc, std::clamp((core + 8 - d) * 255 / 16, 0, 255));
            }
            picture.Blend(x, y, color);
        }
    }
}

void DrawMoon(Picture& picture, const PictureRow& row)
{
    Rgba face{236, 234, 222, 255};
    if (NameHolds(row, "moon2"))
        face = {250, 196, 120, 255};
    else if (NameHolds(row, "moon3"))
        face = {222, 238, 212, 255};
    const int32_t side = std::min(picture.Width(), picture.Height());
    const SubPoint centre{Sub(picture.Width()) / 2, Sub(picture.Height()) / 2};
    const int32_t radius = Sub(side) * 34 / 100;
    const int32_t reach = Sub(side) / 2;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const int64_t dx = Sub(x) + 8 - centre.x;
            const int64_t dy = Sub(y) + 8 - centre.y;
            const int32_t d = static_cast<int32_t>(IntegerSqrt(dx * dx + dy * dy));
            // The glow is a ring that begins half a pixel inside the disc, so that the disc's
            // edge, painted afterwards, lies over glow without a gap. Its alpha is about 70 at the
            // disc and falls to 0 at the reach.
            if (d < reach && d > radius - 8)
                picture.Blend(x, y, WithAlpha(face, (reach - d) * 70 / (reach - radius)));
        }
    }
    const uint32_t seed = HashName(row.name);
    PaintSampled(
        picture, 0, 0, picture.Width(), picture.Height(),
        [&](int32_t sx, int32_t sy) { return InsideEllipse(sx, sy, centre, radius, radius); },
        [&](int32_t x, int32_t y) {
            // Shaded toward the lower right, with soft grey seas.
            const int32_t along = (Sub(x) - centre.x + Sub(y) - centre.y) * 40 / radius;
            const int32_t sea = ValueNoise(seed, x, y, std::max(4, side / 8), std::max(4, side / 8) * 16) > 170 ? 24 : 0;
            // On the diagonal the shading reaches about 56 either way at the rim, so a bright face
            // would pass 255 at the upper left without the clamp: 236 + 56 is 292.
            return Rgba{static_cast<uint8_t>(std::clamp(face.r - along - sea, 0, 255)),
                        static_cast<uint8_t>(std::clamp(face.g - along - sea, 0, 255)),
                        static_cast<uint8_t>(std::clamp(face.b - along - sea, 0, 255)), 255};
        });
    for (uint32_t i = 0; i < 5; ++i) {
        const uint32_t h = MixHash(seed, i, 3);
        const int32_t offsetX = static_cast<int32_t>(h % 100) - 50;
        const int32_t offsetY = static_cast<int32_t>((h >> 8) % 100) - 50;
        const int32_t craterRadius = radius * (8 + static_cast<int32_t>((h >> 16) % 10)) / 100;
        // The offsets reach at most 50 / 90 of the radius on each axis, about 0.79 along the
        // diagonal. With the largest crater at 0.17 that makes 0.96, so the outer crater discs
        // stay on the moon.
        const SubPoint crater{centre.x + radius * offsetX / 90, centre.y + radius * offsetY / 90};
        FillDisc(picture, crater, craterRadius, WithAlpha(ShadeColor(face, 80), 150));
        // The smaller second disc is shifted to the lower right, which leaves a crescent of the
        // first shade at the upper left as the crater's inner wall.
        FillDisc(picture, {crater.x + craterRadius / 5, crater.y + craterRadius / 5}, craterRadius * 3 / 4,
                 WithAlpha(ShadeColor(face, 90), 150));
    }
}

void DrawStarSheet(Picture& picture, const PictureRow& row)
{
    // Only whole cells are counted, and they are numbered row by row from the top left. The cell
    // width and height must not be zero.
    const int32_t columns = row.width / row.cellWidth;
    const int32_t cells = columns * (row.height / row.cellHeight);
    for (int32_t cell = 0; cell < cells; ++cell) {
        const SubPoint centre{Sub(cell % columns * row.cellWidth) + Sub(row.cellWidth) / 2,
                              Sub(cell / columns * row.cellHeight) + Sub(row.cellHeight) / 2};
        // The arm grows by 2 percent of the cell width per cell, from 16 percent; at cell 17 it
        // spans half the cell and touches its border.
        const int32_t arm = Sub(row.cellWidth) * (16 + cell * 2) / 100;
        const int32_t waist = arm / 5 + 4;
        const Rgba color{255, 255, static_cast<uint8_t>(200 + cell * 3), static_cast<uint8_t>(140 + cell * 7)};
        FillDisc(picture, centre, arm / 2, WithAlpha(color, 50 + cell * 4));
        // The outline runs clockwise from the top, tips and waist points in turn. Odd cells have
        // four equal arms, while even cells shorten the sideways ones to a third, giving a tall,
        // narrow sparkle.
        const std::array<SubPoint, 8> sparkle = {{{centre.x, centre.y - arm},
                                                  {centre.x + waist, centre.y - waist},
                                                  {centre.x + arm * (cell % 2 == 0 ? 1 : 3) / 3, centre.y},
                                                  {centre.x + waist, centre.y + waist},
                                                  {centre.x, centre.y + arm},
                                                  {centre.x - waist, centre.y + waist},
                                                  {centre.x - arm * (cell % 2 == 0 ? 1 : 3) / 3, centre.y},
                                                  {centre.x - waist, centre.y - waist}}};
        FillPolygon(picture, sparkle, color);
        FillDisc(picture, centre, waist + 6, {255, 255, 255, 255});
    }
}

void DrawHills(Picture& picture, const PictureRow& row)
{
    const SceneryPalette palette = FindSceneryPalette(row.name);
    const int32_t depth = SceneryDepth(row.name);
    const uint32_t seed = HashName(row.name);
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    // The heights repeat after this many columns, so a picture 1025 wide repeats after 1024 and
    // its last column has the same top as its first.
    const int32_t period = RowPeriod(picture);
    // Far rows fade toward the sky behind them and stand a little higher.
    const Rgba ground = MixColors(palette.ground, palette.skyBottom, depth * 62);
    const Rgba rim = MixColors(palette.rim, palette.skyBottom, depth * 54);
    // Heights count downward from the picture's top, so a smaller percentage stands higher: depth
    // 0 gives 46 percent and depth 2 gives 38.
    const int32_t baseline = Sub(height) * (46 - depth * 4) / 100;
    const int32_t amplitude = Sub(height) * 22 / 100;

    // The top of the scenery at each column, in sixteenths, and what marks each pixel below it.
    std::vector<int32_t> tops(static_cast<size_t>(width));
    struct Building {
        int32_t start;
        int32_t top;
    };
    std::vector<Building> buildings;
    if (palette.shape == HillShape::Skyline) {
        // Buildings are 18 to 51 pixels wide and are stored in rising order of their start, the
        // first at column 0. The lookup in the column loop depends on both facts.
        for (int32_t x = 0, i = 0; x < period; ++i) {
            const uint32_t h = MixHash(seed, static_cast<uint32_t>(i), 17);
            buildings.push_back({x, baseline - amplitude + static_cast<int32_t>(h % 256) * amplitude * 2 / 256});
            x += 18 + static_cast<int32_t>((h >> 8) % 34);
        }
    }
    const int32_t cells = std::max(3, period / (palette.shape == HillShape::Peaks ? 90 : 150));
    for (int32_t x = 0; x < width; ++x) {
        const int32_t x16 = Sub(x) + 8;
        int32_t top = baseline;
        switch (palette.shape) {
        case HillShape::Rolling:
            // A second curve with three times the cells and a fifth of the strength adds smaller
            // bumps. It has its own seed so that its bumps do not follow the large ones.
            top += (128 - PeriodicCurve(seed, x16, period, cells)) * amplitude / 128 +
                   (128 - PeriodicCurve(seed + 1, x16, period, cells * 3)) * amplitude / 640;
            break;
        case HillShape::Dunes:
            top += (128 - PeriodicCurve(seed, x16, period, cells)) * amplitude / 220;
            break;
        case HillShape::Peaks: {
            // Straight slopes between hashed peaks and valleys, roughened a little.
            const int64_t span = int64_t{period} * 16;
            // Each cell holds two points, a peak at even and a valley at odd indices. The doubled
            // count is even, so wrapping past the last valley lands on peak 0 and the slopes meet
            // at the seam.
            const int64_t along = (int64_t{x16} % span) * cells * 2;
            const int32_t index = static_cast<int32_t>(along / span);
            const int32_t t = static_cast<int32_t>((along % span) * 256 / span);
            const auto point = [&](int32_t i) {
                const int32_t h = HashByte(seed, WrapInto(i, cells * 2), 5);
                // Peaks rise by half to nearly the full amplitude above the baseline, and valleys
                // drop by up to nearly half of it below, so a valley cannot stand above a peak.
                return i % 2 == 0 ? baseline - amplitude * (128 + h / 2) / 256 : baseline + amplitude * h / 512;
            };
            top = point(index) + (point(index + 1) - point(index)) * t / 256 +
                  (128 - PeriodicCurve(seed + 2, x16, period, cells * 12)) * amplitude / 1400;
            break;
        }
        case HillShape::Skyline: {
            // Searching from the back finds the last building that starts at or before the column.
            // One starting at 0 guarantees a match, so the iterator can be used without a check.
            const auto building = std::find_if(buildings.rbegin(), buildings.rend(),
                                               [x, period](const Building& b) { return b.start <= x % period; });
            top = building->top;
            break;
        }
        case HillShape::Forest: {
            // Round tree tops side by side.
            const int32_t crown = Sub(height) / 6;
            const int32_t slot = x16 / crown;
            int32_t best = baseline + amplitude;
            // A crown's radius is at most 133 percent of a slot, while centres two slots away are
            // at least 150 percent off. The pixel's own slot and its two neighbours are therefore
            // enough.
            for (int32_t s = slot - 1; s <= slot + 1; ++s) {
                const int32_t h = HashByte(seed, WrapInto(s, std::max(1, Sub(period) / crown)), 7);
                const int32_t radius = crown * (70 + h / 4) / 100;
                const int32_t dx = x16 - (s * crown + crown / 2);
                // Outside the circle the difference under the root would be negative, so the test
                // must come first. The smallest top wins, which joins the crowns into one outline.
                if (std::abs(dx) < radius) {
                    const int32_t rise = static_cast<int32_t>(IntegerSqrt(int64_t{radius} * radius - int64_t{dx} * dx));
                    best = std::min(best, baseline + amplitude / 2 - h * amplitude / 400 - rise);
                }
            }
            top = best;
            break;
        }
        }
        tops[static_cast<size_t>(x)] = top;
    }

    for (int32_t x = 0; x < width; ++x) {
        const int32_t top = tops[static_cast<size_t>(x)];
        // Starts a row early to take in a partly covered edge, and at row 0 when the scenery rises
        // above the picture.
        for (int32_t y = std::max(0, top / 16 - 1); y < height; ++y) {
            // The share of the pixel lying below the edge. With top at 100, row 6 ends at 112 and
            // gets 12 * 255 / 16 = 191, while row 5 ends at 96 and gets nothing.
            const int32_t coverage = std::clamp((Sub(y + 1) - top) * 255 / 16, 0, 255);
            if (coverage == 0)
                continue;
            const int32_t below = Sub(y) - top;
            // The ground darkens with depth below the edge, by about 160 of 256 steps over one
            // picture height. The lower clamp matters in the edge row, where below can be
            // negative.
            Rgba color = MixColors(ground, ShadeColor(ground, 76), std::clamp(below / std::max(1, Sub(height) / 160), 0, 256));
            switch (palette.shape) {
            case HillShape::Rolling:
            case HillShape::Dunes:
            case HillShape::Forest:
                if (below < Sub(5))
                    color = below < Sub(1) ? LightenColor(rim, 40) : rim;
                else if (below < Sub(7))
                    color = ShadeColor(rim, 72);
                if (palette.shape == HillShape::Dunes && below > Sub(8) &&
                    (Sub(y) - top + (PeriodicCurve(seed + 3, Sub(x), period, cells * 4) - 128) * 4) % Sub(14) < Sub(1))
                    color = ShadeColor(color, 88);
                if (palette.shape == HillShape::Forest && below > Sub(6) &&
                    ValueNoise(seed + 4, x, y, 6, 6, 6 * 1024, 6 * 1024) > 180)
                    color = ShadeColor(color, 86);
                break;
            // The cap depends on height in the picture and not on distance from the slope's edge,
            // so low peaks stay bare. With baseline 1000 and amplitude 400 its foot lies around
            // 800, moved by up to 32 for every three columns.
            case HillShape::Peaks:
                // Caps on the high ground, ragged at their foot.
                if (Sub(y) < baseline - amplitude / 2 + (HashByte(seed, x / 3, 9) - 128) * amplitude / 1600)
                    color = rim;
                else if (x % 7 == 0 && below > Sub(4))
                    color = ShadeColor(color, 90);
                break;
            case HillShape::Skyline: {
                // Lit windows in a grid, an edge of light along each roof.
                const int32_t wx = x % 8;
                // Floors are nine pixels high and counted from the building's own roof, so windows
                // line up with each roof and not with the picture.
                const int32_t wy = (Sub(y) - top) / 16 % 9;
                const bool window = wx >= 2 && wx <= 4 && wy >= 3 && wy <= 5 && below > Sub(3);
                if (below < Sub(1))
                    color = LightenColor(ground, 30);
                else if (window && HashByte(seed, x / 8, (Sub(y) - top) / 16 / 9) > 110)
                    color = rim;
                break;
            }
            }
            picture.Blend(x, y, color, coverage);
        }
    }
}
