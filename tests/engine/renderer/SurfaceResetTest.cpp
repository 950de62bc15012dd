// What a device reset leaves of every kind of surface: the surfaces let their textures go, the
// renderer stops and starts again (a new device has none of the old textures), and the surfaces make
// theirs anew. Each kind draws the same pixels after it as before, on the software backend, whatever
// its owner checks before its draw; a board waiting for its first frame shows its placeholder.
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/Surface3D.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/renderer/SurfaceAnzuChannel.h"
#include "tests/support/engine/FontFile.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/TestRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::render::Pixel;
using testsupport::PictureColor;

constexpr int32_t kCell = 32;

// A picture whose pixels tell where they are, in a colour of its own.
testsupport::PictureFunction Pattern(uint8_t blue)
{
    return [blue](int32_t x, int32_t y) { return PictureColor{uint8_t(x * 8), uint8_t(y * 8), blue, 255}; };
}

// A kit's frame of width x height, 4 bytes a pixel.
std::vector<uint8_t> KitFrame(int32_t width, int32_t height)
{
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {uint8_t(200 - x * 6), uint8_t(40 + y * 6), 90, 255});
    }
    return pixels;
}

class SurfaceResetTest : public testsupport::RenderTest {
protected:
    SurfaceResetTest() : RenderTest(kCell * 7, kCell) {}

    void WritePicture(const std::string& name, int32_t side, uint8_t blue)
    {
        WriteProgramFile(name, testsupport::MakePictureTextureFile(side, side, side, side, true, Pattern(blue)));
    }

    // The reset that makes the render device anew, as the platform shell runs it.
    void DeviceReset()
    {
        m_releaseSurfaces();
        testsupport::StopTestRenderer();
        testsupport::StartTestRenderer(m_program.Path(), m_width, m_height);
        m_reloadSurfaces();
    }

    std::vector<Pixel> Cell(int32_t index) const
    {
        std::vector<Pixel> pixels;
        for (int32_t y = 0; y < kCell; ++y) {
            for (int32_t x = 0; x < kCell; ++x)
                pixels.push_back(At(index * kCell + x, y));
        }
        return pixels;
    }
    static size_t Differences(const std::vector<Pixel>& a, const std::vector<Pixel>& b)
    {
        size_t count = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            count += a[i] == b[i] ? 0 : 1;
        return count;
    }

    ResourceManager m_cache;
};

TEST_F(SurfaceResetTest, EveryKindOfSurfaceDrawsTheSamePixelsAfterADeviceReset)
{
    WritePicture("file.hxtex", 16, 10);
    WritePicture("sheet.hxtex", 32, 20);
    WritePicture("sphere.hxtex", 32, 30);
    WritePicture("flag.hxtex", 16, 40);
    WritePicture("placeholder.hxtex", 16, 50);
    WriteProgramFile("font.hxfont", testsupport::MakeFontFile(testsupport::TexturedSimpleTestFont()));

    Surface file;
    ASSERT_TRUE(file.LoadFile("file.hxtex"));
    SurfaceAnim* sheet = m_cache.GetSurfaceAnim("sheet.hxtex");
    Surface3D* sphere = m_cache.GetSurface3D("sphere.hxtex");
    SurfaceAnim* flag = m_cache.GetSurfaceAnim("flag.hxtex");
    ASSERT_TRUE(sheet && sphere && flag);
    sheet->SetupAnim(2, 2);
    SurfaceAnzuChannel board(1.0f);
    ASSERT_TRUE(board.LoadFile("placeholder.hxtex"));
    ASSERT_TRUE(board.InitBlankSurface(24, 20));
    ASSERT_TRUE(board.WriteFrame(KitFrame(24, 20).data(), 24, 20));
    HXFont font;
    ASSERT_TRUE(font.Load("font.hxfont"));

    struct Kind {
        const char* name;
        std::function<void(float x)> draw;
    };
    const Kind kinds[] = {
        {"read from its file", [&](float x) { file.Blit(x, 0); }},
        {"a frame of a sheet the cache holds", [&](float x) { sheet->BlitAnim(x, 0, 1, 1); }},
        {"a sphere the cache holds", [&](float x) { sphere->BlitScaledAnim(x + 16, 16, 0, 0, {0.5f, 0.5f}); }},
        // As a name label draws its flag.
        {"drawn only while loaded",
         [&](float x) {
             if (flag->IsLoaded())
                 flag->BlitScaledAnim(x, 0, 0, 0, {1.5f, 1.5f});
         }},
        {"a board showing the kit's last frame", [&](float x) { board.Blit(x, 0); }},
        {"text of a font",
         [&](float x) {
             font.DrawScaledUnicode(x, 0, "Ab!");
             g_globalBatcher.Flush();
         }},
    };
    auto drawAll = [&] {
        FillBackground(MakeColor(0, 0, 0, 255));
        for (size_t i = 0; i < std::size(kinds); ++i)
            kinds[i].draw(static_cast<float>(i * kCell));
    };

    drawAll();
    // The last cell shows the background alone.
    const std::vector<Pixel> background = Cell(static_cast<int32_t>(std::size(kinds)));
    std::vector<std::vector<Pixel>> before;
    for (size_t i = 0; i < std::size(kinds); ++i) {
        before.push_back(Cell(static_cast<int32_t>(i)));
        EXPECT_GT(Differences(before.back(), background), 0u) << kinds[i].name << " draws nothing";
    }
    const int32_t textureMemory = m_textureMemory;

    DeviceReset();
    drawAll();
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(Differences(Cell(static_cast<int32_t>(i)), before[i]), 0u) << kinds[i].name;
    EXPECT_EQ(m_textureMemory, textureMemory);
    EXPECT_EQ(sheet->GetFramesX(), 2) << "the sheet keeps its grid";
}

// A board whose texture was made for the kit's frames before any came shows its placeholder after
// a reset, never an empty texture; one made again for new content drops the frame it kept.
TEST_F(SurfaceResetTest, ABoardWithoutAFrameShowsItsPlaceholderAfterADeviceReset)
{
    WritePicture("placeholder.hxtex", 16, 50);
    Surface placeholder;
    ASSERT_TRUE(placeholder.LoadFile("placeholder.hxtex"));
    placeholder.Blit(kCell, 0);
    const std::vector<Pixel> expected = Cell(1);
    ASSERT_GT(Differences(expected, Cell(0)), 0u);

    SurfaceAnzuChannel board(1.0f);
    ASSERT_TRUE(board.LoadFile("placeholder.hxtex"));
    for (const bool frameBefore : {false, true}) {
        SCOPED_TRACE(frameBefore ? "a frame, then new content" : "no frame yet");
        ASSERT_TRUE(board.InitBlankSurface(24, 20));
        if (frameBefore) {
            ASSERT_TRUE(board.WriteFrame(KitFrame(24, 20).data(), 24, 20));
            ASSERT_TRUE(board.InitBlankSurface(24, 20));
        }
        board.m_bShowingKitImage = 1;
        board.m_visibleNormWidth = 0.5f;
        DeviceReset();
        board.Blit(kCell, 0);
        EXPECT_EQ(Differences(Cell(1), expected), 0u);
        EXPECT_EQ(board.GetOrigin(), Surface::kOriginFile);
        EXPECT_EQ(board.m_bShowingKitImage, 0);
        EXPECT_FLOAT_EQ(board.m_visibleNormWidth, 1.0f);
    }
}

}  // namespace
