// Soft surfaces: loading level 0 of texture files, premultiplying, the picture-memory counter, the
// BMP writer, and surfaces made from soft surfaces.
#include "engine/renderer/SoftSurface.h"

#include "engine/renderer/Surface.h"
#include "engine/util/LittleEndian.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/TextureFileImage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>

namespace {

using platform::render::Pixel;
using testsupport::PictureColor;

// Follows pictures through a SoftSurface: Init or LoadFileFromMemory fills its pixel memory,
// SaveBMP writes it to disk, and Surface::InitFromSoftSurface turns it into a texture. Written
// files are read back whole and compared by byte offset, with this helper for the 32-bit fields.
// Two counters, m_softSurfaceMemory and m_textureMemory, show whether pixel and texture memory is
// accounted for. Failing input is checked by the return value together with the log line it
// leaves.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) { return ReadU32LE(bytes.data() + at); }

class SoftSurfaceTest : public testsupport::RenderTest {};

TEST_F(SoftSurfaceTest, RgbBmpHasTheFixedHeaderAndRowsPaddedToFourBytes)
{
    SoftSurface soft;
    ASSERT_TRUE(soft.Init(3, 2, SoftSurface::kFormatRgb));
    // Numbering the bytes 1 to 18 makes each one recognisable in the file: 1 to 9 are row 0, 10 to
    // 18 row 1.
    for (int i = 0; i < 18; ++i)
        soft.GetPixels()[i] = static_cast<uint8_t>(i + 1);
    const std::string path = m_save.File("a.bmp");
    ASSERT_TRUE(soft.SaveBMP(path));

    const std::vector<uint8_t> bytes = testsupport::ReadBytes(path);
    ASSERT_EQ(bytes.size(), 78u) << "54 + 2 x (9 + 3)";
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(U32At(bytes, 2), 0u) << "file size left 0";
    // The pixels start after a 14-byte file header and a 40-byte info header.
    EXPECT_EQ(U32At(bytes, 10), 54u);
    EXPECT_EQ(U32At(bytes, 14), 40u);
    EXPECT_EQ(U32At(bytes, 18), 3u);
    EXPECT_EQ(U32At(bytes, 22), 2u);
    EXPECT_EQ(bytes[26], 1);
    EXPECT_EQ(bytes[28], 24);
    for (size_t i = 30; i < 54; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    const std::vector<uint8_t> rows(bytes.begin() + 54, bytes.end());
    // The first pixel, red 1, green 2, blue 3, is written as 3, 2, 1. Each row has 9 bytes of
    // colour and 3 zero bytes to reach a multiple of four.
    const std::vector<uint8_t> expected = {3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0, 12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0};
    EXPECT_EQ(rows, expected) << "blue, green, red per pixel, row 0 first";
}

TEST_F(SoftSurfaceTest, RgbaBmpKeepsAlphaAndNeedsNoPadding)
{
    SoftSurface soft;
    ASSERT_TRUE(soft.Init(1, 1, SoftSurface::kFormatRgba));
    const uint8_t pixel[4] = {10, 20, 30, 40};
    std::copy_n(pixel, 4, soft.GetPixels());
    const std::string path = m_save.File("b.bmp");
    ASSERT_TRUE(soft.SaveBMP(path));
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(path);
    // 54 header bytes and a single 4-byte pixel, already a multiple of four. Red and blue change
    // places while alpha stays last.
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_EQ(bytes[28], 32);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54, bytes.end()), (std::vector<uint8_t>{30, 20, 10, 40}));
}

TEST_F(SoftSurfaceTest, BmpRefusesOtherFormatsAndUnwritablePaths)
{
    // Never initialised, so it has no pixel format that can be written.
    SoftSurface empty;
    EXPECT_FALSE(empty.SaveBMP(m_save.File("c.bmp")));
    EXPECT_TRUE(Logged("ERROR: Can only save bmps for RGB and RGBA formats, not 8 bit stuff."));
    // The format is refused without leaving an empty file behind.
    EXPECT_FALSE(std::ifstream(m_save.File("c.bmp")).good());

    SoftSurface soft;
    ASSERT_TRUE(soft.Init(2, 2, SoftSurface::kFormatRgb));
    // SaveBMP does not create the folders on the way, so opening fails.
    const std::string path = m_save.File("missing/folder/d.bmp");
    EXPECT_FALSE(soft.SaveBMP(path));
    EXPECT_TRUE(Logged("ERROR: Unable to open " + path + " for writing"));
}

// A small picture fits in the stream's buffer, which a full disk refuses only at the file's close.
TEST_F(SoftSurfaceTest, BmpRefusedAtItsCloseByAFullDiskIsNotWritten)
{
    // The device exists on Linux but not on every platform; writing to it fails as on a full disk.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    SoftSurface soft;
    ASSERT_TRUE(soft.Init(2, 2, SoftSurface::kFormatRgb));
    // The file is only 70 bytes, 54 + 2 x (6 + 2), so success can be reported only after the close
    // has gone through.
    EXPECT_FALSE(soft.SaveBMP("/dev/full"));
    EXPECT_TRUE(Logged("ERROR: Unable to write /dev/full: No space left on device"));
}

