// The render batcher: batching by surface, culling, vertex colours and texture coordinates,
// welding, the flush modes and the shared upload buffer, and the pixels a batched quad covers.
#include "engine/renderer/RenderBatcher.h"

#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/Surface.h"
#include "tests/support/engine/RenderTest.h"

#include <gtest/gtest.h>

namespace {

using platform::render::Pixel;
using testsupport::PictureColor;


// Fixture with two solid 64-texel surfaces of different colours and two batchers, so a pixel or a
// batch's surface pointer tells which surface a quad came from. The second batcher exists for the
// upload shared between batchers.
class RenderBatcherTest : public testsupport::RenderTest {
protected:
    // EXPECT is used because gtest's ASSERT macros return from the function, which a constructor
    // can't do. A failed load is reported, but the test body still runs.
    RenderBatcherTest()
    {
        EXPECT_TRUE(LoadSolid(m_a, 64, {10, 20, 30, 255}));
        EXPECT_TRUE(LoadSolid(m_b, 64, {40, 50, 60, 255}));
    }
    ~RenderBatcherTest() override
    {
        // Several tests end with quads still queued, so both batchers are emptied here. The zoom
        // source is static and would otherwise carry over into the next test.
        m_batcher.Discard();
        m_other.Discard();
        RenderBatcher::SetWorldZoomSource(nullptr);
    }

    // Queues an 8 x 8 quad that shows the surface's first 8 x 8 texels at their own size. A null
    // batcher means m_batcher. The rectangle is a named variable because BlitEx may write to it.
    void Quad(Surface& surface, float left, float top, uint32_t color = kColorWhite, RenderBatcher* batcher = nullptr)
    {
        CL_Rect<float> dst(left, top, left + 8, top + 8);
        (batcher ? *batcher : m_batcher).BlitEx(&surface, dst, {0, 0, 8, 8}, color);
    }

    // The surfaces are declared before the batchers and so are destroyed after them; queued
    // batches hold plain pointers to these surfaces.
    Surface m_a;
    Surface m_b;
    RenderBatcher m_batcher;
    RenderBatcher m_other;
};

// Only neighbouring quads merge. The order a, a, b, a gives batches of 12, 6 and 6 vertices: the
// last quad doesn't join the first batch, which keeps the drawing order.
TEST_F(RenderBatcherTest, ConsecutiveQuadsOfOneSurfaceShareABatch)
{
    Quad(m_a, 0, 0);
    Quad(m_a, 8, 0);
    Quad(m_b, 16, 0);
    Quad(m_a, 24, 0);
    const std::deque<RenderBatcher::Batch>& batches = m_batcher.GetBatches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].surface, &m_a);
    EXPECT_EQ(batches[0].vertexCount, 12u);
    EXPECT_EQ(batches[1].surface, &m_b);
    EXPECT_EQ(batches[1].vertexCount, 6u);
    EXPECT_EQ(batches[2].surface, &m_a);
    EXPECT_EQ(batches[2].vertexCount, 6u);
    EXPECT_EQ(m_batcher.GetCurrentSurface(), &m_a);

    m_batcher.Flush();
    ASSERT_EQ(Draws().size(), 3u) << "one draw per batch";
    EXPECT_EQ(Draws()[0].vertices.size(), 12u);
    EXPECT_EQ(Draws()[1].vertices[0].position[0], 16.0f);
    EXPECT_EQ(Draws()[2].vertices[0].position[0], 24.0f);
    EXPECT_EQ(At(4, 4), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(At(20, 4), (Pixel{40, 50, 60, 255}));
    EXPECT_TRUE(m_batcher.GetBatches().empty());
    EXPECT_TRUE(m_batcher.GetVertices().empty());
}

