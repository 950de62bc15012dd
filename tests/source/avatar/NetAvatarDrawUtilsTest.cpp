// The avatar drawing helpers: long-name shortening and the label font's line count as tables, the
// tile label scale over the test font, the overlay sheet cut from a file of the program folder, tile
// timers on an injected clock, the extra's texts, and where an avatar's sounds play.
#include "avatar/NetAvatarDrawUtils.h"

#include "avatar/NetAvatar.h"
#include "session/GameLogicComponent.h"
#include "tests/source/avatar/NetAvatarTest.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/engine/TextureFileImage.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/WorldCamera.h"
#include "world/WorldClock.h"

#include "engine/core/BaseApp.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NetAvatarDrawUtilsTest, ShortenLongNameKeepsShortNamesAndEarlyBlanks)
{
    const std::string letters60 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
    struct ShortenCase {
        std::string text;
        std::string shortened;
    };
    const ShortenCase cases[] = {
        {"", ""},
        {std::string(39, 'a'), std::string(39, 'a')},
        {letters60, letters60.substr(0, 35) + "..." + letters60.substr(50)},
        // The last blank at 20 (or exactly at 34) keeps the text whole, however long.
        {std::string(20, 'a') + " " + std::string(29, 'b'), std::string(20, 'a') + " " + std::string(29, 'b')},
        {std::string(34, 'a') + " " + std::string(5, 'b'), std::string(34, 'a') + " " + std::string(5, 'b')},
        // Past 34, the last word follows the dots, cut to its last 10 characters when longer.
        {std::string(35, 'a') + " bcde", std::string(35, 'a') + "...bcde"},
        {"Golden " + std::string(30, 'a') + " " + "verylastwordhere", "Golden " + std::string(28, 'a') + "...stwordhere"},
    };
    for (const ShortenCase& c : cases)
        EXPECT_EQ(ShortenLongName(c.text), c.shortened) << c.text;
}

TEST(NetAvatarDrawUtilsTest, ShortenLongNameNeverSplitsAUtf8Character)
{
    // "é" is two bytes: the head would end inside the first one and the last 10 bytes would begin
    // inside the second.
    const std::string e = "\xC3\xA9";
    const std::string head = std::string(34, 'a') + e + std::string(12, 'b');
    const std::string text = head + "c" + e + std::string(9, 'd');
    ASSERT_EQ(text.size(), 60u);
    EXPECT_EQ(ShortenLongName(text), std::string(34, 'a') + "..." + std::string(9, 'd'));

    // A three-byte "€" at bytes 33-35 leaves the head at 33 bytes.
    const std::string euro = "\xE2\x82\xAC";
    EXPECT_EQ(ShortenLongName(std::string(33, 'a') + euro + std::string(24, 'z')),
              std::string(33, 'a') + "..." + std::string(10, 'z'));
}

class LabelFontLinesTest : public ::testing::Test {
protected:
    ~LabelFontLinesTest() override { GetScreenState() = m_saved; }

    ScreenState m_saved = GetScreenState();
};

TEST_F(LabelFontLinesTest, TabletThenDesktopOrNarrowScreenThenWideDevice)
{
    constexpr int32_t kDesktopPlatform = 0;
    constexpr int32_t kPhonePlatform = 1;
    struct LinesCase {
        int32_t width;
        int32_t height;
        int32_t ppi;
        int32_t platform;
        float lines;
    };
    const LinesCase cases[] = {
        {3000, 2000, 163, kPhonePlatform, 46.0f},
        {1024, 768, 163, kDesktopPlatform, 46.0f},
        {3000, 2000, 400, kDesktopPlatform, 24.0f},
        {3000, 2000, 400, kPhonePlatform, 28.0f},
        {2301, 1000, 400, kPhonePlatform, 28.0f},
        {2300, 1000, 400, kPhonePlatform, 24.0f},
        {800, 480, 163, kPhonePlatform, 24.0f},
    };
    for (const LinesCase& c : cases) {
        ScreenState& screen = GetScreenState();
        screen.width = c.width;
        screen.height = c.height;
        screen.devicePPI = c.ppi;
        screen.emulatedPlatformID = c.platform;
        EXPECT_FLOAT_EQ(GetLabelFontLines(), c.lines) << c.width << " x " << c.height << " platform " << c.platform;
    }
}

class NetAvatarLabelScaleTest : public testsupport::AppRenderTest {
protected:
    NetAvatarLabelScaleTest() : AppRenderTest(320, 160) {}
};