TEST_F(SoftSurfaceTest, PictureMemoryCounterFollowsEveryAllocation)
{
    {
        SoftSurface soft;
        ASSERT_TRUE(soft.Init(10, 10, SoftSurface::kFormatRgba));
        EXPECT_EQ(m_softSurfaceMemory, 400);
        // A second Init replaces the first allocation: 10 x 10 x 3 = 300, not 400 + 300.
        ASSERT_TRUE(soft.Init(10, 10, SoftSurface::kFormatRgb));
        EXPECT_EQ(m_softSurfaceMemory, 300);
        // Rows in memory are packed, 10 x 3 bytes, unlike the padded rows of a BMP.
        EXPECT_EQ(soft.GetPitch(), 30);
        EXPECT_FALSE(soft.Init(-1, 10, SoftSurface::kFormatRgb));
        // 65536 x 65536 x 4 is 2 to the power of 34, which wraps to 0 in 32 bits, so the size has
        // to be worked out in a wider type to be refused.
        EXPECT_FALSE(soft.Init(65536, 65536, SoftSurface::kFormatRgba)) << "more bytes than the counter holds";
        // A failed Init does not keep the earlier picture: its 300 bytes are gone too.
        EXPECT_EQ(m_softSurfaceMemory, 0);
        // Holds 64 bytes when the block ends, so the 0 below shows that the destructor gives them
        // back.
        ASSERT_TRUE(soft.Init(4, 4, SoftSurface::kFormatRgba));
    }
    EXPECT_EQ(m_softSurfaceMemory, 0);
}

TEST_F(SoftSurfaceTest, LoadingRgbaLevelZeroPremultipliesEveryTime)
{
    const std::vector<uint8_t> file =
        testsupport::MakePictureTextureFile(4, 2, 3, 1, true, [](int, int) { return PictureColor{200, 100, 50, 128}; });
    SoftSurface soft;
    // The second round loads into an object already marked as premultiplied; that mark must not
    // make it skip the new pixels.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(soft.LoadFileFromMemory(file.data(), file.size()));
        EXPECT_EQ(soft.GetFormat(), SoftSurface::kFormatRgba);
        EXPECT_EQ(soft.GetWidth(), 4);
        EXPECT_EQ(soft.GetHeight(), 2);
        EXPECT_EQ(soft.GetImageWidth(), 3);
        EXPECT_EQ(soft.GetImageHeight(), 1);
        // Skips one row of 4 pixels at 4 bytes each. The level is 4 x 2 but the picture in it only
        // 3 x 1.
        EXPECT_TRUE(soft.IsPremultiplied());
        // The picture's only row is the last row of the level.
        const uint8_t* p = soft.GetPixels() + 4 * 4;
        // Each colour is scaled by alpha / 255: 200 x 128 / 255 is about 100.4 and is stored as
        // 100. Alpha itself is unchanged.
        EXPECT_EQ(p[0], 100);
        EXPECT_EQ(p[1], 50);
        EXPECT_EQ(p[2], 25);
        EXPECT_EQ(p[3], 128);
    }

    // Takes effect at the next load. Byte 16 is the same red value as p[0] above, now as it is in
    // the file.
    soft.m_bPremultiplyOnLoad = false;
    ASSERT_TRUE(soft.LoadFileFromMemory(file.data(), file.size()));
    EXPECT_EQ(soft.GetPixels()[16], 200);
}

TEST_F(SoftSurfaceTest, NonTextureDataIsRefusedWithItsLogLines)
{
    // The kind of data is told from its leading bytes, and JPEG gets a message of its own.
    const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    SoftSurface soft;
    EXPECT_FALSE(soft.LoadFileFromMemory(jpeg, sizeof(jpeg)));
    EXPECT_TRUE(Logged("ERROR: Can't open .jpg files unless HX_JPG_SUPPORT is defined and"));
    const uint8_t other[] = {'G', 'I', 'F', '8'};
    EXPECT_FALSE(soft.LoadFileFromMemory(other, sizeof(other)));
    EXPECT_TRUE(Logged("ERROR: Surface: Unknown file type"));
    // Neither refused load leaves a format behind.
    EXPECT_EQ(soft.GetFormat(), SoftSurface::kFormatNone);
}