// The cull is vertical only and its limits are strict: a bottom edge at -0.5 is dropped but one at
// 0 is kept, and a top edge at 64.5 is dropped but one at 64 is kept. A quad far to the left is
// queued although none of it shows.
TEST_F(RenderBatcherTest, QuadsAboveOrBelowTheScreenAndInvisibleOnesAreDropped)
{
    struct Case {
        const char* name;
        CL_Rect<float> dst;
        uint32_t color;
        bool kept;
    };
    const Case cases[] = {
        {"bottom above the screen", {0, -8, 8, -0.5f}, kColorWhite, false},
        {"bottom at the top edge", {0, -8, 8, 0}, kColorWhite, true},
        {"top below the screen", {0, 64.5f, 8, 70}, kColorWhite, false},
        {"top at the bottom edge", {0, 64, 8, 70}, kColorWhite, true},
        {"far left", {-500, 0, -490, 8}, kColorWhite, true},
        {"alpha 0", {0, 0, 8, 8}, MakeColor(255, 255, 255, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CL_Rect<float> dst = c.dst;
        m_batcher.BlitEx(&m_a, dst, {0, 0, 8, 8}, c.color);
        EXPECT_EQ(m_batcher.GetVertices().size(), c.kept ? 6u : 0u);
        m_batcher.Discard();
    }
}

TEST_F(RenderBatcherTest, SurfacesWithNothingToDrawAddNothing)
{
    Surface empty;
    Quad(empty, 0, 0);
    CL_Rect<float> dst(0, 0, 8, 8);
    m_batcher.BlitEx(nullptr, dst, {0, 0, 8, 8}, kColorWhite);
    EXPECT_TRUE(m_batcher.GetVertices().empty());
    EXPECT_TRUE(m_batcher.GetBatches().empty());
}

// Premultiplying scales each colour channel by alpha / 255 and drops the fraction, while alpha
// stays as it was: 100 x 128 / 255 = 50.2 gives 50, and 50 x 128 / 255 = 25.1 gives 25.
TEST_F(RenderBatcherTest, VertexColorComesFromTheEngineColorAndIsPremultipliedForModeTwo)
{
    Quad(m_a, 0, 0, MakeColor(200, 100, 50, 128));
    // This refers into the batcher's vertex vector, so it is read before the next quad is added,
    // which may reallocate the storage.
    const BatchVertex& plain = m_batcher.GetVertices()[0];
    EXPECT_EQ(plain.r, 200);
    EXPECT_EQ(plain.g, 100);
    EXPECT_EQ(plain.b, 50);
    EXPECT_EQ(plain.a, 128);

    m_b.m_blendMode = Surface::kBlendPremultipliedAlpha;
    Quad(m_b, 0, 0, MakeColor(200, 100, 50, 128));
    for (size_t i = 6; i < 12; ++i) {
        const BatchVertex& v = m_batcher.GetVertices()[i];
        EXPECT_EQ(v.r, 100) << "200 x 128 / 255 = 100.39";
        EXPECT_EQ(v.g, 50);
        EXPECT_EQ(v.b, 25);
        EXPECT_EQ(v.a, 128);
    }
}

TEST_F(RenderBatcherTest, QuadIsTwoTrianglesWithTextureCoordinatesFromTheTop)
{
    CL_Rect<float> dst(1, 2, 33, 34);
    m_batcher.BlitEx(&m_a, dst, {0, 0, 32, 32}, kColorWhite);
    const std::vector<BatchVertex>& v = m_batcher.GetVertices();
    ASSERT_EQ(v.size(), 6u);
    // The corners run top left, top right, bottom right, then top left, bottom right, bottom left.
    // Half of the 64 texels gives u = 32 / 64 = 0.5, and v counts down from 1 at the top, so the
    // lower edge is at 1 - 0.5.
    const float expected[6][4] = {{1, 2, 0.0f, 1.0f},  {33, 2, 0.5f, 1.0f},  {33, 34, 0.5f, 0.5f},
                                  {1, 2, 0.0f, 1.0f},  {33, 34, 0.5f, 0.5f}, {1, 34, 0.0f, 0.5f}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].x, expected[i][0]);
        EXPECT_EQ(v[i].y, expected[i][1]);
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]);
    }
}

TEST_F(RenderBatcherTest, PixelSnapSnapsTheCallersDestination)
{
    m_pixelSnap = true;
    CL_Rect<float> dst(0.2f, 1.5f, 8.1f, 9.9f);
    m_batcher.BlitEx(&m_a, dst, {0, 0, 8, 8}, kColorWhite);
    // Every edge moves up to the next whole number, not to the nearest: 0.2 becomes 1 and 8.1
    // becomes 9. The result is written back into the caller's rectangle.
    EXPECT_EQ(dst, (CL_Rect<float>(1, 2, 9, 10)));
    EXPECT_EQ(m_batcher.GetVertices()[0].x, 1.0f);
}

TEST_F(RenderBatcherTest, TexturedQuadFromAGeneratedTextureLandsPixelExact)
{
    Surface picture;
    // Each texel gets its own red and green, so a shift of one pixel or a flipped axis fails the
    // comparison.
    ASSERT_TRUE(LoadPicture(picture, 16, 16, 16, 16, true,
                            [](int x, int y) { return PictureColor{uint8_t(16 * x), uint8_t(16 * y), 99, 255}; }));
    CL_Rect<float> dst(20, 10, 36, 26);
    m_batcher.BlitEx(&picture, dst, {0, 0, 16, 16}, kColorWhite);
    m_batcher.Flush();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(At(20 + x, 10 + y), (Pixel{uint8_t(16 * x), uint8_t(16 * y), 99, 255})) << x << ", " << y;
    }
    EXPECT_EQ(At(19, 10), kNothing);
    EXPECT_EQ(At(36, 10), kNothing);
    EXPECT_EQ(At(20, 26), kNothing);
    EXPECT_EQ(Draws().back().program, "VertexColoredTexture");
    EXPECT_EQ(Draws().back().state, 0x6565000u | kStateSurfaceList);
}

