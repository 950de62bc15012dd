// Every background id drawn from the game folder's generated pictures and first font through the
// software renderer, each into a 128 x 96 screen after a second of play with the camera off the
// world's corner, laid out eight to a row (ids 1 to 53 in order) and compared with the reviewed
// contact sheet in reference/backgrounds.png. A pixel counts as different when a channel is more
// than 8 away; at most 0.1% may differ, less than one background's text (the digital rain's
// characters cover about 0.2% of the sheet).
#include "tests/source/backgrounds/BackgroundTest.h"

#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/BackgroundFactory.h"
#include "source/backgrounds/Background_DigitalRain.h"
#include "source/world/World.h"
#include "tests/support/engine/Screenshot.h"
#include "tools/gamedata/FontWriter.h"
#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/TextureFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* kContactSheetReference = "tests/source/backgrounds/reference/backgrounds.png";
constexpr uint32_t kTileWidth = 128;
constexpr uint32_t kTileHeight = 96;
constexpr int32_t kSheetColumns = 8;
constexpr int32_t kLastId = 53;
constexpr int32_t kSettleFrames = 50;

class BackgroundScreenshotTest : public BackgroundTest {
protected:
    BackgroundScreenshotTest() : BackgroundTest(kTileWidth, kTileHeight)
    {
        GlyphRasterizer label;
        EXPECT_TRUE(label.Open(BRAMBLIA_DEJAVU_SANS, 8));
        for (const PictureRow& row : PictureRows()) {
            const std::string name = row.name;
            if (name.rfind("game/", 0) == 0 && std::string(row.loader).find("Background") != std::string::npos)
                WriteProgramFile(name, EncodeTextureFile(DrawPicture(row, {label})));
        }
        WriteProgramFile("game/particles.hxtex", EncodeTextureFile(DrawPicture(ParticleSheetRow(), {label})));
        EXPECT_TRUE(m_particles.LoadFile(m_program.Path().string() + "/game/particles.hxtex", false));
        m_particles.SetupAnim(16, 16);
        m_host.m_particleSheet = &m_particles;
        // The game's first font, so the digital rain's characters show.
        const FontRow& firstFont = FontRows().front();
        WriteProgramFile(firstFont.name, BuildFontFile(BRAMBLIA_DEJAVU_SANS, firstFont.lineHeight));
        EXPECT_TRUE(m_font.Load(m_program.Path().string() + "/" + firstFont.name, false));
        m_host.m_pFont = &m_font;
        m_host.m_screen = {static_cast<float>(kTileWidth), static_cast<float>(kTileHeight)};
        m_host.m_cameraPos = {300.0f, 200.0f};
        m_host.m_worldTiles = {100, 60};
    }

    static PictureRow ParticleSheetRow()
    {
        for (const PictureRow& row : PictureRows()) {
            if (std::string(row.name) == "game/particles.hxtex")
                return row;
        }
        return {};
    }

    // The background of `id` in a world of that weather after a second of frames, drawn once more
    // into the picture over black (where the world would show).
    void DrawTile(int32_t id)
    {
        World world;
        world.m_baseWeather = static_cast<uint16_t>(id);
        std::unique_ptr<IWorldBackground> background = MakeWorldBackground(id, &world);
        background->SetZoom(m_host.m_cameraZoom);
        background->Reset(true);
        m_host.m_bDraw = false;
        // The draw log is not looked at here: emptied every frame, it never grows.
        for (int32_t frame = 0; frame < kSettleFrames; ++frame) {
            RunFrames(*background, 1);
            m_host.ClearDraws();
        }
        if (auto* withFade = dynamic_cast<Background*>(background.get()))
            withFade->m_fadeAlpha = 0.0f;
        m_host.m_bDraw = true;
        FillBackground(0x000000FF);
        RunFrames(*background, 1);
        m_host.m_bDraw = false;
        g_globalBatcher.Flush();
        Kit().Frame();
    }

    SurfaceAnim m_particles;
    HXFont m_font;
};

TEST_F(BackgroundScreenshotTest, EveryBackgroundMatchesTheReviewedContactSheet)
{
    Background_DigitalRain::ResetOccupiedCells();
    platform::render::Framebuffer sheet;
    const int32_t rows = (kLastId + kSheetColumns - 1) / kSheetColumns;
    sheet.Resize(kTileWidth * kSheetColumns, kTileHeight * static_cast<uint32_t>(rows));
    for (int32_t id = 1; id <= kLastId; ++id) {
        DrawTile(id);
        const platform::render::Framebuffer& tile = Kit().GetFramebuffer();
        const int32_t left = ((id - 1) % kSheetColumns) * static_cast<int32_t>(kTileWidth);
        const int32_t top = ((id - 1) / kSheetColumns) * static_cast<int32_t>(kTileHeight);
        for (int32_t y = 0; y < static_cast<int32_t>(kTileHeight); ++y) {
            for (int32_t x = 0; x < static_cast<int32_t>(kTileWidth); ++x) {
                const platform::render::Pixel pixel = tile.GetPixel(x, y);
                uint8_t* target = sheet.PixelAt(left + x, top + y);
                target[0] = pixel.r;
                target[1] = pixel.g;
                target[2] = pixel.b;
                target[3] = 255;
            }
        }
    }
    Background_DigitalRain::ResetOccupiedCells();
    testsupport::ExpectMatchesReference(sheet, kContactSheetReference, 8, 0.001);
}

}  // namespace
