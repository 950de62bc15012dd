// Anti-aliased shapes; see SampledShapes.h. Products are taken in 64 bits: a picture is at most a
// few thousand pixels wide, so no square of a distance in sixteenths overflows.
#include "tools/gamedata/SampledShapes.h"

namespace {

// The pixel box around sixteenths from `low` to `high`.
int32_t FloorPixel(int32_t sub) { return sub >= 0 ? sub / kSubPixels : -((-sub + kSubPixels - 1) / kSubPixels); }
// Adds fifteen sixteenths before flooring, which rounds up for negatives too: 17 becomes 32 and
// gives pixel 2, -17 becomes -2 and gives -1.
int32_t CeilPixel(int32_t sub) { return FloorPixel(sub + kSubPixels - 1); }

}  // namespace

bool InsideEllipse(int32_t sx, int32_t sy, SubPoint centre, int32_t radiusX, int32_t radiusY)
{
    // Without this test a zero radiusX would accept the points where dx is 0, because both sides
    // of the comparison below would be 0.
    if (radiusX <= 0 || radiusY <= 0)
        return false;
    const int64_t dx = sx - centre.x;
    const int64_t dy = sy - centre.y;
    const int64_t rx = radiusX;
    const int64_t ry = radiusY;
    // The ellipse equation multiplied through by both squared radii, so nothing is divided or
    // rounded. A point exactly on the edge counts as inside.
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

bool InsideCapsule(int32_t sx, int32_t sy, SubPoint a, SubPoint b, int32_t radius)
{
    const int64_t abx = b.x - a.x;
    const int64_t aby = b.y - a.y;
    const int64_t apx = sx - a.x;
    const int64_t apy = sy - a.y;
    const int64_t r2 = static_cast<int64_t>(radius) * radius;
    const int64_t length2 = abx * abx + aby * aby;
    // The point's projection on the segment, scaled by the segment's squared length. At 0 or less
    // the nearest point is a, at length2 or more it is b, and in between the distance to the line
    // decides.
    const int64_t along = apx * abx + apy * aby;
    if (length2 == 0 || along <= 0)
        return apx * apx + apy * apy <= r2;
    if (along >= length2) {
        const int64_t bpx = sx - b.x;
        const int64_t bpy = sy - b.y;
        return bpx * bpx + bpy * bpy <= r2;
    }
    // Distance to the line squared, times the segment's length squared.
    const int64_t cross = apx * aby - apy * abx;
    // With a at (0, 0), b at (160, 0) and radius 16, the point (80, 10) has a cross of -1600. Its
    // square, 2560000, is below 256 * 25600 = 6553600, so the point is inside.
    return cross * cross <= r2 * length2;
}

bool InsidePolygon(int32_t sx, int32_t sy, std::span<const SubPoint> points)
{
    bool inside = false;
    const size_t count = points.size();
    // j trails i and starts at the last point, so the edge from last to first closes the outline.
    // With no points the loop does not run and the answer is false.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const SubPoint p = points[i];
        const SubPoint q = points[j];
        // An end level with the sample falls on one fixed side, so a corner shared by two edges is
        // not counted twice. Horizontal edges drop out here, which also keeps q.y - p.y from being
        // zero below.
        if ((p.y > sy) == (q.y > sy))
            continue;
        // The crossing's x, compared without division: the sign of the edge's direction decides.
        const int64_t lhs = static_cast<int64_t>(sx - p.x) * (q.y - p.y);
        const int64_t rhs = static_cast<int64_t>(q.x - p.x) * (sy - p.y);
        if ((q.y > p.y) ? lhs < rhs : lhs > rhs)
            inside = !inside;
    }
    return inside;
}

void FillEllipse(Picture& picture, SubPoint centre, int32_t radiusX, int32_t radiusY, Rgba color)
{
    // The box is rounded outward so the soft edge is not cut off. It may reach past the picture,
    // since PaintSampled clips it.
    FillSampled(
        picture, FloorPixel(centre.x - radiusX), FloorPixel(centre.y - radiusY), CeilPixel(centre.x + radiusX) + 1,
        CeilPixel(centre.y + radiusY) + 1,
        [&](int32_t sx, int32_t sy) { return InsideEllipse(sx, sy, centre, radiusX, radiusY); }, color);
}

void FillDisc(Picture& picture, SubPoint centre, int32_t radius, Rgba color)
{
    FillEllipse(picture, centre, radius, radius, color);
}

void FillPolygon(Picture& picture, std::span<const SubPoint> points, Rgba color)
{
    // Fewer than three points enclose no area, and the test also keeps points[0] valid for an
    // empty span.
    if (points.size() < 3)
        return;
    int32_t left = points[0].x;
    int32_t right = points[0].x;
    int32_t top = points[0].y;
    int32_t bottom = points[0].y;
    for (const SubPoint p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    FillSampled(
        picture, FloorPixel(left), FloorPixel(top), CeilPixel(right) + 1, CeilPixel(bottom) + 1,
        [&](int32_t sx, int32_t sy) { return InsidePolygon(sx, sy, points); }, color);
}

void StrokeSegment(Picture& picture, SubPoint a, SubPoint b, int32_t radius, Rgba color)
{
    FillSampled(
        picture, FloorPixel(std::min(a.x, b.x) - radius), FloorPixel(std::min(a.y, b.y) - radius),
        CeilPixel(std::max(a.x, b.x) + radius) + 1, CeilPixel(std::max(a.y, b.y) + radius) + 1,
        [&](int32_t sx, int32_t sy) { return InsideCapsule(sx, sy, a, b, radius); }, color);
}

void StrokePolyline(Picture& picture, std::span<const SubPoint> points, int32_t radius, Rgba color)
{
    if (points.size() < 2)
        return;
    int32_t left = points[0].x;
    int32_t right = points[0].x;
    int32_t top = points[0].y;
    int32_t bottom = points[0].y;
    for (const SubPoint p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // One pass over the union, so joints are not blended twice.
    FillSampled(
        picture, FloorPixel(left - radius), FloorPixel(top - radius), CeilPixel(right + radius) + 1,
        CeilPixel(bottom + radius) + 1,
        [&](int32_t sx, int32_t sy) {
            // Tests consecutive pairs, so the line stays open: the last point is not joined to the
            // first.
            for (size_t i = 1; i < points.size(); ++i) {
                if (InsideCapsule(sx, sy, points[i - 1], points[i], radius))
                    return true;
            }
            return false;
        },
        color);
}
