// Anti-aliased shapes for the generated pictures. Shapes are placed in sixteenths of a pixel, and a
// pixel's coverage is the share of sixteen sample points inside the shape, so edges are smooth and
// the result is the same bytes everywhere (whole numbers only).
#pragma once

#include "tools/gamedata/Picture.h"

#include <algorithm>
#include <cstdint>
#include <span>

// A point in sixteenths of a pixel.
struct SubPoint {
    int32_t x;
    int32_t y;
};

inline constexpr int32_t kSubPixels = 16;
constexpr int32_t Sub(int32_t pixels) { return pixels * kSubPixels; }
constexpr SubPoint SubAt(int32_t x, int32_t y) { return {Sub(x), Sub(y)}; }

// How many of the pixel's sixteen sample points (in sixteenths) `inside` accepts, scaled to 0..255.
template <class Inside>
int32_t SampledCoverage(int32_t x, int32_t y, const Inside& inside)
{
    int32_t count = 0;
    for (int32_t sy = 0; sy < 4; ++sy) {
        for (int32_t sx = 0; sx < 4; ++sx) {
            if (inside(Sub(x) + 2 + 4 * sx, Sub(y) + 2 + 4 * sy))
                ++count;
        }
    }
    return count * 255 / 16;
}

// Blends `shade(x, y)` over every pixel of the box (pixels, right and bottom excluded) by how much of
// it the shape covers.
template <class Inside, class Shade>
void PaintSampled(Picture& picture, int32_t left, int32_t top, int32_t right, int32_t bottom, const Inside& inside,
                  const Shade& shade)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, picture.Width());
    bottom = std::min(bottom, picture.Height());
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const int32_t coverage = SampledCoverage(x, y, inside);
            if (coverage > 0)
                picture.Blend(x, y, shade(x, y), coverage);
        }
    }
}

template <class Inside>
void FillSampled(Picture& picture, int32_t left, int32_t top, int32_t right, int32_t bottom, const Inside& inside,
                 Rgba color)
{
    PaintSampled(picture, left, top, right, bottom, inside, [color](int32_t, int32_t) { return color; });
}

// The tests of the shapes below, for shapes that shade their own pixels.
bool InsideEllipse(int32_t sx, int32_t sy, SubPoint centre, int32_t radiusX, int32_t radiusY);
// Within `radius` of the segment from a to b.
bool InsideCapsule(int32_t sx, int32_t sy, SubPoint a, SubPoint b, int32_t radius);
// Inside the polygon by the even-odd rule.
bool InsidePolygon(int32_t sx, int32_t sy, std::span<const SubPoint> points);

void FillEllipse(Picture& picture, SubPoint centre, int32_t radiusX, int32_t radiusY, Rgba color);
void FillDisc(Picture& picture, SubPoint centre, int32_t radius, Rgba color);
void FillPolygon(Picture& picture, std::span<const SubPoint> points, Rgba color);
// A line of rounded ends, `radius` sixteenths either side of it.
void StrokeSegment(Picture& picture, SubPoint a, SubPoint b, int32_t radius, Rgba color);
void StrokePolyline(Picture& picture, std::span<const SubPoint> points, int32_t radius, Rgba color);
