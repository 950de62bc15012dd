// The texture file reader against damaged and hostile files: every size and count is checked
// against the data, a refused file leaves no texture and no counted bytes, and nothing is read or
// written outside the buffers (the sanitizers watch).
#include "engine/renderer/TextureFile.h"

#include "engine/renderer/SoftSurface.h"
#include "engine/renderer/Surface.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/TextureFileImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::PictureColor;
using testsupport::TextureFileContents;

// The baseline that the damage cases start from: an 8x4 texture holding a 6x3 picture in one
// level. At four bytes a pixel that level is 8 * 4 * 4 = 128 bytes, and the sizes used further
// down (127, 129) sit one byte to either side of it. Changing these dimensions means reworking
// those cases.
TextureFileContents GoodFile()
{
    TextureFileContents file;
    file.textureWidth = 8;
    file.textureHeight = 4;
    file.imageWidth = 6;
    file.imageHeight = 3;
    file.levels.push_back(
        testsupport::MakePictureLevel(8, 4, 6, 3, 4, [](int, int) { return PictureColor{1, 2, 3, 255}; }));
    return file;
}

class TextureFileTest : public testsupport::RenderTest {};

TEST_F(TextureFileTest, WellFormedFileParses)
{
    const std::vector<uint8_t> bytes = testsupport::MakeTextureFile(GoodFile());
    TextureFile file;
    ASSERT_TRUE(file.Parse(bytes.data(), bytes.size()));
    EXPECT_EQ(file.GetTextureWidth(), 8);
    EXPECT_EQ(file.GetTextureHeight(), 4);
    EXPECT_EQ(file.GetImageWidth(), 6);
    EXPECT_EQ(file.GetImageHeight(), 3);
    EXPECT_TRUE(file.UsesAlpha());
    ASSERT_EQ(file.GetLevels().size(), 1u);
    // 8 * 4 * 4 bytes: the level covers the whole texture, not just the 6x3 picture inside it.
    EXPECT_EQ(file.GetLevels()[0].size, 128u);
    // The level points into the caller's buffer and holds no copy, so the bytes must outlive the
    // TextureFile's use of them. Everything ahead of the pixels takes 124 bytes.
    EXPECT_EQ(file.GetLevels()[0].data, bytes.data() + 124);
}

