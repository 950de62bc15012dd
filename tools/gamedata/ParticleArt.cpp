// The particle sheets; see ParticleArt.h. Positions inside a cell are in sixteenths of a pixel from
// the cell's centre; angles in 256ths of a turn, y pointing down.
#include "tools/gamedata/ParticleArt.h"

#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/NameHash.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kSub = 16;  // sixteenths of a pixel
// Must stay a power of two, because SinOf wraps angles with a bit mask.
constexpr int32_t kTurn = 256;
constexpr int32_t kPeakAlpha = 235;

// The order and the number of kinds decide which kind each row of a sheet gets. Count must stay
// last, and it must share no factor with the row step of 7 in DrawParticleSheet.
enum class ParticleKind : uint8_t { Glow, Ring, Spark, Star, Smoke, Chip, Drop, Leaf, Streak, Note, Count };

// sin of k/256 of a turn times 4096, from a Taylor series evaluated by the compiler: only exact
// floating-point steps, so the table is the same whatever the machine.
constexpr std::array<int32_t, kTurn> MakeSineTable()
{
    std::array<int32_t, kTurn> table{};
    for (int32_t k = 0; k < kTurn; ++k) {
        double x = 6.283185307179586 * static_cast<double>(k) / kTurn;
        // Brings the angle into the half turn on either side of zero, where fourteen terms of the
        // series are ample.
        if (x > 3.141592653589793)
            x -= 6.283185307179586;
        double term = x;
        double sum = x;
        for (int32_t n = 1; n < 14; ++n) {
            // Each term is made from the one before it: n = 1 multiplies by -x * x / (2 * 3),
            // which gives the cubic term.
            term *= -x * x / static_cast<double>((2 * n) * (2 * n + 1));
            sum += term;
        }
        const double scaled = sum * 4096.0;
        // The cast cuts toward zero, so half is added away from zero first to round to the nearest
        // integer.
        table[static_cast<size_t>(k)] = static_cast<int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    }
    return table;
}

constexpr std::array<int32_t, kTurn> kSine = MakeSineTable();

int32_t SinOf(int32_t angle)
{
    // The mask wraps negative angles and angles past a full turn: -64 becomes 192, whose entry is
    // -4096.
    return kSine[static_cast<size_t>(angle & (kTurn - 1))];
}

int32_t CosOf(int32_t angle)
{
    return SinOf(angle + kTurn / 4);
}

// Every step can be undone, so different inputs give different outputs. Zero maps to zero, which
// is why Range adds a constant before mixing.
uint32_t MixBits(uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    v ^= v >> 16;
    return v;
}

// The square root rounded down, found one binary digit at a time without floating point. For 10,
// the bit 4 leaves 6 with root 4, then the bit 1 leaves 1 with root 3, the result.
int32_t IntSqrt(int64_t value)
{
    if (value <= 0)
        return 0;
    int64_t root = 0;
    // `bit` is a power of four throughout, hence the shifts by two. It starts at the largest one
    // an int64_t can hold.
    int64_t bit = int64_t{1} << 62;
    while (bit > value)
        bit >>= 2;
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<int32_t>(root);
}

struct Point {
    int32_t x;
    int32_t y;
};

// With y pointing down, a positive angle turns clockwise on the screen: (16, 0) turned by 64
// becomes (0, 16). The division undoes the sine table's factor of 4096 and cuts toward zero, so
// very short vectors lose their direction.
Point Turned(Point p, int32_t angle)
{
    const int64_t c = CosOf(angle);
    const int64_t s = SinOf(angle);
    return {static_cast<int32_t>((p.x * c - p.y * s) / 4096), static_cast<int32_t>((p.x * s + p.y * c) / 4096)};
}

// One cell being drawn: its coverage and shade per pixel, combined by maximum, then written in the
// cell's own tint.
class CellCanvas {
public:
    CellCanvas(int32_t width, int32_t height, uint32_t seed)
        : m_width(width), m_height(height), m_seed(seed), m_alpha(Area(), 0), m_shade(Area(), 100)
    {
    }

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    int32_t Size() const { return std::min(m_width, m_height); }

