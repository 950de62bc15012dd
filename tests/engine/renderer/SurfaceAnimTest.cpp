// Animated surfaces and the special surfaces built on them: frame grids, frame draws with insets,
// flips and batching, the 3-D sphere, and the advertising channel's surface.
#include "engine/renderer/SurfaceAnim.h"

#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/SoftSurface.h"
#include "engine/renderer/Surface3D.h"
#include "engine/renderer/SurfaceAnzuChannel.h"
#include "tests/support/engine/RenderTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::render::DrawRecord;
using platform::render::Pixel;
using testsupport::PictureColor;


PictureColor White(int32_t, int32_t) { return {255, 255, 255, 255}; }

class SurfaceAnimTest : public testsupport::RenderTest {
protected:
    SurfaceAnimTest() : RenderTest(128, 128) {}

    // The drawn source rectangle in picture pixels, from the first and last strip vertices.
    CL_Rect<float> DrawnSource(const DrawRecord& draw, const Surface& surface) const
    {
        // Texture coordinates are fractions of the texture, not of the picture in it, and v runs
        // upwards. On a 128 x 128 texture v = 0.5 gives the row (1 - 0.5) x 128 = 64, and the
        // texture's top edge has v = 1.
        const float w = static_cast<float>(surface.GetTextureWidth());
        const float h = static_cast<float>(surface.GetTextureHeight());
        // The first and last of the four strip vertices are opposite corners, so a flipped draw
        // comes back with left greater than right or top greater than bottom. That holds for
        // strips only, not for the sphere's triangle list.
        const platform::render::LoggedVertex& first = draw.vertices.front();
        const platform::render::LoggedVertex& last = draw.vertices.back();
        return {first.texCoord[0] * w, (1.0f - first.texCoord[1]) * h, last.texCoord[0] * w,
                (1.0f - last.texCoord[1]) * h};
    }
};

TEST_F(SurfaceAnimTest, GridBySizeAndByCount)
{
    SurfaceAnim sheet;
    ASSERT_TRUE(LoadPicture(sheet, 256, 128, 256, 128, true, White));
    EXPECT_EQ(sheet.GetFrameWidth(), 256.0f) << "a load makes the picture one frame";
    sheet.SetupAnimBySize(32, 32);
    EXPECT_EQ(sheet.GetFramesX(), 8);
    EXPECT_EQ(sheet.GetFramesY(), 4);

    SurfaceAnim strip;
    // The picture is smaller than its texture, and frames divide the picture: 100 / 3 is cut to 33
    // whole pixels, where the texture's 128 would give 42.
    ASSERT_TRUE(LoadPicture(strip, 128, 64, 100, 40, true, White));
    strip.SetupAnimFromVector({3, 1});
    EXPECT_EQ(strip.GetFrameWidth(), 33.0f);
    EXPECT_EQ(strip.GetFrameHeight(), 40.0f);

    // A count of zero and a frame height of zero each leave nothing to divide by. Both calls must
    // keep the 3 x 1 grid and its frame size as they were.
    strip.SetupAnim(0, 2);
    strip.SetupAnimBySize(10, 0);
    EXPECT_EQ(strip.GetFramesX(), 3) << "grids of no frames are refused";
    EXPECT_EQ(strip.GetFrameWidth(), 33.0f);
    EXPECT_TRUE(Logged("SurfaceAnim::SetupAnim"));
}

TEST_F(SurfaceAnimTest, FrameAspectRatio)
{
    SurfaceAnim sheet;
    EXPECT_EQ(sheet.GetFrameAspectRatio(), 1.0f) << "no frame height yet";
    // The ratio is taken from the 48 x 32 picture, 48 / 32 = 1.5; the 64 x 32 texture would give
    // 2.
    ASSERT_TRUE(LoadPicture(sheet, 64, 32, 48, 32, true, White));
    EXPECT_EQ(sheet.GetFrameAspectRatio(), 1.5f);
}

