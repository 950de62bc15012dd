// Which two triangles of a list the software rasteriser draws as one rectangle, and the box it
// files a shape under: a pair taken wrongly would paint the rectangle where the triangles do not
// reach, a box too small would leave bands of the picture out.
#include "platform/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using namespace platform::render;

// The corners of the rectangle (2, 3) .. (34, 35).
enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// A corner of the rectangle with texture coordinates on one plane across it and a white colour.
ScreenVertex At(Corner corner)
{
    ScreenVertex v;
    v.x = corner == TopRight || corner == BottomRight ? 34.0f : 2.0f;
    v.y = corner == BottomLeft || corner == BottomRight ? 35.0f : 3.0f;
    v.varyings.texture = Vec4f{(v.x - 2.0f) / 32.0f, (v.y - 3.0f) / 32.0f, 0.0f, 0.0f};
    v.varyings.color = Vec4f{1.0f, 1.0f, 1.0f, 1.0f};
    return v;
}

constexpr int kEvery = 100;

struct Case {
    const char* what;
    std::vector<Corner> corners;
    // Changes the list's vertex `changed` (none when negative, every one at kEvery).
    int changed;
    void (*change)(ScreenVertex&);
    uint32_t triangles;
};

TEST(ShapePairing, TakesTwoTrianglesAsOneOnlyWhenTheySplitOneRectangleWithOnePlaneOfValues)
{
    const Case cases[] = {
        {"a quad as the batcher sends it", {TopLeft, TopRight, BottomRight, BottomRight, BottomLeft, TopLeft}, -1,
         nullptr, 2},
        {"split along the other diagonal", {TopLeft, TopRight, BottomLeft, TopRight, BottomRight, BottomLeft}, -1,
         nullptr, 2},
        {"values a rounding apart", {TopLeft, TopRight, BottomRight, BottomRight, BottomLeft, TopLeft}, 4,
         [](ScreenVertex& v) { v.varyings.texture[1] += 1e-7f; }, 2},
        {"the two lack neighbouring corners", {TopLeft, TopRight, BottomRight, TopLeft, TopRight, BottomLeft}, -1,
         nullptr, 1},
        {"the same triangle twice", {TopLeft, TopRight, BottomRight, TopLeft, TopRight, BottomRight}, -1, nullptr,
         1},
        {"a triangle with a corner twice", {TopLeft, TopRight, TopRight, BottomRight, BottomLeft, TopLeft}, -1,
         nullptr, 1},
        {"a corner off the rectangle (a turned quad)",
         {TopLeft, TopRight, BottomRight, BottomRight, BottomLeft, TopLeft}, 4, [](ScreenVertex& v) { v.x = 2.5f; },
         1},
        {"texture coordinates off the plane", {TopLeft, TopRight, BottomRight, BottomRight, BottomLeft, TopLeft}, 4,
         [](ScreenVertex& v) { v.varyings.texture[0] += 0.01f; }, 1},
        {"a colour off the plane", {TopLeft, TopRight, BottomRight, BottomRight, BottomLeft, TopLeft}, 4,
         [](ScreenVertex& v) { v.varyings.color[3] = 0.5f; }, 1},
        {"the normal's depth off the plane", {TopLeft, TopRight, BottomRight, BottomRight, BottomLeft, TopLeft}, 4,
         [](ScreenVertex& v) { v.varyings.texture[2] = 1.0f; }, 1},
        {"a value that is not a number", {TopLeft, TopRight, BottomRight, BottomRight, BottomLeft, TopLeft}, 4,
         [](ScreenVertex& v) { v.varyings.color[0] = std::numeric_limits<float>::quiet_NaN(); }, 1},
        {"a rectangle of no height", {TopLeft, TopRight, BottomRight, BottomRight, BottomLeft, TopLeft}, kEvery,
         [](ScreenVertex& v) { v.y = 3.0f; }, 1},
        {"a last triangle with none after it", {TopLeft, TopRight, BottomRight}, -1, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScreenVertex> vertices;
        for (Corner corner : c.corners)
            vertices.push_back(At(corner));
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (c.changed == kEvery || c.changed == int(i))
                c.change(vertices[i]);
        }
        std::vector<uint32_t> indices;
        for (uint32_t i = 0; i < vertices.size(); ++i)
            indices.push_back(i);
        AssembledDraw draw;
        draw.vertices = vertices.data();
        draw.vertexCount = static_cast<uint32_t>(vertices.size());
        draw.indices = indices.data();
        draw.indexCount = static_cast<uint32_t>(indices.size());

        const Rasterizer::Shape shape = Rasterizer::ShapeAt(draw, 0);
        EXPECT_EQ(shape.triangles, c.triangles);
        EXPECT_EQ(Rasterizer::TrianglesInShape(draw, 0), c.triangles);
        // The box of the corners the shape draws.
        float left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
        for (uint32_t i = 1; i < 3 * c.triangles; ++i) {
            left = std::min(left, vertices[i].x);
            right = std::max(right, vertices[i].x);
            top = std::min(top, vertices[i].y);
            bottom = std::max(bottom, vertices[i].y);
        }
        EXPECT_EQ(shape.left, left);
        EXPECT_EQ(shape.top, top);
        EXPECT_EQ(shape.right, right);
        EXPECT_EQ(shape.bottom, bottom);
    }
}

}  // namespace