    // The cell's next hashed number from lo to hi, both included.
    int32_t Range(int32_t lo, int32_t hi)
    {
        // Every call moves the seed on, so a cell's look depends on the order and number of its
        // calls; a new call in a drawing function changes all the later draws there. `hi` must not
        // be below `lo`.
        m_seed = MixBits(m_seed + 0x9e3779b9u);
        return lo + static_cast<int32_t>(m_seed % static_cast<uint32_t>(hi - lo + 1));
    }
    uint32_t Seed() const { return m_seed; }

    // The centre of pixel (x, y), in sixteenths from the cell's centre.
    Point Centre(int32_t x, int32_t y) const
    {
        // In a cell 8 pixels wide, the pixel centres run from -56 to 56 in steps of 16, so they
        // lie evenly about zero.
        return {x * kSub + kSub / 2 - m_width * kSub / 2, y * kSub + kSub / 2 - m_height * kSub / 2};
    }

    void Cover(int32_t x, int32_t y, int32_t alpha, int32_t shade = 100)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        const size_t at = static_cast<size_t>(y * m_width + x);
        alpha = std::clamp(alpha, 0, 255);
        // The shade travels with the alpha that wins. On equal alpha the earlier drawing keeps its
        // shade, so the order of overlapping shapes matters only for ties.
        if (alpha > m_alpha[at]) {
            m_alpha[at] = static_cast<uint8_t>(alpha);
            m_shade[at] = static_cast<uint8_t>(shade);
        }
    }

    // Calls `alphaAt` with the centre of each pixel and a shade preset to 100, which it may change
    // through the reference. A result of 0 or less leaves the pixel alone.
    template <typename AlphaAt>
    void CoverEach(AlphaAt alphaAt)
    {
        for (int32_t y = 0; y < m_height; ++y) {
            for (int32_t x = 0; x < m_width; ++x) {
                int32_t shade = 100;
                const int32_t alpha = alphaAt(Centre(x, y), shade);
                if (alpha > 0)
                    Cover(x, y, alpha, shade);
            }
        }
    }

    void WriteInto(Picture& picture, int32_t left, int32_t top, Rgba tint) const
    {
        for (int32_t y = 0; y < m_height; ++y) {
            for (int32_t x = 0; x < m_width; ++x) {
                const size_t at = static_cast<size_t>(y * m_width + x);
                // Uncovered pixels are skipped, so the picture keeps what it held there.
                if (m_alpha[at] == 0)
                    continue;
                const int32_t shade = m_shade[at];
                // The shade is a percentage that darkens the colour and leaves alpha alone. It
                // must not exceed 100, or a bright channel could overflow its byte.
                const auto channel = [shade](uint8_t c) { return static_cast<uint8_t>(c * shade / 100); };
                picture.Set(left + x, top + y, {channel(tint.r), channel(tint.g), channel(tint.b), m_alpha[at]});
            }
        }
    }

private:
    size_t Area() const { return static_cast<size_t>(m_width) * static_cast<size_t>(m_height); }

    // The width and height must be declared before the two vectors: members are initialised in
    // this order, and Area() reads both to size the vectors.
    int32_t m_width;
    int32_t m_height;
    uint32_t m_seed;
    std::vector<uint8_t> m_alpha;
    std::vector<uint8_t> m_shade;
};

int32_t Length(Point p)
{
    // The squares are summed in 64 bits so that they cannot overflow.
    return IntSqrt(int64_t{p.x} * p.x + int64_t{p.y} * p.y);
}

// A soft falloff: 255 at the middle, 0 at `radius`, squared so the edge fades gently.
int32_t Falloff(int32_t distance, int32_t radius)
{
    if (radius <= 0 || distance >= radius)
        return 0;
    // Halfway to the radius t is 128, which gives 64, a quarter of the strength rather than half.
    const int32_t t = (radius - distance) * 256 / radius;
    return t * t / 256;
}