// On this 320 x 160 desktop screen the default zoom is 2, so the zoom range is 1 to 8.8, and the
// label font must fit 24 lines.
TEST_F(NetAvatarLabelScaleTest, ScaleGrowsTowardTheSmallestZoomWithinItsLimits)
{
    ASSERT_FLOAT_EQ(GetDefaultZoom(), 2.0f);
    ASSERT_FLOAT_EQ(GetLabelFontLines(), 24.0f);
    struct ScaleCase {
        CL_Vec2<float> zoom;
        float maxScale;
        float minScale;
        // The size asked of the font before the line limit.
        float size;
        CL_Vec2<float> halfExtents;
    };
    const ScaleCase cases[] = {
        // t = 6.8 / 7.8, size 4 t^2, too large for 24 lines of this screen: the line limit decides.
        {{3.0f, 2.0f}, 4.0f, 0.1f, 3.0401052f, {60.0f, 20.0f}},
        // Zoomed out past the largest zoom: t = 0, the smallest size.
        {{1.0f, 9.5f}, 4.0f, 0.1f, 0.1f, {20.0f, 95.0f}},
        // Zoomed in past the smallest zoom: t = 1, the largest size.
        {{0.5f, 0.5f}, 0.25f, 0.1f, 0.25f, {10.0f, 5.0f}},
        {{2.0f, 2.0f}, 0.25f, 0.1f, 0.19013807f, {40.0f, 20.0f}},
    };
    CL_Vec2<float> label{40.0f, 20.0f};
    for (const ScaleCase& c : cases) {
        WorldCamera camera;
        camera.m_zoom = c.zoom;
        const NetAvatarLabelScale result = NetAvatar::ComputeLabelScale(camera, c.maxScale, c.minScale, 0, label);
        const float fontScale = ClampFontScaleToLinesPerScreenHeight(0, c.size, 24.0f);
        EXPECT_FLOAT_EQ(result.scale, std::min(c.maxScale, c.zoom.y * fontScale)) << c.zoom.y;
        EXPECT_FLOAT_EQ(result.halfExtents.x, c.halfExtents.x) << c.zoom.y;
        EXPECT_FLOAT_EQ(result.halfExtents.y, c.halfExtents.y) << c.zoom.y;
    }
    // The first case is held by the line limit, the last by the largest scale.
    EXPECT_LT(ClampFontScaleToLinesPerScreenHeight(0, cases[0].size, 24.0f), cases[0].size);
    EXPECT_FLOAT_EQ(NetAvatar::ComputeLabelScale(WorldCamera{}, 0.25f, 0.1f, 0, label).scale, 0.25f);
}

TEST_F(NetAvatarLabelScaleTest, OverlaySheetIsCutIntoUnsmoothedTilesOnce)
{
    EXPECT_EQ(GetTileGridOverlaySurface(), nullptr);
    WriteProgramFile("game/tile_grid_overlay.hxtex",
                     testsupport::MakePictureTextureFile(256, 64, 160, 64, true, [](int32_t, int32_t) {
                         return testsupport::PictureColor{255, 255, 255, 255};
                     }));
    SurfaceAnim* sheet = GetTileGridOverlaySurface();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetFramesX(), 5);
    EXPECT_EQ(sheet->GetFramesY(), 2);
    EXPECT_FALSE(sheet->GetSmoothing());
    EXPECT_EQ(GetTileGridOverlaySurface(), sheet);
}

class TileTimerTest : public ::testing::Test {
protected:
    TileTimerTest()
    {
        SetWorldClockSource({[this](uint32_t) { return m_now; }, [] { return int64_t{0}; }});
    }
    ~TileTimerTest() override { SetWorldClockSource({}); }

    uint32_t m_now = 50000;
};

TEST_F(TileTimerTest, TimeLeftAndRunningAtTheTimersEdges)
{
    struct TimerCase {
        uint32_t timer;
        uint32_t left;
        bool running;
    };
    const TimerCase cases[] = {
        {0, 0, false},
        {49999, 0, false},
        {50000, 0, false},
        {50001, 1, true},
        {51500, 1500, true},
    };
    Tile tile;
    for (const TimerCase& c : cases) {
        tile.m_timer = c.timer;
        EXPECT_EQ(GetTileTimeLeft(tile), c.left) << c.timer;
        EXPECT_EQ(IsTileTimeRunning(tile), c.running) << c.timer;
    }
    tile.SetTimeFromNow(1000);
    m_now += 400;
    EXPECT_EQ(GetTileTimeLeft(tile), 600u);
    m_now += 600;
    EXPECT_FALSE(IsTileTimeRunning(tile));
}

TEST(NetAvatarDrawUtilsTest, ExtraTextsAreTheFirstAndSecondTextsOrEmpty)
{
    EXPECT_EQ(GetTileExtraText(nullptr), "");
    EXPECT_EQ(GetTileExtraText2(nullptr), "");
    TileExtra door;
    door.m_name = "Front door";
    door.m_text = "START:1";
    door.m_text2 = "1";
    EXPECT_EQ(GetTileExtraText(&door), "Front door");
    EXPECT_EQ(GetTileExtraText2(&door), "START:1");
}

// Sounds of an avatar play at its top-left corner, where its position is.
TEST_F(NetAvatarTest, PositionedSoundPlaysAtTheAvatarsCorner)
{
    NetAvatar* avatar = AddRemote(2, {64.0f, 96.0f});
    avatar->PlayPositionedSound("audio/thwoop.wav");
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/thwoop.wav");
    EXPECT_FLOAT_EQ(m_host.sounds[0].position.x, 64.0f);
    EXPECT_FLOAT_EQ(m_host.sounds[0].position.y, 96.0f);
}

}  // namespace
