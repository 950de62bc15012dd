// Flag tiles' label pictures: a plain label loads its picture, a label reaching another folder is
// refused, a missing picture is not looked for again every frame, and the flag is drawn on its tile.
#include "tests/source/world/WorldRenderTest.h"

#include "world/TileExtra.h"
#include "world/TileLabelFlags.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kLabelFlagItem = 40;
constexpr testsupport::PictureColor kFlagRed{250, 40, 40, 255};

// The fixture writes the picture files and registers the flag item before LoadItems, so a test can
// start from labels or tiles straight away. One test asks TileLabelFlags for labels directly and
// watches the log, while the other puts a label on a tile and reads the drawn pixels back.
class TileLabelFlagsTest : public WorldRenderTest {
protected:
    TileLabelFlagsTest()
    {
        WriteProgramFile("interface/flags/usa.hxtex", testsupport::MakePictureTextureFile(
                                                          32, 16, 20, 16, true, [](int32_t, int32_t) { return kFlagRed; }));
        WriteProgramFile("secret.hxtex", testsupport::MakePictureTextureFile(
                                             32, 16, 20, 16, true, [](int32_t, int32_t) { return kFlagRed; }));
        PlaceTileItem(kLabelFlagItem, 74, 1, 2, 3);
        LoadItems();
    }
};

TEST_F(TileLabelFlagsTest, OnlyPlainLabelsLoadAndAMissingPictureIsNotLookedForAgain)
{
    TileLabelFlags flags;
    // The label "../flags/usa" leads back to the existing usa picture, so a null there shows that
    // the label itself was refused and not that a file was missing.
    const struct {
        const char* label;
        bool loads;
    } cases[] = {
        {"usa", true}, {"../secret", false}, {"../flags/usa", false}, {"/usa", false}, {"sub/usa", false},
        {"", false},   {"nowhere", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flags.Get(c.label) != nullptr, c.loads) << c.label;
    EXPECT_TRUE(Logged("Flag label refused"));

    flags.Get("usa");
    // Every label has been asked for once by now, so any line added after this count comes from
    // repeated work.
    const size_t lines = LogLineCount();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(flags.Get("nowhere"), nullptr);
        EXPECT_EQ(flags.Get("../secret"), nullptr);
        EXPECT_NE(flags.Get("usa"), nullptr);
    }
    EXPECT_EQ(LogLineCount(), lines) << "nothing is loaded or refused again";
}

TEST_F(TileLabelFlagsTest, TheFlagStandsOnItsTileAndMirrorsWithIt)
{
    const struct {
        bool mirrored;
        int32_t left;  // the flag's left edge from the tile's
    } cases[] = {{false, 12}, {true, 4}};
    for (const auto& c : cases) {
        testsupport::WorldBlobBuilder blob(4, 4);
        blob.Tile(1, 1).foreground = kLabelFlagItem;
        if (c.mirrored)
            blob.Tile(1, 1).flags = 0x20;
        MakeWorld(blob);
        Tile* tile = TileAt(1, 1);
        // The label lives in the tile's extra, so the extra must exist before m_name is set.
        tile->m_extra = std::make_unique<TileExtra>();
        tile->m_extra->m_name = "usa";
        DrawFrame([&] {
            m_renderer->GetCamera()->m_pos = {0.0f, 0.0f};
            std::vector<Tile*> tiles{tile};
            m_renderer->DrawTilePass(tiles, 0);
        });
        const auto& frame = Kit().GetFramebuffer();
        // With the camera at zero, tile (1, 1) starts at pixel (32, 32). Unmirrored, x is 32 + 12
        // + 1 = 45 and y is 36, just inside the flag; the second probe at x 43 is just outside.
        const auto inside = frame.GetPixel(32 + c.left + 1, 32 + 3 + 1);
        EXPECT_EQ(inside.r, kFlagRed[0]) << c.mirrored;
        const auto before = frame.GetPixel(32 + c.left - 1, 32 + 3 + 1);
        EXPECT_NE(before.r, kFlagRed[0]) << c.mirrored;
    }
}

}  // namespace