// Even-odd test of a point against a closed polygon (integer, no rounding).
bool Inside(const std::vector<Point>& polygon, int32_t x, int32_t y)
{
    bool inside = false;
    // `j` trails `i` by one and starts at the last point, which closes the outline. An empty
    // polygon never enters the loop.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        // Counting one end of an edge but not the other keeps a corner shared by two edges from
        // being counted twice, and it passes over level edges.
        if ((a.y > y) == (b.y > y))
            continue;
        // The sign of the cross product tells whether the edge crosses to the right of the point,
        // without a division. The sign's meaning flips with the edge's direction, hence the two
        // tests below.
        const int64_t cross = int64_t{b.x - a.x} * (y - a.y) - int64_t{x - a.x} * (b.y - a.y);
        if ((b.y > a.y) ? cross > 0 : cross < 0)
            inside = !inside;
    }
    return inside;
}

// A polygon filled with 4 x 4 samples per pixel; `shadeAt` gives each pixel's shade.
template <typename ShadeAt>
void FillPolygon(CellCanvas& canvas, const std::vector<Point>& polygon, int32_t peak, ShadeAt shadeAt)
{
    for (int32_t y = 0; y < canvas.Height(); ++y) {
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            const Point centre = canvas.Centre(x, y);
            int32_t hits = 0;
            for (int32_t sy = 0; sy < 4; ++sy) {
                // The samples lie at -6, -2, 2 and 6 sixteenths from the pixel's centre on both
                // axes. Eight hits of sixteen give half the peak alpha, which smooths the outline.
                for (int32_t sx = 0; sx < 4; ++sx)
                    hits += Inside(polygon, centre.x - 6 + sx * 4, centre.y - 6 + sy * 4) ? 1 : 0;
            }
            if (hits > 0)
                canvas.Cover(x, y, peak * hits / 16, shadeAt(centre));
        }
    }
}

// The radius grows with `phase`, from 30 to 44 percent of the cell's shorter side, plus up to 4
// percent by chance.
void DrawGlow(CellCanvas& canvas, int32_t phase)
{
    const int32_t radius = canvas.Size() * kSub * (30 + phase * 14 / 256 + canvas.Range(0, 4)) / 100;
    // Braces fix the order of the two draws, x before y. As arguments of an ordinary function call
    // they could run in either order, and the sheet could differ between compilers.
    const Point shift{canvas.Range(-kSub, kSub), canvas.Range(-kSub, kSub)};
    canvas.CoverEach([&](Point p, int32_t& shade) {
        const int32_t d = Length({p.x - shift.x, p.y - shift.y});
        shade = d < radius / 4 ? 100 : 96;
        if (d >= radius)
            return 0;
        // Full in the middle, easing out to nothing at the rim.
        const int32_t t = (radius - d) * 256 / radius;
        // Halfway to the rim t is 128 and 128 * 384 / 256 = 192, so the glow stays strong well out
        // from the middle before it fades.
        return t * (512 - t) / 256 * kPeakAlpha / 256;
    });
}

void DrawRing(CellCanvas& canvas, int32_t phase)
{
    // The ring widens with `phase`. Its middle line reaches at most 41 percent of the shorter side
    // and its half width 7, so in cells large enough not to need the minimum below it stays within
    // the cell.
    const int32_t middle = canvas.Size() * kSub * (22 + phase * 16 / 256 + canvas.Range(0, 3)) / 100;
    // The minimum of 20 sixteenths keeps the band visible in small cells and the divisor below
    // above zero.
    const int32_t half = std::max(canvas.Size() * kSub * canvas.Range(4, 7) / 100, 20);
    const Point gleam = Turned({-middle / 2, 0}, canvas.Range(0, kTurn - 1));
    canvas.CoverEach([&](Point p, int32_t& shade) {
        const int32_t d = Length(p);
        // 256 on the ring's middle line, falling evenly to 0 at half a band's width on either
        // side.
        const int32_t band = std::max(0, half - std::abs(d - middle)) * 256 / half;
        const int32_t inner = d < middle ? 30 : 0;
        const int32_t spot = Falloff(Length({p.x - gleam.x, p.y - gleam.y}), middle / 3);
        shade = spot > band ? 100 : 94;
        return std::max({band * kPeakAlpha / 256, inner, spot * kPeakAlpha / 255});
    });
}