TEST_F(SoftSurfaceTest, EmbeddedTextureFileIsReadOneLevelDeepOnly)
{
    const std::vector<uint8_t> inner =
        testsupport::MakePictureTextureFile(2, 2, 2, 2, false, [](int, int) { return PictureColor{1, 2, 3, 0}; });
    // Wraps a complete image file as the only level of another texture file, so applying it twice
    // nests two deep.
    auto embed = [](const std::vector<uint8_t>& image) {
        testsupport::TextureFileContents outer;
        outer.textureWidth = outer.textureHeight = 2;
        outer.imageWidth = outer.imageHeight = 2;
        outer.formatCode = 20000000;
        outer.levels.push_back({2, 2, image, {}});
        return testsupport::MakeTextureFile(outer);
    };
    const std::vector<uint8_t> once = embed(inner);
    SoftSurface soft;
    ASSERT_TRUE(soft.LoadFileFromMemory(once.data(), once.size()));
    // The format is that of the inner file, which was made without alpha.
    EXPECT_EQ(soft.GetFormat(), SoftSurface::kFormatRgb);
    EXPECT_EQ(soft.GetPixels()[2], 3);

    // The outer file is well formed; it is refused because the image inside it again holds an
    // embedded image. This bounds how deep a file can make the loader recurse.
    const std::vector<uint8_t> twice = embed(once);
    EXPECT_FALSE(soft.LoadFileFromMemory(twice.data(), twice.size()));
    EXPECT_TRUE(Logged("ERROR: (Failed to load jpg in SoftSurface)"));
}

TEST_F(SoftSurfaceTest, SurfaceFromASmallerRgbSoftSurfacePutsThePictureInTheLastRows)
{
    SoftSurface soft;
    ASSERT_TRUE(soft.Init(5, 3, SoftSurface::kFormatRgb));
    // Bytes count up from 10, so none equals the 0 expected in the filler row.
    for (int i = 0; i < 5 * 3 * 3; ++i)
        soft.GetPixels()[i] = static_cast<uint8_t>(10 + i);
    Surface surface;
    ASSERT_TRUE(surface.InitFromSoftSurface(soft));
    const platform::render::Texture* texture = Kit().FindTexture(surface.GetTextureHandle());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetFormat(), platform::render::TextureFormat::RGB8U);
    // The sides grow from 5 x 3 to the next powers of two, 8 x 4.
    EXPECT_EQ(texture->GetWidth(), 8u);
    EXPECT_EQ(texture->GetHeight(), 4u);
    const std::vector<uint8_t>& rgba = texture->GetLevel(0).rgba;
    EXPECT_EQ(rgba[0], 0) << "the first row is filler";
    EXPECT_EQ(rgba[(1 * 8 + 0) * 4], 10) << "soft row 0 is texture row 1";
    // Texture row 3, column 4, blue. In the soft surface that is row 2, column 4: (2 x 5 + 4) x 3
    // + 2 = 44.
    EXPECT_EQ(rgba[(3 * 8 + 4) * 4 + 2], 10 + 44);
    EXPECT_EQ(surface.GetOrigin(), Surface::kOriginBlank);
    EXPECT_FALSE(surface.UsesAlpha());
    EXPECT_EQ(surface.GetWidth(), 5);
    // Counted at 3 bytes per pixel for the whole 8 x 4 texture, filler included, although the
    // kit's level data used above has 4 per pixel.
    EXPECT_EQ(surface.GetTextureBytes(), 8 * 4 * 3);
    EXPECT_EQ(m_textureMemory, 8 * 4 * 3);

    // A soft surface without pixels is refused.
    SoftSurface nothing;
    EXPECT_FALSE(surface.InitFromSoftSurface(nothing));
}

TEST_F(SoftSurfaceTest, EmbeddedImageLevelsOfASurfaceGoThroughASoftSurface)
{
    testsupport::TextureFileContents outer;
    outer.textureWidth = outer.textureHeight = 4;
    outer.imageWidth = outer.imageHeight = 4;
    outer.formatCode = 20000000;
    // The level data is itself a texture file, not raw pixels. Its alpha of 255 means
    // premultiplying leaves 9, 8, 7 as they are.
    outer.levels.push_back({4, 4,
                            testsupport::MakePictureTextureFile(4, 4, 4, 4, true,
                                                                [](int, int) { return PictureColor{9, 8, 7, 255}; }),
                            {}});
    std::vector<uint8_t> bytes = testsupport::MakeTextureFile(outer);
    Surface surface;
    ASSERT_TRUE(surface.LoadFileFromMemory(bytes.data(), bytes.size()));
    surface.Blit(0, 0);
    EXPECT_EQ(At(1, 1), (Pixel{9, 8, 7, 255}));
    // The counter holds this one texture and nothing for the soft surface used on the way.
    EXPECT_EQ(m_textureMemory, surface.GetTextureBytes());

    // The outer file stays valid and only the image inside becomes unreadable, so the failure has
    // to travel up from the inner load to the surface.
    outer.levels[0].data = {0xFF, 0xD8, 0xFF, 0xE0};
    bytes = testsupport::MakeTextureFile(outer);
    EXPECT_FALSE(surface.LoadFileFromMemory(bytes.data(), bytes.size()));
    EXPECT_TRUE(Logged("(Failed to load image inside of hxtex)"));
}

}  // namespace