TEST_F(SurfaceAnimTest, LoadResetsTheFrameSizeButReloadKeepsTheGrid)
{
    // The picture has to come from a file here, as a surface loaded from memory has no name to
    // read again after its texture is released.
    WriteProgramFile("sheet.hxtex", testsupport::MakePictureTextureFile(64, 64, 64, 64, true, White));
    SurfaceAnim sheet;
    ASSERT_TRUE(sheet.LoadFile("sheet.hxtex"));
    sheet.SetupAnim(4, 2);
    m_releaseSurfaces();
    sheet.BlitAnim(0, 0, 1, 1);  // reads the file again
    EXPECT_TRUE(sheet.IsLoaded());
    EXPECT_EQ(sheet.GetFrameWidth(), 16.0f);
    EXPECT_EQ(sheet.GetFrameHeight(), 32.0f);

    // Unlike the reload, a load asked for by the owner sets the frame to the whole picture, 64
    // wide, while the counts remain. Size and counts no longer match then, so set the grid after
    // each LoadFile.
    ASSERT_TRUE(sheet.LoadFile("sheet.hxtex"));
    EXPECT_EQ(sheet.GetFrameWidth(), 64.0f);
    EXPECT_EQ(sheet.GetFramesX(), 4) << "the counts stay";
}

TEST_F(SurfaceAnimTest, SoftSurfaceAlwaysMakesANewLevelZeroTextureOfOneFrame)
{
    SoftSurface soft;
    ASSERT_TRUE(soft.Init(4, 4, SoftSurface::kFormatRgba));
    std::fill_n(soft.GetPixels(), 4 * 4 * 4, uint8_t{200});
    SurfaceAnim sheet;
    // Asked to fill mip level 2 of a texture that does not exist yet.
    ASSERT_TRUE(sheet.InitFromSoftSurface(soft, 2, false, true));
    const platform::render::Texture* texture = Kit().FindTexture(sheet.GetTextureHandle());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevelCount(), 1u);
    EXPECT_EQ(texture->GetLevel(0).rgba[0], 200);
    EXPECT_EQ(sheet.GetFrameWidth(), 4.0f);
    EXPECT_EQ(sheet.GetFrameHeight(), 4.0f);
}

TEST_F(SurfaceAnimTest, PivotOffsetTurnsAboutThePointBesideThePosition)
{
    SurfaceAnim sheet;
    ASSERT_TRUE(LoadPicture(sheet, 32, 32, 32, 32, true, White));
    // The pivot is the position plus the offset: (10 + 5, 20 + 7) = (15, 27).
    const Matrix4 expected = BuildRotationTransform(30.0f, {15, 27});
    sheet.BlitScaledWithPivotOffset(10, 20, {1, 1}, kAlignTopLeft, kColorWhite, 30.0f, {5, 7});
    // With a 2 x 2 grid the frame is 16 x 16 instead of 32 x 32, yet the transform must be the
    // same: the pivot does not depend on the size drawn.
    sheet.SetupAnim(2, 2);
    sheet.BlitScaledAnimPivotOffset(10, 20, 1, 1, {1, 1}, kAlignTopLeft, kColorWhite, 30.0f, {5, 7});
    ASSERT_EQ(Draws().size(), 2u);
    for (const DrawRecord& draw : Draws()) {
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(draw.transform[i], expected.m[i]) << i;
    }
}

TEST_F(SurfaceAnimTest, BlitAnimDrawsTheFramesRectangleOrTheWholePicture)
{
    SurfaceAnim sheet;
    ASSERT_TRUE(LoadPicture(sheet, 128, 128, 128, 128, true, White));
    sheet.BlitAnim(5, 6, 0, 0);
    EXPECT_EQ(DrawnSource(Draws().back(), sheet), (CL_Rect<float>(0, 0, 128, 128)));

    sheet.SetupAnimBySize(32, 32);
    // Column 1 and row 2 of 32-pixel frames start at (32, 64). Drawn unscaled at (5, 6), the frame
    // ends at y = 6 + 32 = 38.
    sheet.BlitAnim(5, 6, 1, 2);
    const DrawRecord& draw = Draws().back();
    EXPECT_EQ(DrawnSource(draw, sheet), (CL_Rect<float>(32, 64, 64, 96)));
    EXPECT_EQ(draw.vertices.front().position[0], 5.0f);
    EXPECT_EQ(draw.vertices.back().position[1], 38.0f);
}