TEST_F(TextureFileTest, DamagedFilesAreRefusedWithoutATextureOrCountedBytes)
{
    // A case spoils the file in one of two ways: `damage` edits the description before the bytes
    // are built, `cut` shortens the finished bytes. The one a case doesn't need stays empty.
    struct Case {
        const char* name;
        std::function<void(TextureFileContents&)> damage;
        std::function<void(std::vector<uint8_t>&)> cut;
    };
    // Each row departs from GoodFile() in one respect, so the row's name tells which check is at
    // work. Sizes are tried just over the edge (129 declared for 128 bytes, 127 bytes for 8x4
    // pixels) and at the extremes: adding any offset to 0x7FFFFFFF overflows a signed 32-bit sum,
    // and -1 turns huge if it is taken as unsigned.
    const Case cases[] = {
        {"level count beyond the data", [](TextureFileContents& f) { f.levelCountOverride = 2; }, {}},
        {"no levels", [](TextureFileContents& f) { f.levelCountOverride = 0; }, {}},
        {"negative level count", [](TextureFileContents& f) { f.levelCountOverride = -3; }, {}},
        {"level size past the end", [](TextureFileContents& f) { f.levels[0].sizeOverride = 129; }, {}},
        {"negative level size", [](TextureFileContents& f) { f.levels[0].sizeOverride = -1; }, {}},
        {"level shorter than its pixels", [](TextureFileContents& f) { f.levels[0].data.resize(127); }, {}},
        {"huge level size", [](TextureFileContents& f) { f.levels[0].sizeOverride = 0x7FFFFFFF; }, {}},
        {"level 0 not the texture's size", [](TextureFileContents& f) { f.levels[0].width = 4; }, {}},
        {"level wider than allowed",
         [](TextureFileContents& f) {
             // Both widths go up together, so level 0 still has the texture's size and the
             // mismatch check of the row above is not what refuses this file.
             f.textureWidth = 16384;
             f.levels[0].width = 16384;
         },
         {}},
        {"zero texture width", [](TextureFileContents& f) { f.textureWidth = 0; }, {}},
        {"negative texture height", [](TextureFileContents& f) { f.textureHeight = -4; }, {}},
        {"picture wider than the texture", [](TextureFileContents& f) { f.imageWidth = 9; }, {}},
        {"negative picture height", [](TextureFileContents& f) { f.imageHeight = -1; }, {}},
        {"header cut short", {}, [](std::vector<uint8_t>& b) { b.resize(99); }},
        {"level record cut short", {}, [](std::vector<uint8_t>& b) { b.resize(110); }},
        {"magic only", {}, [](std::vector<uint8_t>& b) { b.resize(6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureFileContents contents = GoodFile();
        // Calling an empty std::function throws, hence the test before each of the two calls.
        if (c.damage)
            c.damage(contents);
        // Shrinking a vector keeps its allocation, so after a cut the dropped bytes are still
        // allocated memory behind the end.
        std::vector<uint8_t> bytes = testsupport::MakeTextureFile(contents);
        if (c.cut)
            c.cut(bytes);
        // An exact-size copy, so that reading one byte too far is caught.
        const std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());

        // Taken afresh for each case, because the log keeps the lines of earlier cases; only a
        // line added by this Parse() can satisfy the check below.
        const size_t lines = LogLineCount();
        TextureFile file;
        EXPECT_FALSE(file.Parse(exact.get(), bytes.size()));
        EXPECT_GT(LogLineCount(), lines) << "a refusal is logged";

        // The same bytes go through the two loaders as well, since each has its own memory count
        // to keep at zero. The counts belong to the fixture and run on through the loop, so bytes
        // leaked by one case would show in the later ones too.
        Surface surface;
        EXPECT_FALSE(surface.LoadFileFromMemory(exact.get(), bytes.size()));
        EXPECT_FALSE(surface.IsLoaded());
        EXPECT_EQ(m_textureMemory, 0);

        SoftSurface soft;
        EXPECT_FALSE(soft.LoadFileFromMemory(exact.get(), bytes.size()));
        EXPECT_EQ(m_softSurfaceMemory, 0);
    }
}

// Level 1 of an 8x4 texture is 4x2, but the second level here is 8x4 again. It is complete in
// itself, so the refusal comes at the upload, and the logged text is what shows that level 1 was
// the one turned down.
TEST_F(TextureFileTest, LevelThatDoesNotFitItsMipLevelIsRefused)
{
    TextureFileContents contents = GoodFile();
    contents.levels.push_back(
        testsupport::MakePictureLevel(8, 4, 6, 3, 4, [](int, int) { return PictureColor{1, 2, 3, 255}; }));
    const std::vector<uint8_t> bytes = testsupport::MakeTextureFile(contents);
    Surface surface;
    EXPECT_FALSE(surface.LoadFileFromMemory(bytes.data(), bytes.size()));
    EXPECT_TRUE(Logged("level 1 of the texture could not be uploaded"));
}

// (A Surface makes an empty texture of such a file; see the surface tests.)
TEST_F(TextureFileTest, CompressedTexturesLoadNoPixelsIntoSoftSurfaces)
{
    TextureFileContents contents = GoodFile();
    contents.formatCode = 0x8C02;
    // 8x4 at 4 bits a pixel would be 16 bytes, but the least is 2x2 blocks of 8 bytes, so 32 is
    // the smallest level this format accepts.
    contents.levels[0].data.resize(32);
    const std::vector<uint8_t> bytes = testsupport::MakeTextureFile(contents);

    SoftSurface soft;
    // Success here does not mean there are pixels: the size is set while GetPixels() stays null,
    // so a caller has to test the pointer as well as the result.
    EXPECT_TRUE(soft.LoadFileFromMemory(bytes.data(), bytes.size())) << "no pixels are loaded";
    EXPECT_EQ(soft.GetWidth(), 8);
    EXPECT_EQ(soft.GetPixels(), nullptr);
}

// Nothing of a PVRTC file is read, yet its texture is made at the header's size: level 0 must hold
// the compressed blocks of that size (4 or 2 bits a pixel, at least 2x2 blocks), so a file of a few
// bytes cannot make the largest texture there is.
TEST_F(TextureFileTest, APvrtcFileCarriesTheBlocksOfItsSize)
{
    struct Case {
        int32_t code;
        int32_t width;
        int32_t height;
        // The fewest bytes level 0 may hold for this code and size.
        size_t blockBytes;
    };
    // The first three rows follow from the bits a pixel, such as 64 * 32 / 2 = 1024. 16x8 at 2
    // bits comes to exactly 32, the least there is; 2x2 and 4x4 would come to 2 and 4 bytes and
    // are raised to 32.
    const Case cases[] = {
        {0x8C00, 64, 32, 64 * 32 / 2}, {0x8C02, 1024, 512, 1024 * 512 / 2}, {0x8C01, 64, 32, 64 * 32 / 4},
        {0x8C03, 16, 8, 32},           {0x8C00, 2, 2, 32},                  {0x8C01, 4, 4, 32},
    };
    for (const Case& c : cases) {
        // Each size is tried with exactly enough bytes and with one byte less, which pins the
        // limit from both sides.
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.code << " " << c.width << "x" << c.height << (whole ? "" : " short"));
            TextureFileContents contents;
            contents.textureWidth = contents.imageWidth = c.width;
            contents.textureHeight = contents.imageHeight = c.height;
            contents.formatCode = c.code;
            const size_t dataBytes = whole ? c.blockBytes : c.blockBytes - 1;
            contents.levels = {{c.width, c.height, std::vector<uint8_t>(dataBytes, 0x5A), {}}};
            const std::vector<uint8_t> bytes = testsupport::MakeTextureFile(contents);

            TextureFile file;
            EXPECT_EQ(file.Parse(bytes.data(), bytes.size()), whole);
            Surface surface;
            EXPECT_EQ(surface.LoadFileFromMemory(bytes.data(), bytes.size()), whole);
            if (!whole) {
                EXPECT_TRUE(Logged("PVRTC level data shorter than the texture's blocks"));
                // The whole file's Surface ended with its own pass of the loop, so this zero also
                // needs its destructor to have given its bytes back.
                EXPECT_EQ(m_textureMemory, 0) << "a refused file makes no texture";
            }
        }
    }
}

