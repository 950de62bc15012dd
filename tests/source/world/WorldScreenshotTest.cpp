// A small world drawn by the world renderer through the software renderer from the game folder's
// generated pictures, compared with the reviewed picture in reference/small-world.png: backgrounds,
// connected blocks, a painted block, a rainbow block and a tilted one, a door and a sign, water over
// the lower tiles, a damaged block with its crack, and dropped objects bobbing over their shadows
// with their pickup boxes and count.
// The same world with texts is compared with reference/world-texts.png: the sign's text standing on
// it and a talk bubble where an avatar stands, drawn in their boxes over the world.
// A dark cave is compared with reference/world-dark.png: darkness over its fading background, cleared
// around the local player and, flickering, around a lamp.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "tests/source/world/WorldRenderTest.h"

#include "engine/core/EngineColor.h"
#include "tests/support/engine/Screenshot.h"
#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/TextureFileWriter.h"
#include "tools/gamedata/TileSheetLayout.h"
#include "world/TextManager.h"
#include "world/WorldLinks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr const char* kSmallWorldReference = "tests/source/world/reference/small-world.png";
constexpr const char* kWorldTextsReference = "tests/source/world/reference/world-texts.png";
constexpr const char* kDarkWorldReference = "tests/source/world/reference/world-dark.png";
constexpr int kSmallWorldTolerance = 8;
constexpr double kSmallWorldDifferingShare = 0.01;

constexpr int32_t kDirt = 2;
constexpr int32_t kDoor = 12;
constexpr int32_t kCave = 14;
constexpr int32_t kSign = 20;
constexpr int32_t kRainbow = 30;
constexpr int32_t kTilted = 32;
constexpr int32_t kRock = 34;
constexpr int32_t kDarkCave = 36;  // a fading background
constexpr int32_t kLamp = 2978;    // sheds light on fading backgrounds

class WorldScreenshotTest : public WorldRenderTest {
protected:
    WorldScreenshotTest() : WorldRenderTest(192)
    {
        GlyphRasterizer label;
        EXPECT_TRUE(label.Open(BRAMBLIA_DEJAVU_SANS, 8));
        // The generated pictures this world draws from; the renderer's other sheets stay missing.
        const std::set<std::string> drawn = {"game/tiles_page1.hxtex", "game/crack.hxtex", "game/water.hxtex",
                                             "game/pickup_box.hxtex", "game/gui_box_white.hxtex"};
        for (const PictureRow& row : PictureRows()) {
            if (drawn.count(row.name) != 0)
                WriteProgramFile(row.name, EncodeTextureFile(DrawPicture(row, {label})));
        }
        // The cells of the generated tile sheet's layout: blocks of connection frames (a lone block is
        // frame 12, a block joined all round frame 0) and props.
        const TileBlock& dirt = TileBlockOf(TileMaterial::Dirt);
        const TileBlock& cave = TileBlockOf(TileMaterial::CaveWall);
        const TileBlock& rockCells = TileBlockOf(TileMaterial::Rock);
        const TileBlock& metal = TileBlockOf(TileMaterial::Metal);
        const auto cell = [](int32_t value) { return static_cast<uint8_t>(value); };
        const auto prop = [&](int32_t id, int32_t type, TileProp kind) -> ItemInfo& {
            return PlaceBlock(id, type, 1, cell(TilePropOf(kind).cellX), cell(TilePropOf(kind).cellY));
        };
        PlaceBlock(kDirt, 17, 2, cell(dirt.cellX), cell(dirt.cellY));
        prop(kDoor, 2, TileProp::Door);
        PlaceBlock(kCave, 18, 1, cell(cave.cellX), cell(cave.cellY));
        prop(kSign, 10, TileProp::Sign);
        PlaceBlock(kRainbow, 17, 1, cell(metal.cellX + 4), cell(metal.cellY + 1)).visualEffect = 25;
        prop(kTilted, 17, TileProp::Crate).visualEffect = 40;
        ItemInfo& rock = PlaceBlock(kRock, 17, 1, cell(rockCells.cellX + 4), cell(rockCells.cellY + 1));
        rock.breakHits = 4;
        rock.healTime = 10;
        PlaceBlock(kDarkCave, 18, 1, cell(cave.cellX), cell(cave.cellY)).visualEffect = 33;
        prop(kLamp, 17, TileProp::Lamp);
        LoadItems();
    }

