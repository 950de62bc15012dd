// The default scenery's billboards stand on its hills at a board's size. Drawn from the generator's
// own pictures on screens of several shapes, with the camera at places that move the hill rows
// against each other, every board on the screen shows its panel, the picture shows ground (not the
// sky) under each of its posts, each is an eighth of the screen wide, and no two of them overlap.
#include "tests/source/backgrounds/BackgroundTest.h"

#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/Background_Default.h"
#include "source/session/ServerProtocolVersion.h"
#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/TextureFileWriter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ScreenShape {
    uint32_t width;
    uint32_t height;
};

void PrintTo(const ScreenShape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

constexpr const char* kBoardPicture = "game/az_billboard.hxtex";
// Below this detail the sky has no clouds, which would stand in front of a board's feet.
constexpr float kDetailWithoutClouds = 0.3f;
constexpr int32_t kProtocolWithAds = 150;

class BillboardPlacementTest : public BackgroundTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    BillboardPlacementTest() : BackgroundTest(GetParam().width, GetParam().height)
    {
        GlyphRasterizer label;
        EXPECT_TRUE(label.Open(BRAMBLIA_DEJAVU_SANS, 8));
        for (const PictureRow& row : PictureRows()) {
            const std::string name = row.name;
            const bool board = name == kBoardPicture;
            if (!board && std::string(row.loader).find("Background_Default") == std::string::npos &&
                name != "game/az_aplane.hxtex")
                continue;
            const Picture picture = DrawPicture(row, {label});
            WriteProgramFile(name, EncodeTextureFile(picture));
            if (!board)
                continue;
            // The boards' posts: the picture's columns that are solid in its last rows.
            m_boardHeight = picture.Height();
            for (int32_t x = 0; x < picture.Width(); ++x) {
                if (picture.At(x, picture.Height() - 2).a > 128)
                    m_postColumns.push_back(x);
            }
        }
        m_host.m_screen = {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
        m_host.m_bDraw = true;
        SetServerProtocolVersion(kProtocolWithAds);
    }
    ~BillboardPlacementTest() override { SetServerProtocolVersion(0); }

    // Whether the drawn picture shows the sky there (the scenery's fill: blue above green), and
    // whether it shows a board's field (black where no advertisement plays).
    bool SkyAt(int32_t x, int32_t y)
    {
        const platform::render::Pixel pixel = Kit().GetFramebuffer().GetPixel(x, y);
        return pixel.b > pixel.g;
    }
    bool FieldAt(int32_t x, int32_t y)
    {
        const platform::render::Pixel pixel = Kit().GetFramebuffer().GetPixel(x, y);
        return pixel.r < 40 && pixel.g < 40 && pixel.b < 40;
    }

    int32_t m_boardHeight = 0;
    std::vector<int32_t> m_postColumns;
};

TEST_P(BillboardPlacementTest, TheBoardsStandOnTheHillsAtABoardsSize)
{
    ASSERT_FALSE(m_postColumns.empty());
    const int32_t width = static_cast<int32_t>(GetParam().width);
    const int32_t height = static_cast<int32_t>(GetParam().height);
    Background_Default scenery;
    scenery.Reset(true);
    // Without the fade-in from white a new scenery starts with.
    scenery.m_fadeAlpha = 0.0f;
    ASSERT_EQ(scenery.m_adPlacements.m_rows.size(), 2u);
    size_t standing = 0;
    for (const float cameraX : {0.0f, 260.0f, 777.0f, 1500.0f, 4321.0f}) {
        SCOPED_TRACE(cameraX);
        m_host.m_cameraPos = {cameraX, 0.0f};
        RunFrames(scenery, 1, kDetailWithoutClouds);
        g_globalBatcher.Flush();
        Kit().Frame();
        std::vector<CL_Rect<float>> boards;
        for (const BackgroundAdBoard& board : scenery.m_adPlacements.m_drawn) {
            if (!scenery.m_adPlacements.m_moving.empty() && board.frame == scenery.m_adPlacements.m_moving.front().frame)
                continue;
            EXPECT_NEAR(board.outer.right - board.outer.left, width / 8.0f, 1.0f) << "an eighth of the screen wide";
            for (const CL_Rect<float>& other : boards)
                EXPECT_FALSE(board.outer.Overlaps(other)) << "boards of a row stand apart";
            boards.push_back(board.outer);
            const int32_t feet = static_cast<int32_t>(board.outer.top + static_cast<float>(m_boardHeight) * board.frameScale) + 1;
            const int32_t middle = static_cast<int32_t>((board.inner.left + board.inner.right) * 0.5f);
            if (board.outer.left < 0.0f || board.outer.right >= width || feet >= height)
                continue;
            ++standing;
            EXPECT_TRUE(FieldAt(middle, static_cast<int32_t>((board.inner.top + board.inner.bottom) * 0.5f)))
                << "the panel shows";
            for (const int32_t column : m_postColumns) {
                const int32_t x = static_cast<int32_t>(board.outer.left + static_cast<float>(column) * board.frameScale);
                EXPECT_FALSE(SkyAt(x, feet)) << "ground under the post at " << x << "," << feet;
            }
        }
    }
    EXPECT_GT(standing, 4u) << "boards whole on the screen were looked at";
}

// A desktop window, a wide one, a short and wide one, and the widest.
INSTANTIATE_TEST_SUITE_P(Screens, BillboardPlacementTest,
                         ::testing::Values(ScreenShape{1024, 768}, ScreenShape{1280, 720}, ScreenShape{1920, 700},
                                           ScreenShape{2560, 1080}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