TEST_F(TextureFileTest, PremultiplyingKnowsTwoLayoutsAndStaysInsideTheData)
{
    // Two pixels are described (2x1) but only 4 bytes are given, so the second pixel must stay as
    // it is. Alpha 128 is about half of 255: 200 * 128 / 255 gives 100, and 100 and 50 become 50
    // and 25. Alpha itself is not scaled.
    uint8_t bytes[8] = {200, 100, 50, 128, 9, 9, 9, 9};
    TextureFile::PremultiplyLevel(kTextureCodeUnsignedByte, bytes, 4, 2, 1);
    EXPECT_EQ(bytes[0], 100);
    EXPECT_EQ(bytes[1], 50);
    EXPECT_EQ(bytes[2], 25);
    EXPECT_EQ(bytes[3], 128);
    EXPECT_EQ(bytes[4], 9) << "the size given bounds the pixels touched";

    uint8_t other[4] = {200, 100, 50, 128};
    // With a code it doesn't know, the method logs and leaves the bytes alone rather than guess a
    // layout.
    TextureFile::PremultiplyLevel(0x1908, other, 4, 1, 1);
    EXPECT_EQ(other[0], 200);
    EXPECT_TRUE(Logged("ERROR: Don't know how to premultiply this alpha"));

    TextureFile::PremultiplyLevel(kTextureCodeUnsignedByte, nullptr, 4, 1, 1);
    EXPECT_TRUE(Logged("Can't premult, it's null"));
}

}  // namespace