    ItemInfo& PlaceBlock(int32_t id, int32_t type, int32_t spread, uint8_t x, uint8_t y)
    {
        ItemInfo& item = PlaceTileItem(id, type, spread, x, y);
        item.textureFile = "tiles_page1.hxtex";
        return item;
    }
};

testsupport::WorldBlobBuilder SmallWorldBlob()
{
    testsupport::WorldBlobBuilder blob(6, 6);
    for (int32_t x = 0; x < 6; ++x) {
        for (int32_t y = 0; y < 6; ++y)
            blob.Tile(x, y).background = kCave;
    }
    for (int32_t x = 0; x < 6; ++x) {
        blob.Tile(x, 4).foreground = kDirt;
        blob.Tile(x, 5).foreground = kDirt;
    }
    blob.Tile(1, 3).foreground = kDoor;
    blob.Tile(3, 3).foreground = kSign;
    blob.Tile(0, 1).foreground = kRainbow;
    blob.Tile(1, 1).foreground = kTilted;
    blob.Tile(2, 1).foreground = kRock;
    blob.Tile(4, 4).flags = 0x2000 | 0x8000;  // painted red and blue
    blob.Tile(2, 0).background = 0;
    for (int32_t x = 4; x < 6; ++x) {
        blob.Tile(x, 2).flags = 0x400;  // water
        blob.Tile(x, 3).flags = 0x400;
    }
    blob.AddObject({kDirt, 100.0f, 40.0f, 7, 0, 1});
    blob.AddObject({kCave, 140.0f, 20.0f, 1, 0, 2});
    return blob;
}

TEST_F(WorldScreenshotTest, ASmallWorldMatchesTheReviewedPicture)
{
    MakeWorld(SmallWorldBlob());
    TileAt(2, 1)->ApplyHit(2, 0, 0);

    DrawFrame();
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kSmallWorldReference, kSmallWorldTolerance,
                                        kSmallWorldDifferingShare);
}

TEST_F(WorldScreenshotTest, TextsOverASmallWorldMatchTheReviewedPicture)
{
    MakeWorld(SmallWorldBlob());
    SetWorldView(m_renderer.get());
    TextManager texts;
    texts.LoadSurfaces();
    m_session.avatars[7] = {40.0f, 110.0f, 60.0f, 140.0f};
    texts.AddTileText(*TileAt(3, 3), "Sign", true, false, 0, false);
    AdvanceMs(500);
    texts.AddTalkBubble(7, "Hi!", 0, false);
    // Past the bubble's fade-in.
    AdvanceMs(400);
    DrawFrame([&] {
        m_renderer->Draw({0.0f, 0.0f});
        texts.Update();
        texts.Render();
    });
    SetWorldView(nullptr);
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kWorldTextsReference, kSmallWorldTolerance,
                                        kSmallWorldDifferingShare);
}

TEST_F(WorldScreenshotTest, ADarkCaveClearedAroundThePlayerAndALampMatchesTheReviewedPicture)
{
    testsupport::WorldBlobBuilder blob(6, 6);
    for (int32_t x = 0; x < 6; ++x) {
        for (int32_t y = 0; y < 4; ++y)
            blob.Tile(x, y).background = kDarkCave;
        blob.Tile(x, 4).foreground = kDirt;
        blob.Tile(x, 5).foreground = kDirt;
    }
    blob.Tile(5, 1).foreground = kLamp;
    MakeWorld(blob);
    SetLocalPlayerLink(&m_player);
    m_player.rect = {22.0f, 98.0f, 42.0f, 128.0f};
    // Darkness closes in over ten updates, and the player's sight and the lamp clear it again.
    for (int frame = 0; frame < 14; ++frame) {
        m_renderer->m_fadeOverride = -1.0f;
        AdvanceMs(100);
        DrawFrame();
    }
    SetLocalPlayerLink(nullptr);
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kDarkWorldReference, kSmallWorldTolerance,
                                        kSmallWorldDifferingShare);
}

}  // namespace