TEST_F(RenderBatcherTest, FlushStateReplacesTheSurfacesOwnBlendBits)
{
    Quad(m_a, 0, 0);
    m_batcher.Flush(RenderBatcher::kFlushAll, 0x2525000);
    // The state passed to Flush takes the place of the blend bits, while kStateSurfaceList is
    // still added.
    EXPECT_EQ(Draws().back().state, 0x2525000u | kStateSurfaceList);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Draws().back().uniforms.colorMatrix[i], i % 5 == 0 ? 1.0f : 0.0f);
}

TEST_F(RenderBatcherTest, EmptyFlushesDrawNothing)
{
    m_batcher.Flush();
    EXPECT_TRUE(Draws().empty());

    // Batches whose vertices were cleared: the queue is emptied without a draw.
    Quad(m_a, 0, 0);
    m_batcher.Flush(RenderBatcher::kFlushClearOnly);
    EXPECT_EQ(m_batcher.GetBatches().size(), 1u) << "clearing the vertices keeps the queue";
    m_batcher.Flush();
    EXPECT_TRUE(m_batcher.GetBatches().empty());
    EXPECT_TRUE(Draws().empty());
}

// The uploaded vertices are shared by all batchers, so an upload and its draw-only flush must not
// have another batcher's upload between them.
TEST_F(RenderBatcherTest, DrawOnlyFlushDrawsTheMostRecentUploadOfAnyBatcher)
{
    Quad(m_a, 0, 0);
    m_batcher.Flush(RenderBatcher::kFlushUploadOnly);
    EXPECT_TRUE(Draws().empty());
    m_batcher.Flush(RenderBatcher::kFlushDrawOnly);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(At(4, 4), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(m_batcher.GetVertices().size(), 6u) << "drawing only keeps the vertices";

    // Another batcher's upload in between replaces what the next draw-only flush draws.
    Quad(m_a, 40, 40);
    m_batcher.Flush(RenderBatcher::kFlushUploadOnly);
    Quad(m_b, 20, 20, kColorWhite, &m_other);
    m_other.Flush(RenderBatcher::kFlushUploadOnly);
    m_batcher.Flush(RenderBatcher::kFlushDrawOnly);
    EXPECT_EQ(Draws().back().vertices[0].position[0], 20.0f);
    EXPECT_EQ(At(44, 44), kNothing);
}

float ZoomOfOne() { return 1.0f; }
float ZoomOfTwo() { return 2.0f; }

TEST_F(RenderBatcherTest, WeldSnapsNewCornersToEarlierVerticesWithinSixteenTimesTheZoom)
{
    struct Case {
        const char* name;
        RenderBatcher::WorldZoomSource zoom;
        float distance;
        bool welded;
    };
    const Case cases[] = {
        {"just inside", ZoomOfOne, 15.9f, true},
        {"at the tolerance", ZoomOfOne, 16.0f, false},
        {"no world shown", nullptr, 15.9f, true},
        {"zoomed in", ZoomOfTwo, 31.0f, true},
    };
    m_batcher.m_bWeld = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderBatcher::SetWorldZoomSource(c.zoom);
        // Its top-right corner at (8, 0) is the weld target.
        Quad(m_a, 0, 0);
        // The new quad's top-left corner lies `distance` right of the first quad's top right (8, 0).
        CL_Rect<float> dst(8 + c.distance, 0, 8 + c.distance + 40, 40);
        m_batcher.BlitEx(&m_a, dst, {0, 0, 8, 8}, kColorWhite);
        const std::vector<BatchVertex>& v = m_batcher.GetVertices();
        EXPECT_EQ(v[6].x, c.welded ? 8.0f : 8 + c.distance);
        EXPECT_EQ(v[9].x, v[6].x) << "the repeated corner follows";
        EXPECT_EQ(v[8].x, 8 + c.distance + 40) << "the bottom-right corner is never welded";
        // Without this, the corners of earlier cases would remain as weld targets and indices 6 to
        // 9 would no longer be the new quad.
        m_batcher.Discard();
    }
}

// The quads lie 32 apart, beyond the tolerance of 16, so no corner should move. Welding must leave
// the split by surface intact, with each draw taking its own vertices.
TEST_F(RenderBatcherTest, WeldingQuadsOfAnotherSurfaceStillDrawsEachWithItsOwnSurface)
{
    m_batcher.m_bWeld = true;
    Quad(m_a, 0, 0);
    Quad(m_b, 40, 40);
    Quad(m_a, 40, 0);
    ASSERT_EQ(m_batcher.GetBatches().size(), 3u);
    m_batcher.Flush();
    ASSERT_EQ(Draws().size(), 3u);
    EXPECT_EQ(Draws()[1].vertices[0].position[0], 40.0f);
    EXPECT_EQ(Draws()[1].vertices[0].position[1], 40.0f);
    EXPECT_EQ(At(44, 44), (Pixel{40, 50, 60, 255}));
    EXPECT_EQ(At(44, 4), (Pixel{10, 20, 30, 255}));
}

}  // namespace
