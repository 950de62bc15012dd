// The symbols; see Symbols.h. Each is laid out on a grid of -100 to 100 around its centre (y down),
// scaled to the half-size it is asked for.
#include "tools/gamedata/Symbols.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Maps the symbol's grid to the picture.
struct SymbolFrame {
    // In sub-pixels, kSubPixels to a pixel, like every point handed to the fill and stroke
    // functions.
    SubPoint centre;
    // The sub-pixel distance that 100 grid units span, so the symbol is at most about twice this
    // wide and high.
    int32_t half;

    // Multiplies before dividing to keep precision. Division truncates toward zero, so mirrored
    // points stay mirrored: with half 160, grid -62 and 62 land 99 sub-pixels either side of the
    // centre.
    SubPoint At(int32_t x, int32_t y) const { return {centre.x + x * half / 100, centre.y + y * half / 100}; }
    // For lengths such as radii and stroke widths, which scale with the symbol but must not be
    // moved by its centre.
    int32_t Size(int32_t units) const { return units * half / 100; }
    // The bounding box of the whole grid, in pixels, with a pixel to spare.
    int32_t Left() const { return (centre.x - half) / kSubPixels - 2; }
    int32_t Top() const { return (centre.y - half) / kSubPixels - 2; }
    // For positive coordinates the division rounds down, which moves the near edges outward but
    // the far ones inward; so the far edges add 3 where the near ones take off 2.
    int32_t Right() const { return (centre.x + half) / kSubPixels + 3; }
    int32_t Bottom() const { return (centre.y + half) / kSubPixels + 3; }
};

// Converts a list of grid corners in the order given, which is the order in which the polygon or
// polyline joins them.
std::vector<SubPoint> Points(const SymbolFrame& f, std::initializer_list<std::array<int32_t, 2>> grid)
{
    std::vector<SubPoint> points;
    for (const auto& [x, y] : grid)
        points.push_back(f.At(x, y));
    return points;
}

// Fills whatever the test accepts, for shapes with holes or cuts that a polygon cannot give. The
// test gets sub-pixel picture coordinates, so it has to compare with f.At and f.Size, and only the
// symbol's own box is sampled.
template <class Inside>
void FillInside(Picture& p, const SymbolFrame& f, Rgba color, const Inside& inside)
{
    FillSampled(p, f.Left(), f.Top(), f.Right(), f.Bottom(), inside, color);
}

void Person(Picture& p, const SymbolFrame& f, int32_t x, int32_t scale, Rgba color)
{
    // Scales a point about the figure's own origin, then shifts it sideways by x and down by 10.
    const auto at = [&](int32_t px, int32_t py) { return f.At(x + px * scale / 100, py * scale / 100 + 10); };
    FillDisc(p, at(0, -45), f.Size(24 * scale / 100), color);
    const SubPoint body = at(0, 62);
    const int32_t rx = f.Size(46 * scale / 100);
    const int32_t ry = f.Size(52 * scale / 100);
    // Keeps only the half of the ellipse above its centre, which gives round shoulders with a flat
    // base. At scale 100 the base is at y 72 and the shoulders rise to y 20, below the head, which
    // ends at y -11.
    FillInside(p, f, color, [&](int32_t sx, int32_t sy) { return sy < body.y && InsideEllipse(sx, sy, body, rx, ry); });
}

// The ten points of a five-pointed star, outer and inner by turns, from the top clockwise.
constexpr std::array<std::array<int32_t, 2>, 10> kStarDirections = {{{0, -100}, {59, -81}, {95, -31}, {95, 31},
                                                                     {59, 81}, {0, 100}, {-59, 81}, {-95, 31},
                                                                     {-95, -31}, {-59, -81}}};
// Eight directions round a circle.
constexpr std::array<std::array<int32_t, 2>, 8> kEightDirections = {
    {{100, 0}, {71, 71}, {0, 100}, {-71, 71}, {-100, 0}, {-71, -71}, {0, -100}, {71, -71}}};

