// Which pixels a draw covers: filled rectangles, shared edges, rotation, lines and clipping.
#include "KitTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace kittest {
namespace {

using namespace platform::render;

constexpr Pixel kCoverageRed{255, 0, 0, 255};

class Coverage : public KitTest {};

TEST_P(Coverage, FilledRectangleCoversExactlyThePixelsWhoseCentresItHolds)
{
    struct Case {
        float x, y, w, h;
        PixelRect covered;
    };
    const Case cases[] = {
        {2, 3, 4, 5, {2, 3, 6, 8}},
        {0, 0, 1, 1, {0, 0, 1, 1}},
        // Centres on the left and top edges belong to the rectangle, those on the right and
        // bottom edges do not.
        {1.5f, 1.5f, 2, 2, {1, 1, 3, 3}},
        {2.25f, 2.75f, 0.5f, 1.0f, {2, 3, 3, 4}},
        // Too thin to hold a pixel centre.
        {4.6f, 4, 0.3f, 5, {0, 0, 0, 0}},
        // Partly off the picture on every side.
        {-5, -5, 100, 100, {0, 0, 32, 32}},
        {30, 30, 10, 10, {30, 30, 32, 32}},
        // Drawn "backwards": negative sizes cover the same pixels.
        {6, 8, -4, -5, {2, 3, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << " x " << c.h);
        FillRect(c.x, c.y, c.w, c.h, kCoverageRed);
        ExpectRegion(c.covered, kCoverageRed);
        kit.Frame();
    }
}

TEST_P(Coverage, QuadsSharingEdgesNeitherOverlapNorLeaveGaps)
{
    // Half-transparent quads: a pixel drawn twice would come out darker, a missed one stays
    // background. Four quads meet at (10.5, 12.25), edges off the pixel grid included.
    const Pixel half{255, 255, 255, 128};
    const float xs[] = {4, 10.5f, 20};
    const float ys[] = {6, 12.25f, 24};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            FillRect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], half);
    // 128/255 of white over the background (10, 20, 30), alpha blended likewise.
    const Pixel once{133, 138, 143, 191};
    ExpectRegion({4, 6, 20, 24}, once);
}

TEST_P(Coverage, ListAndStripOfTheSameQuadCoverTheSamePixels)
{
    // The batcher's six-vertex list (v0, v1, v2, v0, v2, v5) against the four-vertex strip.
    const Pixel half{0, 255, 0, 128};
    SetColor(half);
    TransientVertexBuffer buffer;
    ASSERT_TRUE(kit.AllocTransientVertexBuffer(buffer, 6, m_position));
    const float l = 3.5f, t = 2, r = 17, b = 9.5f;
    const float corners[6][3] = {{l, t, 0}, {r, t, 0}, {r, b, 0}, {l, t, 0}, {r, b, 0}, {l, b, 0}};
    std::memcpy(buffer.data, corners, sizeof corners);
    kit.SetState(kFilledRectState & ~kStatePrimitiveMask);
    kit.SetVertexBuffer(buffer, 0, 6);
    kit.Submit(Program(BuiltinProgram::ColorFill));
    const Pixel listed = At(10, 5);
    ExpectRegion({3, 2, 17, 9}, listed);

    kit.Frame();
    FillRect(l, t, r - l, b - t, half);
    ExpectRegion({3, 2, 17, 9}, listed);
}

TEST_P(Coverage, PositiveRotationTurnsClockwiseOnScreen)
{
    // translate(+pivot) · rotate(90 degrees about z) · translate(-pivot), column-major: the
    // rectangle (10, 10)-(20, 12) turned about (10, 10) reaches down from the pivot.
    const float angle = 90.0f * 3.14159265358979f / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float px = 10, py = 10;
    const float transform[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, px - c * px + s * py, py - s * px - c * py, 0, 1};
    kit.SetTransform(transform);
    FillRect(10, 10, 10, 2, kCoverageRed);
    ExpectRegion({8, 10, 10, 20}, kCoverageRed);
}

TEST_P(Coverage, ModelTransformAppliesToOneDrawOnly)
{
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 7, 0, 1};
    kit.SetTransform(shift);
    FillRect(0, 0, 2, 2, kCoverageRed);
    FillRect(0, 0, 2, 2, kCoverageRed);
    EXPECT_EQ(At(5, 7), kCoverageRed);
    EXPECT_EQ(At(0, 0), kCoverageRed);
    EXPECT_EQ(At(3, 3), kBackground);
}