// Draws a round core and, for each pixel, measures how far it lies along and across every ray; the
// strongest of these gives its alpha.
void DrawSpark(CellCanvas& canvas, int32_t phase)
{
    const int32_t rays = canvas.Range(0, 1) == 0 ? 4 : 8;
    const int32_t turn = canvas.Range(0, kTurn - 1);
    const int32_t length = canvas.Size() * kSub * (36 + phase * 10 / 256 + canvas.Range(0, 3)) / 100;
    const int32_t width = std::max(canvas.Size() * kSub * canvas.Range(4, 6) / 100, 12);
    canvas.CoverEach([&](Point p, int32_t& shade) {
        int32_t best = Falloff(Length(p), length / 3);
        for (int32_t k = 0; k < rays; ++k) {
            const int32_t angle = turn + k * kTurn / rays;
            // Of eight rays every second one is shortened to three fifths, so long and short rays
            // alternate. Four rays all keep the full length.
            const int32_t reach = (k % 2 == 1 && rays == 8) ? length * 3 / 5 : length;
            const int32_t along = (p.x * CosOf(angle) + p.y * SinOf(angle)) / 4096;
            const int32_t across = std::abs(-p.x * SinOf(angle) + p.y * CosOf(angle)) / 4096;
            // A ray covers just its own side of the centre; the opposite arm is another `k`.
            if (along <= 0 || along >= reach)
                continue;
            // The ray narrows toward its tip, and the added 4 keeps the divisor below above zero.
            const int32_t w = width * (reach - along) / reach + 4;
            if (across < w)
                best = std::max(best, (w - across) * 256 / w * (reach - along) / reach);
        }
        shade = 98;
        return best * kPeakAlpha / 256;
    });
}

std::vector<Point> StarPolygon(int32_t points, int32_t outer, int32_t inner, int32_t turn)
{
    std::vector<Point> polygon;
    for (int32_t k = 0; k < points * 2; ++k) {
        const int32_t radius = k % 2 == 0 ? outer : inner;
        // Multiplying before dividing keeps rounding from piling up: with five points the last
        // corner is at 9 * 256 / 10 = 230, where nine steps of 25 would stop at 225.
        polygon.push_back(Turned({radius, 0}, turn + k * kTurn / (points * 2)));
    }
    return polygon;
}

void DrawStar(CellCanvas& canvas, int32_t phase)
{
    const int32_t points = canvas.Range(4, 6);
    const int32_t outer = canvas.Size() * kSub * (34 + phase * 10 / 256 + canvas.Range(0, 3)) / 100;
    const int32_t inner = outer * canvas.Range(38, 50) / 100;
    const std::vector<Point> star = StarPolygon(points, outer, inner, canvas.Range(0, kTurn - 1));
    FillPolygon(canvas, star, kPeakAlpha, [&](Point p) { return Length(p) < inner ? 100 : 92; });
    // A faint halo of about a third of the full alpha at most. As Cover keeps the larger alpha, it
    // shows around the star and along its soft edge, not over its body.
    canvas.CoverEach([&](Point p, int32_t& shade) {
        shade = 100;
        return Falloff(Length(p), outer * 5 / 4) / 3;
    });
}