// The direction must be a unit step along one axis, as a longer one would also enlarge the arrow.
// For up, (0, -1), the tip (82, 0) becomes (0, -82).
void DrawArrow(Picture& p, const SymbolFrame& f, Rgba color, int32_t dx, int32_t dy)
{
    // The right-pointing arrow, turned: (x, y) maps to (x dx - y dy, x dy + y dx).
    const std::array<std::array<int32_t, 2>, 7> kRight = {{{-70, -24}, {8, -24}, {8, -66}, {82, 0}, {8, 66}, {8, 24}, {-70, 24}}};
    std::vector<SubPoint> points;
    for (const auto& [x, y] : kRight)
        points.push_back(f.At(x * dx - y * dy, x * dy + y * dx));
    FillPolygon(p, points, color);
}

// Leaf has to stay the last symbol. One added after it makes this fail until the check and the
// count are brought up to date, and it also needs a case in DrawSymbol.
static_assert(static_cast<int32_t>(Symbol::Leaf) + 1 == kSymbolCount, "kSymbolCount counts every symbol");

}  // namespace

// Centre and half are in sub-pixels. The frame places every grid number below, so a symbol keeps
// its proportions at any size. Within a case the parts are painted back to front: the body in the
// given colour, then the details in the shade.
void DrawSymbol(Picture& p, Symbol symbol, SubPoint centre, int32_t half, Rgba color)
{
    const SymbolFrame f{centre, half};
    const Rgba shade = ShadeColor(color, 78);
    switch (symbol) {
    case Symbol::Menu:
        for (const int32_t y : {-52, 0, 52})
            StrokeSegment(p, f.At(-62, y), f.At(62, y), f.Size(15), color);
        break;
    case Symbol::Chat:
        FillEllipse(p, f.At(0, -12), f.Size(84), f.Size(62), color);
        // The tail's two upper corners lie inside the bubble, so the shapes join without a gap;
        // only the tip at (-66, 86) stands clear.
        FillPolygon(p, Points(f, {{-46, 22}, {-66, 86}, {4, 40}}), color);
        break;
    case Symbol::Friends:
        // The friend behind is smaller and painted first, so the front figure overlaps it. The two
        // mixed colours differ only in alpha, which fades the figure without changing its hue.
        Person(p, f, 34, 80, MixColors(color, {color.r, color.g, color.b, 0}, 90));
        Person(p, f, -22, 100, color);
        break;
    case Symbol::Trophy:
        FillPolygon(p, Points(f, {{-56, -74}, {56, -74}, {42, 6}, {14, 26}, {-14, 26}, {-42, 6}}), color);
        StrokePolyline(p, Points(f, {{-52, -56}, {-82, -48}, {-74, -12}, {-44, -2}}), f.Size(9), color);
        StrokePolyline(p, Points(f, {{52, -56}, {82, -48}, {74, -12}, {44, -2}}), f.Size(9), color);
        // The stem starts 2 units above the cup's lower edge and ends 2 units inside the foot, so
        // rounding at small sizes leaves no seam.
        FillPolygon(p, Points(f, {{-11, 24}, {11, 24}, {11, 58}, {-11, 58}}), color);
        FillPolygon(p, Points(f, {{-48, 56}, {48, 56}, {48, 80}, {-48, 80}}), color);
        break;
    case Symbol::Bag:
        FillPolygon(p, Points(f, {{-62, -24}, {62, -24}, {72, 82}, {-72, 82}}), color);
        StrokePolyline(p, Points(f, {{-32, -24}, {-28, -58}, {0, -76}, {28, -58}, {32, -24}}), f.Size(10), color);
        break;
    case Symbol::Gem:
        FillPolygon(p, Points(f, {{-72, -26}, {-42, -62}, {42, -62}, {72, -26}, {0, 78}}), color);
        StrokePolyline(p, Points(f, {{-72, -26}, {72, -26}}), f.Size(4), shade);
        // The facet lines run from the upper corners to the crossline at x -22 and 22 and meet at
        // the lower tip, each end lying on a corner or line of the outline.
        StrokePolyline(p, Points(f, {{-42, -62}, {-22, -26}, {0, 78}, {22, -26}, {42, -62}}), f.Size(4), shade);
        break;
    case Symbol::Coin:
        FillDisc(p, f.At(0, 0), f.Size(78), color);
        // The shaded disc, covered again by a smaller one, leaves a ring 8 units wide between
        // radii 54 and 62.
        FillDisc(p, f.At(0, 0), f.Size(62), shade);
        FillDisc(p, f.At(0, 0), f.Size(54), color);
        StrokeSegment(p, f.At(0, -30), f.At(0, 30), f.Size(12), shade);
        break;
    case Symbol::Ticket:
        // A rectangle with a round notch of radius 20 cut from the middle of each short side. The
        // notches are really left out, so the background shows through them.
        FillInside(p, f, color, [&](int32_t sx, int32_t sy) {
            const SubPoint a = f.At(-84, -48);
            const SubPoint b = f.At(84, 48);
            return sx >= a.x && sx <= b.x && sy >= a.y && sy <= b.y &&
                   !InsideEllipse(sx, sy, f.At(-84, 0), f.Size(20), f.Size(20)) &&
                   !InsideEllipse(sx, sy, f.At(84, 0), f.Size(20), f.Size(20));
        });
        // A dashed tear line: four strokes 8 units long, starting every 20 units from y -30.
        for (const int32_t y : {-30, -10, 10, 30})
            StrokeSegment(p, f.At(40, y), f.At(40, y + 8), f.Size(5), shade);
        break;
    case Symbol::ArrowLeft: DrawArrow(p, f, color, -1, 0); break;
    case Symbol::ArrowRight: DrawArrow(p, f, color, 1, 0); break;
    case Symbol::ArrowUp: DrawArrow(p, f, color, 0, -1); break;
    case Symbol::ArrowDown: DrawArrow(p, f, color, 0, 1); break;
    case Symbol::Fist:
        // Four overlapping knuckles. The hand's upper edge runs through their centres at y -38, so
        // only their upper halves stand out, up to y -58.
        for (const int32_t x : {-34, -11, 12, 35})
            FillDisc(p, f.At(x, -38), f.Size(20), color);
        FillPolygon(p, Points(f, {{-54, -38}, {56, -38}, {56, 40}, {30, 62}, {-40, 62}, {-54, 40}}), color);
        StrokeSegment(p, f.At(-48, 12), f.At(22, 12), f.Size(14), shade);
        break;
    case Symbol::Sword: {
        // Drawn upright, then turned a quarter toward the right.
        const auto turned = [&f](int32_t x, int32_t y) { return f.At((x - y) * 181 / 256, (x + y) * 181 / 256); };
        // The factor 181 / 256 is about 0.707, the sine and cosine of 45 degrees, so the blade's
        // tip (0, -100) lands at (70, -70), in the upper right. The points are written for an
        // upright sword and all pass through the same turn.
        FillPolygon(p, std::vector<SubPoint>{turned(0, -100), turned(11, -80), turned(11, 30), turned(-11, 30), turned(-11, -80)},
                    color);
        StrokeSegment(p, turned(-42, 36), turned(42, 36), f.Size(11), color);
        StrokeSegment(p, turned(0, 42), turned(0, 76), f.Size(9), shade);
        FillDisc(p, turned(0, 86), f.Size(13), color);
        break;
    }
    case Symbol::Gear:
        // The order of the tests matters: the hole is refused first, so nothing later can fill it,
        // then the body is accepted, and only the points left are tried against the teeth.
        FillInside(p, f, color, [&](int32_t sx, int32_t sy) {
            if (InsideEllipse(sx, sy, f.At(0, 0), f.Size(24), f.Size(24)))
                return false;
            if (InsideEllipse(sx, sy, f.At(0, 0), f.Size(58), f.Size(58)))
                return true;
            for (const auto& [dx, dy] : kEightDirections) {
                // Each tooth is a capsule that starts inside the body at 40 units and ends at 76;
                // with its radius of 15 it reaches 91, well past the body's 58.
                if (InsideCapsule(sx, sy, f.At(dx * 40 / 100, dy * 40 / 100), f.At(dx * 76 / 100, dy * 76 / 100), f.Size(15)))
                    return true;
            }
            return false;
        });
        break;
    case Symbol::Magnifier:
        FillInside(p, f, color, [&](int32_t sx, int32_t sy) {
            return InsideEllipse(sx, sy, f.At(-16, -16), f.Size(58), f.Size(58)) &&
                   !InsideEllipse(sx, sy, f.At(-16, -16), f.Size(38), f.Size(38));
        });
        // The handle starts about 59 units from the lens's centre, right at the rim of 58, so the
        // stroke's thickness joins the two.
        StrokeSegment(p, f.At(26, 26), f.At(70, 70), f.Size(15), color);
        break;
    case Symbol::Plus:
        StrokeSegment(p, f.At(0, -62), f.At(0, 62), f.Size(17), color);
        // Plus draws its upright and takes the level bar from Minus, so the Minus case has to stay
        // directly below.
        [[fallthrough]];
    case Symbol::Minus: StrokeSegment(p, f.At(-62, 0), f.At(62, 0), f.Size(17), color); break;
    case Symbol::Star: {
        std::vector<SubPoint> points;
        for (size_t i = 0; i < kStarDirections.size(); ++i) {
            // Even entries are the tips and odd ones the notches between them. The 6 added below
            // moves the star down, because the top tip reaches further than the lower ones: it
            // then spans y -84 to 78 instead of -90 to 72.
            const int32_t reach = i % 2 == 0 ? 90 : 40;
            points.push_back(f.At(kStarDirections[i][0] * reach / 100, kStarDirections[i][1] * reach / 100 + 6));
        }
        FillPolygon(p, points, color);
        break;
    }
    case Symbol::Heart:
        FillDisc(p, f.At(-36, -26), f.Size(40), color);
        FillDisc(p, f.At(36, -26), f.Size(40), color);
        // At y -12 the two discs are about 74 units wide to either side, the same as this
        // triangle's top edge, so the outline runs on without a step.
        FillPolygon(p, Points(f, {{-74, -12}, {74, -12}, {0, 78}}), color);
        break;
    case Symbol::Diamond: FillPolygon(p, Points(f, {{0, -86}, {66, 0}, {0, 86}, {-66, 0}}), color); break;
    case Symbol::Shield: FillPolygon(p, Points(f, {{-66, -72}, {0, -84}, {66, -72}, {62, 10}, {0, 86}, {-62, 10}}), color); break;
    case Symbol::Globe:
        FillDisc(p, f.At(0, 0), f.Size(80), color);
        // The meridian is the band between two nested ellipses. The equator is a level strip that
        // is also tested against the globe's disc, since the sampled box is wider than the disc.
        FillInside(p, f, shade, [&](int32_t sx, int32_t sy) {
            const bool meridian = InsideEllipse(sx, sy, f.At(0, 0), f.Size(36), f.Size(80)) &&
                                  !InsideEllipse(sx, sy, f.At(0, 0), f.Size(26), f.Size(72));
            const bool equator = std::abs(sy - f.centre.y) < f.Size(5) && InsideEllipse(sx, sy, f.At(0, 0), f.Size(80), f.Size(80));
            return meridian || equator;
        });
        break;
    case Symbol::Cross:
        StrokeSegment(p, f.At(-56, -56), f.At(56, 56), f.Size(19), color);
        StrokeSegment(p, f.At(56, -56), f.At(-56, 56), f.Size(19), color);
        break;
    case Symbol::Grid:
        // Squares of 64 units starting at -72 and 8 leave a gap of 16 between them and keep the
        // grid centred.
        for (const int32_t y : {-72, 8}) {
            for (const int32_t x : {-72, 8})
                FillPolygon(p, Points(f, {{x, y}, {x + 64, y}, {x + 64, y + 64}, {x, y + 64}}), color);
        }
        break;
    case Symbol::Block:
        // Three faces in three tones: top in the full colour, side in the deepest shade, front
        // between them. They share their corner points, so a corner moved in one must be moved in
        // the others.
        FillPolygon(p, Points(f, {{-62, -42}, {-40, -70}, {66, -70}, {44, -42}}), color);
        FillPolygon(p, Points(f, {{44, -42}, {66, -70}, {66, 38}, {44, 66}}), ShadeColor(color, 66));
        FillPolygon(p, Points(f, {{-62, -42}, {44, -42}, {44, 66}, {-62, 66}}), shade);
        break;
    case Symbol::Seed:
        FillEllipse(p, f.At(0, 16), f.Size(46), f.Size(62), color);
        StrokeSegment(p, f.At(0, -44), f.At(0, -76), f.Size(7), color);
        FillEllipse(p, f.At(20, -76), f.Size(22), f.Size(11), color);
        break;
    case Symbol::Shirt:
        // The right and left halves mirror each other, so a corner changed on one side needs its
        // partner changed too.
        FillPolygon(p, Points(f, {{-34, -72}, {-14, -60}, {14, -60}, {34, -72}, {86, -36}, {62, 2}, {46, -14}, {46, 78},
                                  {-46, 78}, {-46, -14}, {-62, 2}, {-86, -36}}),
                    color);
        break;
    case Symbol::Clock:
        // A rim 16 units thick with an open face, so the background shows behind the two hands.
        FillInside(p, f, color, [&](int32_t sx, int32_t sy) {
            return InsideEllipse(sx, sy, f.At(0, 0), f.Size(82), f.Size(82)) &&
                   !InsideEllipse(sx, sy, f.At(0, 0), f.Size(66), f.Size(66));
        });
        StrokeSegment(p, f.At(0, 0), f.At(0, -50), f.Size(9), color);
        StrokeSegment(p, f.At(0, 0), f.At(36, 14), f.Size(9), color);
        break;
    case Symbol::Dots:
        for (const int32_t x : {-56, 0, 56})
            FillDisc(p, f.At(x, 0), f.Size(19), color);
        break;
    case Symbol::Check: StrokePolyline(p, Points(f, {{-62, 0}, {-20, 46}, {66, -52}}), f.Size(18), color); break;
    case Symbol::Ring:
        // The hole is left unpainted, not covered with a colour, so the ring can lie over
        // anything.
        FillInside(p, f, color, [&](int32_t sx, int32_t sy) {
            return InsideEllipse(sx, sy, f.At(0, 0), f.Size(82), f.Size(82)) &&
                   !InsideEllipse(sx, sy, f.At(0, 0), f.Size(60), f.Size(60));
        });
        break;
    case Symbol::Crown:
        FillPolygon(p, Points(f, {{-76, 52}, {-76, -36}, {-40, 4}, {0, -62}, {40, 4}, {76, -36}, {76, 52}}), color);
        // The first entry names its type so that the plain pairs after it can convert to it. The
        // balls sit 8 units above the three points of the crown.
        for (const auto& [x, y] : {std::array<int32_t, 2>{-76, -44}, {0, -70}, {76, -44}})
            FillDisc(p, f.At(x, y), f.Size(12), color);
        break;
    case Symbol::Bolt:
        FillPolygon(p, Points(f, {{22, -92}, {-48, 12}, {-6, 12}, {-26, 92}, {52, -20}, {8, -20}, {36, -92}}), color);
        break;
    case Symbol::Leaf:
        FillPolygon(p, Points(f, {{0, -86}, {46, -42}, {52, 18}, {0, 82}, {-52, 18}, {-46, -42}}), color);
        // The vein stops short of both tips, at -60 and 70 against -86 and 82, so it stays inside
        // the leaf.
        StrokeSegment(p, f.At(0, -60), f.At(0, 70), f.Size(5), shade);
        break;
    }
}

void DrawSymbolWithShadow(Picture& picture, Symbol symbol, SubPoint centre, int32_t half, Rgba color, Rgba shadow)
{
    // The offset grows with the symbol, a fourteenth of its half-size, but has a lower bound, as
    // half / 14 would shrink to nothing and hide the shadow of a tiny symbol.
    const int32_t offset = std::max(Sub(1), half / 14);
    // The shadow is the whole symbol in the shadow colour and has to come first. Its inner details
    // take a shade of that colour, too, and it reaches past the symbol's own box by the offset.
    DrawSymbol(picture, symbol, {centre.x + offset, centre.y + offset}, half, shadow);
    DrawSymbol(picture, symbol, centre, half, color);
}
