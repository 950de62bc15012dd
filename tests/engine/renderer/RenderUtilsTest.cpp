// The untextured primitives, checked by the pixels they cover and the draws they submit.
#include "engine/renderer/RenderUtils.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/SurfaceAnim.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/TextureFileImage.h"

#include <gtest/gtest.h>

namespace {

using platform::render::Pixel;

// Draws rectangles, outlines, lines and framed boxes and checks them in two ways: by the pixels
// they leave, read with At, and by the program, state and vertices in the records from Draws.
// Pixel counts over the whole picture show that nothing is covered beyond the expected area, while
// vertices show the exact coordinates before rasterizing. FramedRectTest adds a sheet whose cells
// differ in red, so one pixel tells which cell it was taken from.
constexpr uint32_t kGreen = MakeColor(0, 255, 0, 255);
constexpr Pixel kGreenPixel{0, 255, 0, 255};

class RenderUtilsTest : public testsupport::RenderTest {
protected:
    // Large enough for the 100 x 50 outline and the probe just right of it at x = 100.
    RenderUtilsTest() : RenderTest(128, 64) {}

    // The pixels of the picture that are not transparent black.
    int CountCovered() const
    {
        // Counts everything drawn so far in the test, so it fits tests whose draws all belong to
        // the shape being checked.
        int covered = 0;
        for (uint32_t y = 0; y < m_height; ++y) {
            for (uint32_t x = 0; x < m_width; ++x)
                covered += At(int32_t(x), int32_t(y)) == kNothing ? 0 : 1;
        }
        return covered;
    }
};

TEST_F(RenderUtilsTest, FilledRectangleCoversExactlyItsPixelsInItsColor)
{
    DrawFilledRect(kGreen, 10, 5, 7, 3);
    // 7 x 3 pixels: columns 10 to 16 and rows 5 to 7. The right and bottom edges, 17 and 8, are
    // exclusive.
    EXPECT_EQ(CountCovered(), 21);
    EXPECT_EQ(At(10, 5), kGreenPixel);
    EXPECT_EQ(At(16, 7), kGreenPixel);
    EXPECT_EQ(At(17, 7), kNothing);
    EXPECT_EQ(At(16, 8), kNothing);

    const platform::render::DrawRecord& draw = Draws().back();
    EXPECT_EQ(draw.program, "ColorFill");
    EXPECT_EQ(draw.state, kStateFilledRect);
    ASSERT_EQ(draw.vertices.size(), 4u);
}

TEST_F(RenderUtilsTest, RectangleFormsForwardTheSameRectangle)
{
    struct Case {
        const char* name;
        void (*draw)();
    };
    // The two rect forms take edges instead of a size: 10 + 7 = 17 and 5 + 3 = 8. Lambdas without
    // captures convert to the plain function pointer in Case.
    const Case cases[] = {
        {"XYWH", [] { DrawFilledRectXYWH(10, 5, 7, 3, kGreen); }},
        {"float rect", [] { DrawFilledRectFromRect({10, 5, 17, 8}, kGreen); }},
        {"int rect", [] { DrawFilledRectFromIntRect({10, 5, 17, 8}, kGreen); }},
        {"pos size", [] { DrawFilledRectPosSize({10, 5}, {7, 3}, kGreen); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.draw();
        const std::vector<platform::render::LoggedVertex>& v = Draws().back().vertices;
        ASSERT_EQ(v.size(), 4u);
        // Vertex 0 is the top-left corner and vertex 3 the bottom-right, so these two pin down
        // position and size.
        EXPECT_EQ(v[0].position[0], 10.0f);
        EXPECT_EQ(v[0].position[1], 5.0f);
        EXPECT_EQ(v[3].position[0], 17.0f);
        EXPECT_EQ(v[3].position[1], 8.0f);
    }
}

TEST_F(RenderUtilsTest, PixelSnapMovesCoordinatesUpToTheNextWholePixel)
{
    struct Case {
        bool snap;
        float x, y;
    };
    // Snapping lifts 10.2 to 11 and 5.5 to 6; without it the coordinates must arrive unaltered,
    // hence the exact comparison.
    const Case cases[] = {{true, 11.0f, 6.0f}, {false, 10.2f, 5.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snap);
        m_pixelSnap = c.snap;
        DrawFilledRect(kGreen, 10.2f, 5.5f, 4, 4);
        EXPECT_EQ(Draws().back().vertices[0].position[0], c.x);
        EXPECT_EQ(Draws().back().vertices[0].position[1], c.y);
    }
    m_pixelSnap = true;
    // Rounding to nearest would give -3 here, and truncation is already ruled out by the first
    // case, where it would turn 10.2 into 10.
    DrawFilledRect(kGreen, -2.9f, -2.9f, 4, 4);
    EXPECT_EQ(Draws().back().vertices[0].position[0], -2.0f) << "the ceiling, also below zero";
}

TEST_F(RenderUtilsTest, OutlineCoversItsFourSidesInsideTheRectangle)
{
    DrawRect(0, 0, 100, 50, kGreen, 2);
    // One draw for each side.
    EXPECT_EQ(Draws().size(), 4u);
    for (int x = 0; x < 100; ++x) {
        for (int y : {0, 1, 48, 49})
            ASSERT_EQ(At(x, y), kGreenPixel) << x << ", " << y;
    }
    for (int y = 2; y < 48; ++y) {
        for (int x : {0, 1, 98, 99})
            ASSERT_EQ(At(x, y), kGreenPixel) << x << ", " << y;
    }
    // The top and bottom sides give 400 pixels and the left and right 184, together 584. The
    // upright sides count only the 46 rows between, as the corners already belong to the
    // horizontal ones.
    EXPECT_EQ(CountCovered(), 2 * 2 * 100 + 2 * 2 * 46);
    EXPECT_EQ(At(2, 2), kNothing);
    EXPECT_EQ(At(100, 0), kNothing);
}

TEST_F(RenderUtilsTest, LineIgnoresItsWidthAndDrawsOnePixelPerStep)
{
    // y = 10.5 is the centre of pixel row 10, so the row hit does not hang on how a boundary is
    // rounded. A width that took effect would also colour rows 9 and 11.
    DrawLine(kGreen, 4, 10.5f, 20, 10.5f, 5.0f);
    const platform::render::DrawRecord& draw = Draws().back();
    EXPECT_EQ(draw.state, kStateLine);
    EXPECT_EQ(draw.vertices.size(), 2u);
    EXPECT_EQ(At(4, 10), kGreenPixel);
    EXPECT_EQ(At(19, 10), kGreenPixel);
    EXPECT_EQ(At(10, 9), kNothing);
    EXPECT_EQ(At(10, 11), kNothing);
}

TEST_F(RenderUtilsTest, PrimitivesDoNotFlushPendingBatchedQuads)
{
    SurfaceAnim sheet;
    ASSERT_TRUE(LoadSolid(sheet, 4, {1, 2, 3, 255}));
    CL_Rect<float> dst(0, 0, 4, 4);
    // Only queues the quad; it is submitted by the Flush below, after the rectangle, which goes
    // out at once. Had the rectangle flushed the batch, the two records would be in the opposite
    // order and the pixel green.
    g_globalBatcher.BlitEx(&sheet, dst, {0, 0, 4, 4}, kColorWhite);
    DrawFilledRect(kGreen, 0, 0, 4, 4);
    g_globalBatcher.Flush();
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].program, "ColorFill");
    EXPECT_EQ(Draws()[1].program, "VertexColoredTexture");
    EXPECT_EQ(At(1, 1), (Pixel{1, 2, 3, 255})) << "the rectangle lands below the quads";
}

// A frame sheet of 3 x 3 cells of 10 x 10 pixels; cell (cx, cy) has red 10 x cx + cy + 1.
class FramedRectTest : public RenderUtilsTest {
protected:
    FramedRectTest()
    {
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(LoadPicture(m_sheet, 32, 32, 30, 30, true, [](int x, int y) {
            return testsupport::PictureColor{static_cast<uint8_t>(10 * (x / 10) + y / 10 + 1), 0, 0, 255};
        }));
        // Without this, samples near a cell border could mix the reds of two cells and match
        // neither.
        m_sheet.SetSmoothing(false);
        m_sheet.SetupAnim(3, 3);
    }