TEST_P(Coverage, ViewMatrixAppliesAfterTheModelTransform)
{
    // A point p lands at projection · view · model · p: shifted by 3 first, then doubled.
    const float doubled[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1};
    float projection[16];
    OrthoProjection(kWidth, kHeight, projection);
    kit.SetViewTransform(doubled, projection);
    kit.SetTransform(shift);
    FillRect(0, 0, 1, 1, kCoverageRed);
    ExpectRegion({6, 0, 8, 2}, kCoverageRed);
}

TEST_P(Coverage, LinesCoverOnePixelPerStepAndLeaveTheirEndOpen)
{
    struct Case {
        float x0, y0, x1, y1;
        std::vector<std::pair<int, int>> pixels;
    };
    const Case cases[] = {
        {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {6, 5, 2, 5, {{5, 5}, {4, 5}, {3, 5}, {2, 5}}},
        {3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
        {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {1, 1, 7, 4, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},
        // Clipped at the picture's edge.
        {-3, 2, 2, 2, {{0, 2}, {1, 2}}},
        // No length, nothing drawn.
        {4, 4, 4, 4, {}},
    };
    SetColor(kCoverageRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x0 << ", " << c.y0 << ") to (" << c.x1 << ", " << c.y1 << ")");
        TransientVertexBuffer buffer;
        ASSERT_TRUE(kit.AllocTransientVertexBuffer(buffer, 2, m_position));
        const float ends[2][3] = {{c.x0, c.y0, 0}, {c.x1, c.y1, 0}};
        std::memcpy(buffer.data, ends, sizeof ends);
        kit.SetState(kLineState);
        kit.SetVertexBuffer(buffer, 0, 2);
        kit.Submit(Program(BuiltinProgram::ColorFill));
        int drawn = 0;
        for (int y = 0; y < int(kHeight); ++y)
            for (int x = 0; x < int(kWidth); ++x)
                drawn += At(x, y) == kCoverageRed;
        EXPECT_EQ(drawn, int(c.pixels.size()));
        for (const auto& [x, y] : c.pixels)
            EXPECT_EQ(At(x, y), kCoverageRed) << "pixel " << x << ", " << y;
        kit.Frame();
    }
}

TEST_P(Coverage, ScissorAndViewClipEachDraw)
{
    kit.SetScissor(2, 3, 4, 5);
    FillRect(0, 0, 32, 32, kCoverageRed);
    ExpectRegion({2, 3, 6, 8}, kCoverageRed);

    // The scissor was for that draw only.
    const Pixel green{0, 255, 0, 255};
    FillRect(20, 20, 4, 4, green);
    EXPECT_EQ(At(21, 21), green);
    kit.Frame();

    // A scissor partly outside the picture clips to the picture.
    kit.SetScissor(28, 28, 100, 100);
    FillRect(0, 0, 32, 32, kCoverageRed);
    ExpectRegion({28, 28, 32, 32}, kCoverageRed);
    kit.Frame();

    // The view maps the projection into its rectangle and clips to it.
    ASSERT_TRUE(kit.Reset(kWidth, kHeight));
    kit.SetViewRect(8, 8, 16, 16);
    FillRect(0, 0, 64, 64, kCoverageRed);
    ExpectRegion({8, 8, 24, 24}, kCoverageRed, Pixel{});
}

TEST_P(Coverage, UndrawablePositionsAreSkippedWithoutHarm)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y, w, h;
    };
    const Case cases[] = {
        {nan, 0, 4, 4}, {0, 0, inf, 4}, {-inf, 0, inf, 4}, {0, 0, 4e9f, 4e9f}, {3, 3, 0, 10}, {3, 3, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << " x " << c.h);
        FillRect(c.x, c.y, c.w, c.h, kCoverageRed);
        ExpectRegion({}, kCoverageRed);
        kit.Frame();
    }
    // Large but within reach: the visible part is drawn.
    FillRect(-500000, -500000, 1000000, 1000000, kCoverageRed);
    ExpectRegion({0, 0, 32, 32}, kCoverageRed);
}

INSTANTIATE_TEST_SUITE_P(Backends, Coverage, kBackends, BackendName);

}  // namespace
}  // namespace kittest