TEST_F(SurfaceAnimTest, ScaledFrameSourceIsInsetByHalfTheEdgeInset)
{
    SurfaceAnim sheet;
    ASSERT_TRUE(LoadPicture(sheet, 128, 128, 128, 128, true, White));
    sheet.SetupAnimBySize(32, 32);
    struct Case {
        const char* name;
        int32_t inset;
        bool flipX;
        bool flipY;
        CL_Rect<float> source;
    };
    // An inset moves the edge where sampling starts by half its value: 4 gives 32 + 2 = 34 and 64
    // + 2 = 66, while -1 gives no shift and 0 a default of half a pixel. The far edges stay at 64
    // and 96. A flip exchanges the ends first, so across it starts at 64 - 0.5 = 63.5 and runs to
    // 32.
    const Case cases[] = {
        {"default", 0, false, false, {32.5f, 64.5f, 64, 96}},
        {"none", -1, false, false, {32, 64, 64, 96}},
        {"four", 4, false, false, {34, 66, 64, 96}},
        {"flipped across", 0, true, false, {63.5f, 64.5f, 32, 96}},
        {"flipped down", 0, false, true, {32.5f, 96, 64, 64.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sheet.BlitScaledAnim(0, 0, 1, 2, {1, 1}, kAlignTopLeft, kColorWhite, 0, {}, c.flipX, c.flipY, nullptr,
                             c.inset);
        const CL_Rect<float> drawn = DrawnSource(Draws().back(), sheet);
        EXPECT_FLOAT_EQ(drawn.left, c.source.left);
        EXPECT_FLOAT_EQ(drawn.top, c.source.top);
        EXPECT_FLOAT_EQ(drawn.right, c.source.right);
        EXPECT_FLOAT_EQ(drawn.bottom, c.source.bottom);
    }
}

TEST_F(SurfaceAnimTest, ScaledFrameIsPlacedByItsAlignmentAndScaledAboutIt)
{
    SurfaceAnim sheet;
    ASSERT_TRUE(LoadPicture(sheet, 64, 64, 64, 64, true, White));
    sheet.SetupAnimBySize(16, 16);
    // The 16 x 16 frame becomes 32 x 48, centred on (50, 50): x runs from 50 - 16 to 50 + 16 and y
    // from 50 - 24 to 50 + 24.
    sheet.BlitScaledAnim(50, 50, 0, 0, {2, 3}, kAlignCenter);
    const DrawRecord& draw = Draws().back();
    EXPECT_EQ(draw.vertices.front().position[0], 34.0f);
    EXPECT_EQ(draw.vertices.front().position[1], 26.0f);
    EXPECT_EQ(draw.vertices.back().position[0], 66.0f);
    EXPECT_EQ(draw.vertices.back().position[1], 74.0f);

    const size_t before = Draws().size();
    sheet.BlitScaledAnim(50, 50, 0, 0, {0, 0});
    EXPECT_EQ(Draws().size(), before) << "a scale of (0, 0) draws nothing";
}

TEST_F(SurfaceAnimTest, BatcherTakesTheFrameOnlyWhenItIsNotRotated)
{
    SurfaceAnim sheet;
    ASSERT_TRUE(LoadPicture(sheet, 64, 64, 64, 64, true, White));
    sheet.SetupAnimBySize(16, 16);
    RenderBatcher batcher;
    // A rotated frame is drawn at once although a batcher is given, which is why the batcher stays
    // empty and the draw count goes to 1.
    sheet.BlitScaledAnim(10, 10, 1, 1, {1, 1}, kAlignTopLeft, kColorWhite, 10.0f, {10, 10}, false, false, &batcher);
    EXPECT_EQ(Draws().size(), 1u);
    EXPECT_TRUE(batcher.GetVertices().empty());

    sheet.BlitScaledAnim(10, 10, 1, 1, {1, 1}, kAlignTopLeft, kColorWhite, 0.0f, {}, false, false, &batcher);
    EXPECT_EQ(Draws().size(), 1u);
    EXPECT_EQ(batcher.GetVertices().size(), 6u);
    batcher.Discard();
}

TEST_F(SurfaceAnimTest, SingleFrameWithFlipTakesTheFramePath)
{
    SurfaceAnim picture;
    ASSERT_TRUE(LoadPicture(picture, 8, 8, 8, 8, true,
                            [](int x, int y) { return PictureColor{uint8_t(x), uint8_t(y), 0, 255}; }));
    // Point sampling and the inset of -1 keep neighbouring texels out of each pixel, so the
    // colours below can be compared exactly.
    picture.SetSmoothing(false);
    picture.BlitScaledAnim(0, 0, 0, 0, {1, 1}, kAlignTopLeft, kColorWhite, 0, {}, true, false, nullptr, -1);
    const CL_Rect<float> drawn = DrawnSource(Draws().back(), picture);
    EXPECT_EQ(drawn.left, 8.0f) << "the frame's ends exchanged, not negated coordinates";
    EXPECT_EQ(drawn.right, 0.0f);
    // Red tells the source column: the leftmost pixel shows column 7 and the rightmost column 0,
    // while green keeps row 3.
    EXPECT_EQ(At(0, 3), (Pixel{7, 3, 0, 255}));
    EXPECT_EQ(At(7, 3), (Pixel{0, 3, 0, 255}));
}

TEST_F(SurfaceAnimTest, SphereHasItsGridIndicesAndARadiusFromTheHorizontalScale)
{
    Surface3D sphere;
    ASSERT_TRUE(LoadPicture(sphere, 64, 64, 64, 64, true, White));
    // The position is the sphere's centre even with kAlignTopLeft, and the unequal scales show
    // which factor sets the radius.
    sphere.BlitScaledAnim(64, 64, 0, 0, {2, 5}, kAlignTopLeft, kColorWhite);
    const DrawRecord& draw = Draws().back();
    EXPECT_EQ(draw.program, "NormalTexture");
    EXPECT_EQ(draw.state, 0x6565000u | kStateSurfaceList);
    // 13 x 13 vertices bound 12 rings of 12 segments. Two triangles for each cell would be 288;
    // 792 indices are 264, and 12 of the 24 left out belong to ring 0.
    ASSERT_EQ(draw.vertices.size(), 169u);
    ASSERT_EQ(draw.indices.size(), 792u);
    EXPECT_LT(*std::max_element(draw.indices.begin(), draw.indices.end()), 169) << "every index names a vertex";

    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const platform::render::LoggedVertex& v : draw.vertices) {
        minX = std::min(minX, v.position[0]);
        maxX = std::max(maxX, v.position[0]);
        minY = std::min(minY, v.position[1]);
        maxY = std::max(maxY, v.position[1]);
    }
    EXPECT_NEAR(maxX - 64, 64.0f, 1e-3f) << "radius 32 x 2; the y factor is not used";
    EXPECT_NEAR(64 - minX, 64.0f, 1e-3f);
    EXPECT_NEAR(maxY - 64, 64.0f, 1e-3f);
    EXPECT_NEAR(64 - minY, 64.0f, 1e-3f);
    // Ring 0 has one triangle per segment: (p, q, p + 1) is only made from ring 1 on.
    EXPECT_EQ(draw.indices[0], 1);
    EXPECT_EQ(draw.indices[1], 13);
    EXPECT_EQ(draw.indices[2], 14);

    EXPECT_NE(At(64, 64), kNothing) << "the near side is drawn";
    EXPECT_EQ(At(2, 2), kNothing);
}

TEST_F(SurfaceAnimTest, SphereTurnsAboutItsOwnCentre)
{
    Surface3D sphere;
    ASSERT_TRUE(LoadPicture(sphere, 64, 64, 64, 64, true, White));
    sphere.BlitAnim(64, 64, 0, 0, kColorWhite, 90.0f);
    const Matrix4 expected = BuildRotationTransform(90.0f, {64, 64});
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(Draws().back().transform[i], expected.m[i]) << i;
    EXPECT_NE(At(64, 64), kNothing);

    const size_t before = Draws().size();
    sphere.BlitScaledAnim(64, 64, 0, 0, {0, 0});
    EXPECT_EQ(Draws().size(), before);
}

TEST_F(SurfaceAnimTest, ChannelSurfaceMakesAnUninitialisedClampedTextureInTheSwappedFormat)
{
    struct Case {
        float swap;
        platform::render::TextureFormat format;
    };
    const Case cases[] = {{0.0f, platform::render::TextureFormat::RGBA8},
                          {1.0f, platform::render::TextureFormat::BGRA8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swap);
        SurfaceAnzuChannel channel(16.0f / 9.0f);
        // The format is chosen when the texture is made, so the swap has to be set before
        // InitBlankSurface.
        channel.m_swapRB = c.swap;
        ASSERT_TRUE(channel.InitBlankSurface(300, 200));
        const platform::render::Texture* texture = Kit().FindTexture(channel.GetTextureHandle());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetFormat(), c.format);
        // Each side goes up to the next power of two, 300 to 512 and 200 to 256, and the byte
        // counts follow from those sides.
        EXPECT_EQ(texture->GetWidth(), 512u);
        EXPECT_EQ(texture->GetHeight(), 256u);
        EXPECT_EQ(channel.GetTextureType(), Surface::kTextureTypeClamp);
        EXPECT_FALSE(channel.UsesAlpha());
        EXPECT_EQ(channel.GetTextureBytes(), 512 * 256 * 4);
        EXPECT_EQ(m_textureMemory, 512 * 256 * 4);
    }
    EXPECT_EQ(m_textureMemory, 0);
}