    // Has to agree with the formula that paints the sheet: Cell(2, 1) is 22. The added 1 keeps
    // cell (0, 0) distinct from an empty pixel, whose red is 0.
    static uint8_t Cell(int cx, int cy) { return static_cast<uint8_t>(10 * cx + cy + 1); }

    SurfaceAnim m_sheet;
};

TEST_F(FramedRectTest, CornersEdgesAndFillComeFromTheSheetAndTheFillColor)
{
    DrawFramedRect({10, 5, 70, 45}, kGreen, kColorWhite, &m_sheet, false, false);
    struct Probe {
        int x, y;
        uint8_t red;
    };
    // The border is 10 pixels wide, so the corners take columns 10 to 19 and 60 to 69, rows 5 to
    // 14 and 35 to 44.
    const Probe probes[] = {
        {12, 7, Cell(0, 0)},  {68, 7, Cell(2, 0)},  {12, 43, Cell(0, 2)}, {68, 43, Cell(2, 2)},
        {40, 7, Cell(1, 0)},  {40, 43, Cell(1, 2)}, {12, 25, Cell(0, 1)}, {68, 25, Cell(2, 1)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(At(p.x, p.y).r, p.red) << p.x << ", " << p.y;
    // First and last pixel of the area inside the border.
    EXPECT_EQ(At(20, 15), kGreenPixel);
    EXPECT_EQ(At(59, 34), kGreenPixel);
    EXPECT_EQ(At(9, 5), kNothing);
    EXPECT_EQ(At(70, 45), kNothing);
}

TEST_F(FramedRectTest, InsetFillReachesUnderTheBorderUnlessLeftOut)
{
    struct Case {
        const char* name;
        bool noFill;
        int fills;
    };
    const Case cases[] = {{"inset fill", false, 1}, {"no fill", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the fill of the first case would be counted again in the second.
        Kit().ClearDrawLog();
        DrawFramedRect({0, 0, 60, 40}, kGreen, kColorWhite, &m_sheet, true, c.noFill);
        int fills = 0;
        for (const platform::render::DrawRecord& draw : Draws()) {
            if (draw.program != "ColorFill")
                continue;
            ++fills;
            // The fill spans 7 to 52 across and 8 to 32 down, while the area inside the border is
            // 10 to 50 and 10 to 30. It therefore reaches 3 pixels under the left side and 2 under
            // each of the others.
            EXPECT_EQ(draw.vertices[0].position[0], 7.0f);
            EXPECT_EQ(draw.vertices[0].position[1], 8.0f);
            EXPECT_EQ(draw.vertices[3].position[0], 7.0f + 45.0f);
            EXPECT_EQ(draw.vertices[3].position[1], 8.0f + 24.0f);
        }
        EXPECT_EQ(fills, c.fills);
    }
}

}  // namespace