// Hashed value noise on a lattice of four pixels, smoothly interpolated: 0 to 255.
int32_t ValueNoise(uint32_t seed, Point p)
{
    const int32_t cell = 4 * kSub;
    // The remainder is made non-negative so that the lattice runs evenly through zero: x = -10
    // gives fx = 54 and ix = -1, not a second cell 0.
    const int32_t fx = ((p.x % cell) + cell) % cell;
    const int32_t fy = ((p.y % cell) + cell) % cell;
    const int32_t ix = (p.x - fx) / cell;
    const int32_t iy = (p.y - fy) / cell;
    const auto at = [seed](int32_t x, int32_t y) {
        const uint32_t key = seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
        return static_cast<int32_t>(MixBits(key) & 255u);
    };
    // The four corner values are weighted by the distance to the opposite side. The weights add up
    // to cell * cell, which the last division removes.
    const int32_t top = at(ix, iy) * (cell - fx) + at(ix + 1, iy) * fx;
    const int32_t bottom = at(ix, iy + 1) * (cell - fx) + at(ix + 1, iy + 1) * fx;
    return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

void DrawSmoke(CellCanvas& canvas, int32_t phase)
{
    const int32_t lobes = canvas.Range(4, 6);
    const int32_t turn = canvas.Range(0, kTurn - 1);
    // Puffs move outward and grow with `phase`. At the largest draws they reach 16 * 1.10 + 28 *
    // 1.15 = 49.8 percent of the shorter side, just inside the cell.
    const int32_t spread = canvas.Size() * kSub * (10 + phase * 6 / 256) / 100;
    const int32_t lobe = canvas.Size() * kSub * (20 + phase * 8 / 256) / 100;
    std::vector<Point> centres;
    std::vector<int32_t> radii;
    for (int32_t k = 0; k < lobes; ++k) {
        centres.push_back(Turned({spread * canvas.Range(70, 110) / 100, 0}, turn + k * kTurn / lobes));
        radii.push_back(lobe * canvas.Range(80, 115) / 100);
    }
    // Taken after the draws above, so the grain differs from cell to cell along with the puffs.
    const uint32_t noiseSeed = canvas.Seed();
    canvas.CoverEach([&](Point p, int32_t& shade) {
        int32_t best = 0;
        for (size_t k = 0; k < centres.size(); ++k) {
            const int32_t d = Length({p.x - centres[k].x, p.y - centres[k].y});
            if (d < radii[k])
                best = std::max(best, std::min(256, (radii[k] - d) * 512 / radii[k]));
        }
        // The grain runs from 150 to 256, so the solid part of a puff has an alpha between 117 and
        // 200.
        const int32_t grain = 150 + ValueNoise(noiseSeed, p) * 106 / 255;
        shade = 84 + grain * 16 / 256;
        return best * grain / 256 * 200 / 256;
    });
}

void DrawChip(CellCanvas& canvas, int32_t phase)
{
    const int32_t corners = canvas.Range(4, 7);
    const int32_t turn = canvas.Range(0, kTurn - 1);
    const int32_t radius = canvas.Size() * kSub * (26 + phase * 14 / 256) / 100;
    std::vector<Point> chip;
    for (int32_t k = 0; k < corners; ++k) {
        // Corners are at least 36 apart before the shift of up to 8 either way, so they keep their
        // order around the centre and the outline does not cross itself.
        const int32_t angle = turn + k * kTurn / corners + canvas.Range(-8, 8);
        chip.push_back(Turned({radius * canvas.Range(60, 100) / 100, 0}, angle));
    }
    const Point light = Turned({1, 0}, canvas.Range(0, kTurn - 1));
    FillPolygon(canvas, chip, kPeakAlpha, [&](Point p) { return p.x * light.x + p.y * light.y > 0 ? 100 : 80; });
}

void DrawDrop(CellCanvas& canvas, int32_t phase)
{
    const int32_t reach = canvas.Size() * kSub * (32 + phase * 10 / 256 + canvas.Range(0, 3)) / 100;
    const int32_t round = reach * canvas.Range(50, 60) / 100;
    const int32_t tilt = canvas.Range(-14, 14);
    // The round part's centre is placed so that its lowest point lies `reach` below the cell's
    // centre, as far as the tip lies above it: a reach of 100 and a round of 55 put it at 45.
    const Point middle{0, reach - round};
    std::vector<Point> drop{Turned({0, -reach}, tilt)};
    // Around the round bottom from the upper right to the upper left (angles grow clockwise, y down).
    for (int32_t angle = -20; angle <= kTurn / 2 + 20; angle += 8)
        drop.push_back(Turned({middle.x + round * CosOf(angle) / 4096, middle.y + round * SinOf(angle) / 4096}, tilt));
    // The gleam is turned by the same tilt as the outline, so it keeps its place on the drop.
    const Point gleam = Turned({-round / 3, middle.y - round / 4}, tilt);
    FillPolygon(canvas, drop, kPeakAlpha * 9 / 10, [&](Point p) {
        return Length({p.x - gleam.x, p.y - gleam.y}) < round / 3 ? 100 : 86;
    });
}

// The outline is two parabolas that meet at the tips, width * (1 - x * x / (length * length)) on
// either side of the axis, turned as a whole.
void DrawLeaf(CellCanvas& canvas, int32_t phase)
{
    const int32_t length = canvas.Size() * kSub * (36 + phase * 8 / 256 + canvas.Range(0, 3)) / 100;
    const int32_t width = length * canvas.Range(30, 45) / 100;
    const int32_t turn = canvas.Range(0, kTurn - 1);
    std::vector<Point> leaf;
    constexpr int32_t kSteps = 12;
    for (int32_t k = 0; k <= kSteps; ++k) {
        const int32_t x = -length + 2 * length * k / kSteps;
        // With a length of 120 and a width of 40, step 3 gives x = -60 and y = 40 - 10 = 30. Both
        // tips give 0, so the two sides meet there.
        const int32_t y = width - static_cast<int32_t>(int64_t{width} * x / length * x / length);
        leaf.push_back(Turned({x, -y}, turn));
    }
    // Goes back along the other side without the two tips, which the first loop has already added.
    for (int32_t k = kSteps - 1; k > 0; --k) {
        const int32_t x = -length + 2 * length * k / kSteps;
        const int32_t y = width - static_cast<int32_t>(int64_t{width} * x / length * x / length);
        leaf.push_back(Turned({x, y}, turn));
    }
    FillPolygon(canvas, leaf, kPeakAlpha, [&](Point p) {
        // The distance from the leaf's long axis; within one pixel of it the leaf is darker, which
        // draws the midrib.
        const int32_t across = std::abs(-p.x * SinOf(turn) + p.y * CosOf(turn)) / 4096;
        return across < kSub ? 76 : 94;
    });
}

void DrawStreak(CellCanvas& canvas, int32_t phase)
{
    // The length follows the cell's width and the thickness its height, so a streak stretches with
    // a wide cell, unlike the shapes sized by the shorter side.
    const int32_t half = canvas.Width() * kSub * canvas.Range(40, 46) / 100;
    const int32_t thick = std::max(canvas.Height() * kSub * (9 + phase * 8 / 256 + canvas.Range(0, 3)) / 100, 16);
    const int32_t lean = canvas.Range(-kSub, kSub);
    canvas.CoverEach([&](Point p, int32_t& shade) {
        const int32_t along = std::abs(p.x);
        if (along >= half)
            return 0;
        // Tapers toward both ends. The ends were cut off above, so the width is at least 6 here
        // and can divide below.
        const int32_t w = thick * (half - along) / half + 6;
        // The middle line tilts by `lean`, up to one pixel up or down at the ends.
        const int32_t across = std::abs(p.y - lean * p.x / half);
        if (across >= w)
            return 0;
        const int32_t core = (w - across) * 256 / w;
        shade = core > 160 ? 100 : 92;
        return core * kPeakAlpha / 256;
    });
}

// The note glyphs of DejaVu Sans: crotchet, quaver, two quavers and two semiquavers.
void DrawNote(CellCanvas& canvas, const GlyphRasterizer& notes)
{
    const RasterGlyph glyph = notes.Render(0x2669u + static_cast<uint32_t>(canvas.Range(0, 3)));
    // Centres the glyph's bitmap, then shifts it by up to a pixel. Parts that fall outside the
    // cell are dropped by Cover.
    const int32_t left = (canvas.Width() - glyph.width) / 2 + canvas.Range(-1, 1);
    const int32_t top = (canvas.Height() - glyph.height) / 2 + canvas.Range(-1, 1);
    for (int32_t y = 0; y < glyph.height; ++y) {
        for (int32_t x = 0; x < glyph.width; ++x) {
            const int32_t coverage = glyph.coverage[static_cast<size_t>(y * glyph.width + x)];
            canvas.Cover(left + x, top + y, coverage * kPeakAlpha / 255, y < glyph.height / 3 ? 100 : 92);
        }
    }
}

// Every cell its own near-white tint: the cell's number spread over three channels, eight steps each.
Rgba TintOf(int32_t index)
{
    // Three bits of the number go to each channel, each unit taking 3 off 255. Cell 10 gets red
    // 249, green 252 and blue 255; the tints repeat after 512 cells.
    const auto step = [index](int32_t shift) { return static_cast<uint8_t>(255 - ((index >> shift) & 7) * 3); };
    return {step(0), step(3), step(6), 255};
}

}  // namespace