TEST_F(SurfaceAnimTest, ChannelSurfaceIsMadeBlankAgainAfterADeviceChange)
{
    SurfaceAnzuChannel channel(1.0f);
    ASSERT_TRUE(channel.InitBlankSurface(64, 32));
    m_releaseSurfaces();
    EXPECT_FALSE(channel.IsLoaded());
    // The reload signal alone brings the texture back; nothing draws the channel or calls
    // InitBlankSurface again.
    m_reloadSurfaces();
    EXPECT_TRUE(channel.IsLoaded());
    EXPECT_EQ(m_textureMemory, 64 * 32 * 4);
}

TEST_F(SurfaceAnimTest, ChannelSurfaceDrawsWithTheAdvertisingProgramAndItsVisibleWidth)
{
    SurfaceAnzuChannel channel(1.0f);
    ASSERT_TRUE(channel.InitBlankSurface(48, 32));
    // The frame takes 48 of the texture's 64 columns, so the texture coordinates below show
    // whether the picture's or the texture's width is used.
    const std::vector<uint8_t> frame(48 * 32 * 4, 200);
    ASSERT_TRUE(Kit().UpdateTexture2D(channel.GetTextureHandle(), 0, 0, 0, 48, 32, frame.data(), frame.size()));
    channel.m_visibleNormWidth = 0.75f;
    Matrix4 tint;
    SetColorMatrixHSL(tint);  // all zeros: the channel must not use it

    channel.Blit(0, 0, kColorWhite, 0, {}, true, true);
    const DrawRecord& draw = Draws().back();
    EXPECT_EQ(draw.program, "ColoredTextureAnzu");
    EXPECT_EQ(draw.uniforms.visibleNormWidth[0], 0.75f);
    EXPECT_EQ(draw.uniforms.swapRedBlue[0], 0.0f);
    EXPECT_EQ(draw.uniforms.colorMatrix[0], 1.0f);
    EXPECT_EQ(draw.samplerFlags, 0x40Au);
    // Flipped by exchanging: U = 48 / 64, V = 32 / 32.
    EXPECT_FLOAT_EQ(draw.vertices[0].texCoord[0], 0.75f);
    EXPECT_FLOAT_EQ(draw.vertices[0].texCoord[1], 0.0f);
    EXPECT_FLOAT_EQ(draw.vertices[3].texCoord[0], 0.0f);
    EXPECT_FLOAT_EQ(draw.vertices[3].texCoord[1], 1.0f);
    EXPECT_EQ(At(10, 10), (Pixel{200, 200, 200, 200})) << "no alpha: the texel is written as it is";

    CL_Rect<float> dst(0, 0, 16, 16);
    // The source columns 16 to 32 are u = 0.25 to 0.5 of 64. BlitEx mirrors them about the whole
    // texture, to 0.75 and 0.5, whereas Blit exchanged the ends of the picture.
    channel.BlitEx(dst, {16, 0, 32, 16}, kColorWhite, 0, {}, true, false);
    EXPECT_FLOAT_EQ(Draws().back().vertices[0].texCoord[0], 1.0f - 0.25f) << "u becomes 1 - u";
    EXPECT_FLOAT_EQ(Draws().back().vertices[3].texCoord[0], 1.0f - 0.5f);
}

TEST_F(SurfaceAnimTest, ChannelSurfaceKeepsTheReportedValues)
{
    SurfaceAnzuChannel channel(2.0f);
    EXPECT_EQ(channel.m_aspectRatio, 2.0f);
    EXPECT_EQ(channel.m_contentToken, 0x7FFFFFFF);
    EXPECT_EQ(channel.m_visibleNormWidth, 1.0f);
    // Three different values, so that two stored in each other's place would show; 0.5 and 0.25
    // are exact in a float and can be compared with EXPECT_EQ.
    const float visibility = 0.5f;
    const float viewability = 0.25f;
    const int32_t angle = 30;
    channel.StoreAdValues(&visibility, &viewability, &angle);
    EXPECT_EQ(channel.m_lastVisibility, 0.5f);
    EXPECT_EQ(channel.m_lastViewability, 0.25f);
    EXPECT_EQ(channel.m_lastAngle, 30);
}

}  // namespace
