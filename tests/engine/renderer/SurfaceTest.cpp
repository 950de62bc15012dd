// Surfaces: loading texture files, blank textures, losing and regaining textures, the memory
// counter, blending, sampling and the immediate draws.
#include "engine/renderer/Surface.h"

#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "tests/support/SanitizedTurn.h"
#include "tests/support/engine/MemoryLimit.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/TextureFileImage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::render::Pixel;
using platform::render::Texture;
using platform::render::TextureFormat;
using testsupport::PictureColor;


// A picture whose every pixel tells where it is: red = x, green = y.
PictureColor Position(int32_t x, int32_t y) { return {uint8_t(x), uint8_t(y), 7, 255}; }

class SurfaceTest : public testsupport::RenderTest {
protected:
    const Texture* TextureOf(const Surface& surface) { return Kit().FindTexture(surface.GetTextureHandle()); }

    // Texel (x, row) of level 0, row 0 being the first row of the data.
    static Pixel Texel(const Texture& texture, uint32_t x, uint32_t row, size_t mip = 0)
    {
        const Texture::Level& level = texture.GetLevel(mip);
        // The row is multiplied by the level's own width, since a mip is narrower than the level
        // it was halved from, and by 4 for the RGBA bytes.
        const uint8_t* p = level.rgba.data() + (size_t(row) * level.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    void WriteTexture(const std::string& name, const std::vector<uint8_t>& bytes) { WriteProgramFile(name, bytes); }

    // An RGBA texture file with a full mip chain from `side` down to one pixel, level i of one
    // colour, levelColors[i].
    static std::vector<uint8_t> MipChainFile(int32_t side, const std::vector<PictureColor>& levelColors)
    {
        testsupport::TextureFileContents file;
        // The sizes of level 0 are stored before the loop, which halves side as it goes: for side
        // = 4 and three colours the levels are 4, 2 and 1 pixels wide. One colour more would make
        // a level of no size, so pass log2(side) + 1 of them.
        file.textureWidth = file.textureHeight = side;
        file.imageWidth = file.imageHeight = side;
        for (const PictureColor& color : levelColors) {
            file.levels.push_back(
                testsupport::MakePictureLevel(side, side, side, side, 4, [color](int, int) { return color; }));
            side /= 2;
        }
        return testsupport::MakeTextureFile(file);
    }
};

TEST_F(SurfaceTest, OneLevelFileMakesATextureWithThePictureInItsLastRows)
{
    Surface surface;
    ASSERT_TRUE(LoadPicture(surface, 64, 64, 50, 30, true, Position));
    ASSERT_NE(TextureOf(surface), nullptr);
    const Texture& texture = *TextureOf(surface);
    EXPECT_EQ(texture.GetFormat(), TextureFormat::RGBA8);
    EXPECT_EQ(texture.GetWidth(), 64u);
    EXPECT_EQ(texture.GetHeight(), 64u);
    EXPECT_EQ(texture.GetLevelCount(), 1u) << "one level: no mips";
    EXPECT_EQ(Texel(texture, 0, 63), (Pixel{0, 0, 7, 255})) << "the picture's top row is the last row";
    // Data rows run upwards: picture row y is in row 63 - y, so the last pixel, (49, 29), is at
    // row 34.
    EXPECT_EQ(Texel(texture, 49, 34), (Pixel{49, 29, 7, 255}));
    EXPECT_EQ(surface.GetWidth(), 50);
    EXPECT_EQ(surface.GetHeight(), 30);
    EXPECT_EQ(surface.GetTextureBytes(), 64 * 64 * 4);
    EXPECT_EQ(m_textureMemory, 64 * 64 * 4);
    EXPECT_EQ(surface.GetOrigin(), Surface::kOriginMemory);
}

TEST_F(SurfaceTest, BlitDrawsThePictureUnscaledAndPixelExact)
{
    Surface surface;
    ASSERT_TRUE(LoadPicture(surface, 64, 64, 50, 30, true, Position));
    surface.Blit(0, 0);

    const platform::render::DrawRecord& draw = Draws().back();
    EXPECT_EQ(draw.program, "ColoredTexture");
    EXPECT_EQ(draw.state, 0x6565000u | kStateSurfaceStrip);
    ASSERT_EQ(draw.vertices.size(), 4u);
    EXPECT_EQ(draw.vertices[3].position[0], 50.0f);
    EXPECT_EQ(draw.vertices[3].position[1], 30.0f);
    EXPECT_FLOAT_EQ(draw.vertices[0].texCoord[0], 0.0f);
    EXPECT_FLOAT_EQ(draw.vertices[0].texCoord[1], 1.0f);
    // 50 / 64 = 0.78125, and as v runs upwards the picture's bottom edge is at 1 - 30 / 64 =
    // 0.53125.
    EXPECT_FLOAT_EQ(draw.vertices[3].texCoord[0], 0.78125f);
    EXPECT_FLOAT_EQ(draw.vertices[3].texCoord[1], 0.53125f);

    // Steps of 7 stop at row 28, so the last picture pixel is checked on its own below, with the
    // pixels just past it, which must stay untouched.
    for (int y = 0; y < 30; y += 7) {
        for (int x = 0; x < 50; x += 7)
            ASSERT_EQ(At(x, y), (Pixel{uint8_t(x), uint8_t(y), 7, 255})) << x << ", " << y;
    }
    EXPECT_EQ(At(49, 29), (Pixel{49, 29, 7, 255}));
    EXPECT_EQ(At(50, 29), kNothing);
    EXPECT_EQ(At(49, 30), kNothing);
}

TEST_F(SurfaceTest, BlitExDrawsTheSourceRectangleIntoTheDestination)
{
    Surface surface;
    ASSERT_TRUE(LoadPicture(surface, 64, 64, 64, 64, true, Position));
    surface.SetSmoothing(false);
    CL_Rect<float> dst(10, 10, 30, 20);
    // 10 x 5 texels fill 20 x 10 pixels. The pixel (29, 19) is 19 right and 9 down from the start;
    // half of that is 9 and 4 whole texels, which gives (32 + 9, 16 + 4) = (41, 20).
    surface.BlitEx(dst, {32, 16, 42, 21});
    EXPECT_EQ(At(10, 10), (Pixel{32, 16, 7, 255}));
    EXPECT_EQ(At(29, 19), (Pixel{41, 20, 7, 255})) << "scaled by two with point sampling";
    EXPECT_EQ(At(30, 19), kNothing);
}

TEST_F(SurfaceTest, BlitExSkipsWhatLiesOffScreenVerticallyOrIsInvisible)
{
    Surface surface;
    ASSERT_TRUE(LoadSolid(surface, 8, {255, 255, 255, 255}));
    struct Case {
        const char* name;
        CL_Rect<float> dst;
        uint32_t color;
        bool drawn;
    };
    // Only the vertical position is tested, and strictly: a bottom edge of -0.5 or a top edge of
    // 64.5 is skipped, one lying exactly on 0 or 64 is still drawn. A quad left of the screen
    // reaches the kit all the same. A colour with alpha 0 is skipped even on screen.
    const Case cases[] = {
        {"above", {0, -9, 8, -0.5f}, kColorWhite, false},
        {"touching the top", {0, -8, 8, 0}, kColorWhite, true},
        {"below", {0, 64.5f, 8, 70}, kColorWhite, false},
        {"at the bottom edge", {0, 64, 8, 70}, kColorWhite, true},
        {"left of the screen", {-100, 0, -90, 8}, kColorWhite, true},
        {"invisible", {0, 0, 8, 8}, MakeColor(255, 255, 255, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Draws().size();
        CL_Rect<float> dst = c.dst;
        surface.BlitEx(dst, {0, 0, 8, 8}, c.color);
        EXPECT_EQ(Draws().size() - before, c.drawn ? 1u : 0u);
    }
}

TEST_F(SurfaceTest, BlankSurfaceIsAZeroedPowerOfTwoTextureCountedInTheMemoryCounter)
{
    Surface surface;
    ASSERT_TRUE(surface.InitBlankSurface(100, 60));
    ASSERT_NE(TextureOf(surface), nullptr);
    const Texture& texture = *TextureOf(surface);
    EXPECT_EQ(texture.GetWidth(), 128u);
    EXPECT_EQ(texture.GetHeight(), 64u);
    EXPECT_EQ(texture.GetFormat(), TextureFormat::RGBA8);
    // The far corner lies outside the 100 x 60 asked for, and it too must be zero.
    EXPECT_EQ(Texel(texture, 127, 63), kNothing);
    EXPECT_EQ(surface.GetTextureBytes(), 32768);
    EXPECT_EQ(m_textureMemory, 32768);
    EXPECT_EQ(surface.GetOrigin(), Surface::kOriginBlank);
    EXPECT_TRUE(surface.UsesAlpha());
}

// Without memory for the zeros a blank texture is not reported as made.
TEST_F(SurfaceTest, ABlankSurfaceWithoutMemoryForItsZerosFailsWithLowMem)
{
    // The sanitizer itself reserves far more address space than the limit set here.
    if (testsupport::SanitizedBuild())
        GTEST_SKIP() << "an address-space limit cannot work under the address sanitizer";
    // Room for the 64 MiB texture, not for 64 MiB of zeros beside it.
    EXPECT_TRUE(testsupport::RunWithMemoryHeadroom(96 << 20, [this] {
        // 4096 x 4096 x 4 bytes are 64 MiB, so 96 MiB of headroom holds the texture but not a
        // second block of that size. Three conditions become one bool for the outer check: the
        // call fails, the reason is logged and the counter holds no bytes for the failed texture.
        Surface surface;
        return !surface.InitBlankSurface(4096, 4096) && Logged("Low mem?") && m_textureMemory == 0;
    }));
}

TEST_F(SurfaceTest, NextPowerOfTwoOfTheEdgeSizes)
{
    // A power of two stays as it is, a size in between goes up, as 65 to 128, and 0 stays 0
    // instead of becoming 1.
    const int32_t cases[][2] = {{100, 128}, {64, 64}, {65, 128}, {1, 1}, {0, 0}, {3, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(NextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST_F(SurfaceTest, MemoryCounterStaysExactThroughLoadsKillsAndDestruction)
{
    {
        // The block ends the life of both surfaces before the last check, which sees what their
        // destructors give back.
        Surface a;
        Surface b;
        ASSERT_TRUE(LoadSolid(a, 16, {1, 1, 1, 255}));
        ASSERT_TRUE(b.InitBlankSurface(10, 10));
        EXPECT_EQ(m_textureMemory, 16 * 16 * 4 + 16 * 16 * 4);
        ASSERT_TRUE(LoadSolid(a, 8, {1, 1, 1, 255}));
        EXPECT_EQ(m_textureMemory, 8 * 8 * 4 + 16 * 16 * 4) << "a new load replaces the old bytes";
        b.Kill();
        EXPECT_EQ(m_textureMemory, 8 * 8 * 4);
        EXPECT_EQ(b.GetWidth(), 10) << "killing keeps the sizes";
        // A second Kill finds no texture and must not take the same bytes off again, or the
        // counter would go below what a still holds.
        b.Kill();
        EXPECT_EQ(m_textureMemory, 8 * 8 * 4);
    }
    EXPECT_EQ(m_textureMemory, 0);
}

TEST_F(SurfaceTest, LoadFileRemembersTheNameAndAnEmptyNameUnloads)
{
    WriteTexture("interface/a.hxtex", testsupport::MakePictureTextureFile(8, 8, 8, 8, true, Position));
    Surface surface;
    ASSERT_TRUE(surface.LoadFile("interface/a.hxtex"));
    EXPECT_TRUE(surface.IsLoaded());
    EXPECT_EQ(surface.GetFileName(), "interface/a.hxtex");
    EXPECT_EQ(surface.GetOrigin(), Surface::kOriginFile);

    // An empty name is a request to unload, so it succeeds with nothing loaded, while a name whose
    // file is missing gives false and a log line.
    EXPECT_TRUE(surface.LoadFile(""));
    EXPECT_FALSE(surface.IsLoaded());
    EXPECT_EQ(m_textureMemory, 0);

    EXPECT_FALSE(surface.LoadFile("interface/missing.hxtex"));
    EXPECT_TRUE(Logged("Couldn't load surface interface/missing.hxtex"));
}

// A file surface the release took a texture from is read again as the device comes back, not at its
// next draw: its owner may draw it only while it is loaded (a label's flag). One its owner had let go
// waits for a draw.
TEST_F(SurfaceTest, ReleasedFileSurfaceIsReadAgainByTheReloadSignal)
{
    WriteTexture("a.hxtex", testsupport::MakePictureTextureFile(8, 8, 8, 8, true, Position));
    Surface surface;
    ASSERT_TRUE(surface.LoadFile("a.hxtex"));
    // letGo gives up its texture before the release signal, so the release takes nothing from it,
    // and that difference decides which of the two is read again.
    Surface letGo;
    ASSERT_TRUE(letGo.LoadFile("a.hxtex"));
    letGo.Kill();
    m_releaseSurfaces();
    EXPECT_FALSE(surface.IsLoaded());
    EXPECT_EQ(m_textureMemory, 0);

    m_reloadSurfaces();
    EXPECT_TRUE(surface.IsLoaded());
    EXPECT_FALSE(letGo.IsLoaded());
    EXPECT_EQ(m_textureMemory, 8 * 8 * 4);
    if (surface.IsLoaded())
        surface.Blit(0, 0);
    EXPECT_EQ(At(3, 2), (Pixel{3, 2, 7, 255}));
}

TEST_F(SurfaceTest, ReleasedBlankSurfaceIsMadeAgainByTheReloadSignal)
{
    Surface surface;
    ASSERT_TRUE(surface.InitBlankSurface(20, 10));
    m_releaseSurfaces();
    EXPECT_FALSE(surface.IsLoaded());
    // There is no file to read, so the reload makes the texture from the sizes the surface keeps:
    // 20 x 10 goes up to 32 x 16, and its bytes are counted again.
    m_reloadSurfaces();
    EXPECT_TRUE(surface.IsLoaded());
    EXPECT_EQ(surface.GetTextureWidth(), 32);
    EXPECT_EQ(m_textureMemory, 32 * 16 * 4);
}

TEST_F(SurfaceTest, DestroyedSurfaceNoLongerAnswersTheSignals)
{
    {
        Surface surface;
        ASSERT_TRUE(surface.InitBlankSurface(4, 4));
    }
    // The destructor has to disconnect both slots; a slot left behind would run on a dead object
    // when the signals fire below.
    EXPECT_EQ(m_releaseSurfaces.num_slots(), 0u);
    EXPECT_EQ(m_reloadSurfaces.num_slots(), 0u);
    m_releaseSurfaces();
    m_reloadSurfaces();
}

TEST_F(SurfaceTest, DamagedFileReplacingAReleasedTextureIsReadOnceNotAtEveryDraw)
{
    WriteTexture("a.hxtex", testsupport::MakePictureTextureFile(8, 8, 8, 8, true, Position));
    Surface surface;
    ASSERT_TRUE(surface.LoadFile("a.hxtex"));
    // The file is cut to eight bytes after the good load, so only the next read meets the damage.
    WriteTexture("a.hxtex", {'H', 'X', 'T', 'X', 'T', 'R', 0, 0});
    m_releaseSurfaces();

    // One new log line for five draws shows that the first draw tried the file and the failure is
    // remembered, so a bad file costs no read and no log line in each frame.
    const size_t before = LogLineCount();
    for (int frame = 0; frame < 5; ++frame)
        surface.Blit(0, 0);
    EXPECT_EQ(LogLineCount(), before + 1);
    EXPECT_FALSE(surface.IsLoaded());

    m_releaseSurfaces();  // a device change tries once more
    surface.Blit(0, 0);
    EXPECT_EQ(LogLineCount(), before + 2);
}

TEST_F(SurfaceTest, BlendModesGiveTheirBitsOnlyToPicturesWithAlpha)
{
    struct Case {
        int32_t mode;
        uint64_t bits;
    };
    // Modes 0 to 4 have bits of their own; 7 and -1 have none and give 0, which means no blending.
    const Case cases[] = {{0, 0x6565000}, {1, 0x2525000}, {2, 0x6262000}, {3, 0x1919000}, {4, 0x6969000}, {7, 0},
                          {-1, 0}};
    Surface alpha;
    Surface opaque;
    ASSERT_TRUE(LoadSolid(alpha, 4, {1, 1, 1, 255}));
    ASSERT_TRUE(LoadPicture(opaque, 4, 4, 4, 4, false, Position));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Set anew for each case, as GetBlendState takes the colour by reference and changes it in
        // the premultiplied mode.
        uint32_t color = kColorWhite;
        alpha.m_blendMode = c.mode;
        opaque.m_blendMode = c.mode;
        EXPECT_EQ(alpha.GetBlendState(color), c.bits);
        EXPECT_EQ(opaque.GetBlendState(color), 0u);
        opaque.Blit(0, 0);
        EXPECT_EQ(Draws().back().state, kStateSurfaceStrip);
    }
}

TEST_F(SurfaceTest, PremultipliedModeAlsoPremultipliesTheDrawColor)
{
    Surface surface;
    ASSERT_TRUE(LoadSolid(surface, 4, {255, 255, 255, 255}));
    surface.m_blendMode = Surface::kBlendPremultipliedAlpha;
    // Each colour channel is multiplied by alpha / 255: 255 gives 128, 128 gives 128 x 128 / 255 =
    // 64, and alpha itself is left alone.
    uint32_t color = MakeColor(255, 128, 0, 128);
    surface.GetBlendState(color);
    EXPECT_EQ(color, MakeColor(128, 64, 0, 128));

    // Blit does this by itself, so callers pass the plain colour; one multiplied beforehand would
    // be darkened twice.
    surface.Blit(0, 0, MakeColor(255, 128, 0, 128));
    const float* uniform = Draws().back().uniforms.color;
    EXPECT_FLOAT_EQ(uniform[0], 128 / 255.0f);
    EXPECT_FLOAT_EQ(uniform[1], 64 / 255.0f);
    EXPECT_FLOAT_EQ(uniform[3], 128 / 255.0f);
}

TEST_F(SurfaceTest, EachBlendModeGivesTheExpectedPixelOverAKnownBackground)
{
    // Texel (200, 100, 50, 128) drawn in white over (100, 150, 200, 160).
    struct Case {
        const char* name;
        int32_t mode;
        Pixel expected;
    };
    // With a = 128 / 255, about 0.502, the red values are: alpha 200a + 100(1 - a) = 150; additive
    // 200a + 100 = 200; premultiplied 200 + 100(1 - a) = 250; multiply 200 x 100 / 255 = 78;
    // multiply over 78 + 100(1 - a) = 128. The alpha channel goes through the same sums, so
    // additive gives 128a + 160 = 224.
    const Case cases[] = {
        {"alpha", Surface::kBlendAlpha, {150, 125, 125, 144}},
        {"additive", Surface::kBlendAdditive, {200, 200, 225, 224}},
        {"premultiplied", Surface::kBlendPremultipliedAlpha, {250, 175, 150, 208}},
        {"multiply", Surface::kBlendMultiply, {78, 59, 39, 80}},
        {"multiply over", Surface::kBlendMultiplyAlpha, {128, 134, 139, 160}},
    };
    Surface background;
    ASSERT_TRUE(LoadSolid(background, 8, {100, 150, 200, 160}));
    background.m_blendMode = 99;  // no blend bits: the texel replaces the pixel
    Surface surface;
    ASSERT_TRUE(LoadSolid(surface, 4, {200, 100, 50, 128}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Redrawn for each case, or the blends would pile up on each other.
        background.Blit(0, 0);
        surface.m_blendMode = c.mode;
        surface.Blit(2, 2);
        EXPECT_EQ(At(3, 3), c.expected);
        EXPECT_EQ(At(1, 1), (Pixel{100, 150, 200, 160}));
    }
}

TEST_F(SurfaceTest, SamplerFlagsFollowSmoothingAndTextureType)
{
    struct Case {
        bool smoothing;
        int32_t type;
        uint32_t flags;
    };
    // The two settings are independent: turning smoothing off adds 0x140, clamping adds 0xA, both
    // together 0x14A.
    const Case cases[] = {{true, 0, 0x400}, {false, 0, 0x540}, {true, 1, 0x40A}, {false, 1, 0x54A}};
    Surface surface;
    ASSERT_TRUE(LoadSolid(surface, 4, {1, 2, 3, 255}));
    for (const Case& c : cases) {
        surface.SetSmoothing(c.smoothing);
        surface.SetTextureType(c.type);
        surface.Blit(0, 0);
        EXPECT_EQ(Draws().back().samplerFlags, c.flags) << c.smoothing << " " << c.type;
    }
}

TEST_F(SurfaceTest, ClampedTextureTypeTurnsAlphaPicturesIntoPremultipliedOnes)
{
    Surface surface;
    // The type comes before the load, because the load is what multiplies the texels: 200 x 128 /
    // 255 = 100, 100 gives 50 and 50 gives 25.
    surface.SetTextureType(Surface::kTextureTypeClamp);
    ASSERT_TRUE(LoadSolid(surface, 4, {200, 100, 50, 128}));
    EXPECT_EQ(surface.m_blendMode, Surface::kBlendPremultipliedAlpha);
    EXPECT_EQ(Texel(*TextureOf(surface), 0, 0), (Pixel{100, 50, 25, 128}));

    Surface opaque;
    opaque.SetTextureType(Surface::kTextureTypeClamp);
    // The picture function's alpha of 0 does not reach a file without alpha: the texels read 255,
    // and neither their colours nor the blend mode are changed by clamping.
    ASSERT_TRUE(LoadPicture(opaque, 4, 4, 4, 4, false, [](int, int) { return PictureColor{200, 100, 50, 0}; }));
    EXPECT_EQ(opaque.m_blendMode, Surface::kBlendAlpha);
    EXPECT_EQ(Texel(*TextureOf(opaque), 0, 0), (Pixel{200, 100, 50, 255}));
}

TEST_F(SurfaceTest, ImmediateDrawFlushesTheGlobalBatcherFirstAndPassesTheStoredColorMatrix)
{
    Surface quad;
    Surface immediate;
    ASSERT_TRUE(LoadSolid(quad, 4, {1, 1, 1, 255}));
    ASSERT_TRUE(LoadSolid(immediate, 4, {2, 2, 2, 255}));
    Matrix4 tint;
    tint.SetIdentity();
    tint.m[5] = 0.25f;
    SetColorMatrixHSL(tint);

    CL_Rect<float> dst(0, 0, 4, 4);
    // The quad only waits in the batcher. The immediate Blit must send it first, or what was asked
    // for earlier would be painted over what comes later.
    g_globalBatcher.BlitEx(&quad, dst, {0, 0, 4, 4}, kColorWhite);
    immediate.Blit(0, 0);

    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].program, "VertexColoredTexture");
    EXPECT_EQ(Draws()[0].uniforms.colorMatrix[5], 1.0f) << "batched quads use the identity";
    EXPECT_EQ(Draws()[1].program, "ColoredTexture");
    EXPECT_EQ(Draws()[1].uniforms.colorMatrix[5], 0.25f);
    EXPECT_EQ(Draws()[1].uniforms.brightness[0], 1.0f);
}

TEST_F(SurfaceTest, RotatedBlitTurnsClockwiseAboutThePivot)
{
    Surface bar;
    ASSERT_TRUE(LoadPicture(bar, 16, 2, 16, 2, true, [](int, int) { return PictureColor{9, 9, 9, 255}; }));
    bar.SetSmoothing(false);
    // The bar reaches from the pivot to the right, x 32 to 48 about y = 32. With y running
    // downwards a clockwise quarter turn takes (40, 32) to (32, 40), so that pixel is filled and
    // the old place is empty.
    bar.Blit(32, 31, kColorWhite, 90.0f, {32, 32});
    EXPECT_EQ(At(32, 40), (Pixel{9, 9, 9, 255}));
    EXPECT_EQ(At(40, 32), kNothing);
}

TEST_F(SurfaceTest, FlipsMirrorAPictureThatFillsItsTexture)
{
    Surface surface;
    // The picture fills its texture, so mirroring it and mirroring the whole texture come to the
    // same.
    ASSERT_TRUE(LoadPicture(surface, 8, 8, 8, 8, true, Position));
    surface.SetSmoothing(false);
    surface.Blit(0, 0, kColorWhite, 0, {}, true, false);
    EXPECT_EQ(At(0, 0), (Pixel{7, 0, 7, 255}));
    EXPECT_EQ(At(7, 3), (Pixel{0, 3, 7, 255}));
    surface.Blit(0, 0, kColorWhite, 0, {}, false, true);
    EXPECT_EQ(At(2, 0), (Pixel{2, 7, 7, 255}));
}

TEST_F(SurfaceTest, ScaledBlitPlacesThePictureByItsAlignmentPoint)
{
    Surface surface;
    ASSERT_TRUE(LoadSolid(surface, 8, {5, 5, 5, 255}));
    surface.BlitScaled(32, 32, {2, 2}, kAlignCenter);
    const std::vector<platform::render::LoggedVertex>& v = Draws().back().vertices;
    EXPECT_EQ(v[0].position[0], 24.0f);
    EXPECT_EQ(v[0].position[1], 24.0f);
    EXPECT_EQ(v[3].position[0], 40.0f);
    EXPECT_EQ(v[3].position[1], 40.0f);

    surface.BlitScaled(32, 32, {2, 2}, kAlignCenter, kColorWhite, 45.0f, &g_globalBatcher);
    EXPECT_EQ(g_globalBatcher.GetVertices().size(), 6u) << "with a batcher the quad waits, unrotated";
    // The batcher is global: the quad is sent while its surface still lives and does not slip into
    // the draws of a later test.
    g_globalBatcher.Flush();
}

TEST_F(SurfaceTest, MipLevelsAreUploadedEachToItsLevel)
{
    const std::vector<uint8_t> bytes = MipChainFile(4, {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}});
    Surface surface;
    ASSERT_TRUE(surface.LoadFileFromMemory(bytes.data(), bytes.size()));
    ASSERT_NE(TextureOf(surface), nullptr);
    const Texture& texture = *TextureOf(surface);
    ASSERT_EQ(texture.GetLevelCount(), 3u);
    EXPECT_EQ(Texel(texture, 1, 1, 1), (Pixel{2, 2, 2, 255}));
    EXPECT_EQ(Texel(texture, 0, 0, 2), (Pixel{3, 3, 3, 255}));
    EXPECT_EQ(surface.GetMipLevels(), 3);
    EXPECT_EQ(surface.GetTextureBytes(), 64 + 16 + 4);
}

TEST_F(SurfaceTest, ClampedAlphaPictureIsPremultipliedAtEveryMipLevel)
{
    const std::vector<uint8_t> bytes = MipChainFile(2, {{200, 100, 50, 128}, {255, 51, 0, 51}});
    Surface surface;
    surface.SetTextureType(Surface::kTextureTypeClamp);
    ASSERT_TRUE(surface.LoadFileFromMemory(bytes.data(), bytes.size()));
    ASSERT_NE(TextureOf(surface), nullptr);
    EXPECT_EQ(surface.m_blendMode, Surface::kBlendPremultipliedAlpha);
    EXPECT_EQ(Texel(*TextureOf(surface), 1, 1, 0), (Pixel{100, 50, 25, 128}));
    // The last level has an alpha of its own: 255 x 51 / 255 = 51 and 51 x 51 / 255 = 10.
    EXPECT_EQ(Texel(*TextureOf(surface), 0, 0, 1), (Pixel{51, 10, 0, 51}));
}

TEST_F(SurfaceTest, SixteenBitPixelsArePremultipliedAsNibblesAndWidened)
{
    testsupport::TextureFileContents file;
    file.textureWidth = 2;
    file.textureHeight = 1;
    file.imageWidth = 2;
    file.imageHeight = 1;
    file.formatCode = 0x8033;
    // Red 0xF, green 0x8, blue 0x2, alpha 0x8; then opaque white.
    file.levels.push_back({2, 1, {0x28, 0xF8, 0xFF, 0xFF}, {}});
    const std::vector<uint8_t> bytes = testsupport::MakeTextureFile(file);
    Surface surface;
    surface.m_blendMode = Surface::kBlendPremultipliedAlpha;
    ASSERT_TRUE(surface.LoadFileFromMemory(bytes.data(), bytes.size()));
    // 15 x 8 / 15 = 8, 8 x 8 / 15 = 4, 2 x 8 / 15 = 1; each nibble n then becomes 17 n.
    EXPECT_EQ(Texel(*TextureOf(surface), 0, 0), (Pixel{8 * 17, 4 * 17, 1 * 17, 8 * 17}));
    EXPECT_EQ(Texel(*TextureOf(surface), 1, 0), (Pixel{255, 255, 255, 255})) << "opaque white stays white";
}

// The kit decodes no PVRTC: such a file makes an empty texture of its size, with a log line, and
// counts as loaded, so nobody reads it again.
TEST_F(SurfaceTest, APvrtcFileMakesAnEmptyTextureWithALogLine)
{
    for (const int32_t code : {0x8C00, 0x8C01, 0x8C02, 0x8C03}) {
        SCOPED_TRACE(code);
        // Cleared in each pass, or the line logged for the first code would satisfy the check for
        // the others.
        m_system.DebugOutput().Clear();
        testsupport::TextureFileContents file;
        file.textureWidth = file.textureHeight = 8;
        file.imageWidth = file.imageHeight = 8;
        file.formatCode = code;
        // The data is not zero, so an empty texture shows that none of it was uploaded.
        file.levels = {{8, 8, std::vector<uint8_t>(32, 0x5A), {}}, {4, 4, std::vector<uint8_t>(32, 0x5A), {}}};
        WriteTexture("pvr.hxtex", testsupport::MakeTextureFile(file));

        Surface surface;
        ASSERT_TRUE(surface.LoadFile("pvr.hxtex"));
        EXPECT_TRUE(Logged("Surface: pvr.hxtex is PVRTC-compressed, which this renderer cannot show; its texture "
                           "stays empty"));
        ASSERT_NE(TextureOf(surface), nullptr);
        EXPECT_EQ(TextureOf(surface)->GetWidth(), 8u);
        EXPECT_EQ(Texel(*TextureOf(surface), 7, 7), kNothing);
        EXPECT_EQ(surface.GetTextureBytes(), 64);
        EXPECT_EQ(m_textureMemory, 64);
    }
}

TEST_F(SurfaceTest, NonImageDataIsRefusedWithALogLine)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<const char*> lines;
    };
    // The kind is told from the first bytes, as data from memory comes without a file name. JPEG
    // data has messages of its own; PNG data and no data at all share the unknown-type line.
    const Case cases[] = {
        {"jpeg",
         {0xFF, 0xD8, 0xFF, 0xE0, 0, 0},
         {"ERROR: Can't open .jpg files unless HX_JPG_SUPPORT is defined and",
          "ERROR: we're compiled with the LibJPeg files included. Check DERuviveVid for an example of how to do this.",
          "(Failed to load jpg)"}},
        {"png", {0x89, 'P', 'N', 'G', 0, 0}, {"ERROR: Surface: Unknown file type"}},
        {"empty", {}, {"ERROR: Surface: Unknown file type"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface;
        EXPECT_FALSE(surface.LoadFileFromMemory(c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(surface.IsLoaded());
        for (const char* line : c.lines)
            EXPECT_TRUE(Logged(line)) << line;
    }
    // A null pointer is refused even with a size that says there is data, so nothing is read
    // through it.
    Surface surface;
    EXPECT_FALSE(surface.LoadFileFromMemory(nullptr, 10));
}

}  // namespace
