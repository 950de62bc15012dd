// Water and fire over the tiles: water translucent from the water sheet, fire additive on top of it,
// and a tile that carries both shows water only.
#include "tests/source/world/WorldRenderTest.h"

#include <gtest/gtest.h>

namespace {

class WorldLiquidsTest : public WorldRenderTest {
protected:
    WorldLiquidsTest()
    {
        // 8 x 6 neighbour cells of one colour each sheet: water blue, fire red.
        const auto solid = [](testsupport::PictureColor color) {
            return testsupport::MakePictureTextureFile(256, 256, 256, 192, true,
                                                       [color](int32_t, int32_t) { return color; });
        };
        WriteProgramFile("game/water.hxtex", solid({0, 0, 255, 255}));
        WriteProgramFile("game/fire.hxtex", solid({255, 0, 0, 255}));
        LoadItems();
    }
};

TEST_F(WorldLiquidsTest, WaterIsTranslucentAndATileWithFireAndWaterShowsWaterOnly)
{
    testsupport::WorldBlobBuilder blob(4, 4);
    blob.Tile(0, 0).flags = 0x400;           // water
    blob.Tile(2, 0).flags = 0x400 | 0x1000;  // water and fire
    blob.Tile(0, 2).flags = 0x1000;          // fire
    MakeWorld(blob);
    DrawFrame();
    for (const int32_t x : {16, 80}) {
        SCOPED_TRACE(x);
        const platform::render::Pixel water = At(x, 16);
        EXPECT_EQ(water.r, 0);
        EXPECT_NEAR(water.b, 170, 2);  // white at alpha 170 over nothing
    }
    // Fire flickers about its tile's centre, so only the centre is sure to be covered.
    EXPECT_GT(At(16, 80).r, 100);
    EXPECT_EQ(At(16, 80).b, 0);
}

}  // namespace