void DrawParticleSheet(Picture& picture, const PictureRow& row)
{
    // Both cell sizes must be above zero. Pixels left over when the picture is no whole number of
    // cells stay undrawn.
    const int32_t columns = picture.Width() / row.cellWidth;
    const int32_t rows = picture.Height() / row.cellHeight;
    const uint32_t sheetSeed = HashName(row.name);
    // Notes a little smaller than the cell, so the glyph's tails stay inside it.
    GlyphRasterizer notes;
    const bool haveNotes = notes.Open(BRAMBLIA_DEJAVU_SANS, std::min(row.cellWidth, row.cellHeight) * 3 / 4);
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        // Ten rows in a row show all ten kinds (7 and 10 share no factor); where a sheet starts is its own.
        constexpr uint32_t kKinds = static_cast<uint32_t>(ParticleKind::Count);
        // A sheet whose hash ends in 3 shows the kinds 3, 0, 7, 4, 1, 8, 5, 2, 9 and 6 from top to
        // bottom.
        auto kind = static_cast<ParticleKind>((sheetSeed % kKinds + static_cast<uint32_t>(cellY) * 7u) % kKinds);
        // Without the font the row shows stars, so no row stays empty and DrawNote never runs with
        // an unopened rasterizer.
        if (kind == ParticleKind::Note && !haveNotes)
            kind = ParticleKind::Star;
        for (int32_t cellX = 0; cellX < columns; ++cellX) {
            // Runs from 0 in the first column to 256 in the last, so a row reads as one effect
            // growing: five columns give 0, 64, 128, 192 and 256. A single column takes the
            // middle, which also avoids dividing by zero.
            const int32_t phase = columns > 1 ? cellX * 256 / (columns - 1) : 128;
            // Every cell has its own canvas and a seed made from the sheet and its position, so
            // changing how one cell is drawn leaves the others as they are.
            CellCanvas canvas(row.cellWidth, row.cellHeight,
                              MixBits(sheetSeed ^ static_cast<uint32_t>(cellY * 4096 + cellX + 1)));
            switch (kind) {
            case ParticleKind::Glow: DrawGlow(canvas, phase); break;
            case ParticleKind::Ring: DrawRing(canvas, phase); break;
            case ParticleKind::Spark: DrawSpark(canvas, phase); break;
            case ParticleKind::Star: DrawStar(canvas, phase); break;
            case ParticleKind::Smoke: DrawSmoke(canvas, phase); break;
            case ParticleKind::Chip: DrawChip(canvas, phase); break;
            case ParticleKind::Drop: DrawDrop(canvas, phase); break;
            case ParticleKind::Leaf: DrawLeaf(canvas, phase); break;
            case ParticleKind::Streak: DrawStreak(canvas, phase); break;
            case ParticleKind::Note: DrawNote(canvas, notes); break;
            case ParticleKind::Count: break;
            }
            canvas.WriteInto(picture, cellX * row.cellWidth, cellY * row.cellHeight, TintOf(cellY * columns + cellX));
        }
    }
}
