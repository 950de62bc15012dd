// The late tile pass's tile sets and the four timers that turn them into effects, and the lights
// that lower the darkness of fading backgrounds they can see, with their per-frame bound.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "tests/support/engine/TextureFileImage.h"

#include "particles/ParticleEmitter.h"
#include "particles/ParticleManager.h"
#include "session/TimerManager.h"
#include "particles/Particle.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/WorldTileMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int32_t kFading = 5000;  // a background of visual type 33
constexpr int32_t kLight = 2978;
constexpr int32_t kWall = 5002;

// Most tests here call the renderer's passes directly instead of drawing whole frames, so what
// they check comes from the one pass they ask for.
class WorldTimersTest : public WorldRenderTest {
protected:
    WorldTimersTest()
    {
        PlaceTileItem(kFading, 18, 0, 0, 0).visualEffect = 33;
        PlaceTileItem(kLight, 0, 0, 1, 0);
        PlaceTileItem(kWall, 17, 0, 2, 0).collisionType = 1;
        for (const int32_t id : {6772, 6976, 7694, 11170})
            PlaceTileItem(id, 0, 0, 3, 0);
        PlaceTileItem(109, 0, 0, 4, 0).baseColor = 0x336699FF;  // red 0x99, green 0x66, blue 0x33
        LoadItems();
    }

    // All tiles in index order, row by row. The pointers belong to the current world and must be
    // fetched again after another MakeWorld.
    std::vector<Tile*> AllTiles()
    {
        std::vector<Tile*> tiles;
        WorldTileMap* map = m_world->GetTileMap();
        for (int32_t i = 0; i < map->GetTileCount(); ++i)
            tiles.push_back(map->GetTileByIndex(i));
        return tiles;
    }
    // The tiles of a blob's first `width` columns and `height` rows.
    static std::vector<testsupport::WorldBlobBuilder::TileRecord*> Block(testsupport::WorldBlobBuilder& blob,
                                                                         int32_t width, int32_t height)
    {
        std::vector<testsupport::WorldBlobBuilder::TileRecord*> block;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x)
                block.push_back(&blob.Tile(x, y));
        }
        return block;
    }
    // The renderer's view over the whole of a small world, without drawing.
    void ViewWholeWorld()
    {
        m_zoom = {0.1f, 0.1f};
        m_renderer->Update({128.0f, 128.0f}, m_zoom);
        // ApplyTileLights does nothing unless the override is below 0, so a test of the lights
        // that skips this step would see no change at all.
        m_renderer->m_fadeOverride = -1.0f;
    }
};

TEST_F(WorldTimersTest, TheLatePassKeepsTheTileSetsAndTheTimersEmptyThemIntoEffects)
{
    // The timer manager is shared, so the test counts against what was there before and not
    // against 0.
    const size_t timersBefore = GetTimerManager()->GetTimerCount();
    testsupport::WorldBlobBuilder blob(5, 1);
    for (const auto& [x, item] : {std::pair{0, 6772}, std::pair{1, 6976}, std::pair{2, 7694}, std::pair{3, 11170}}) {
        blob.Tile(x, 0).foreground = static_cast<uint16_t>(item);
        blob.Tile(x, 0).flags = TILEFLAG_ON;
    }
    MakeWorld(blob);
    EXPECT_EQ(GetTimerManager()->GetTimerCount(), timersBefore + 4);
    WorldTimers& timers = m_renderer->GetWorldTimers();
    // Pass 0 comes first on purpose: it sees the same switched-on tiles and must leave the sets
    // empty, which shows that the entries checked next come from pass 1.
    m_renderer->DrawTilePass(AllTiles(), 0);
    EXPECT_TRUE(timers.GetItem6976Tiles().empty()) << "only the late pass tracks";
    m_renderer->DrawTilePass(AllTiles(), 1);
    // The sets hold tile indexes. In a world one row high the index equals the column.
    EXPECT_EQ(timers.GetItem6772Tiles(), (std::set<uint16_t>{0}));
    EXPECT_EQ(timers.GetItem6976Tiles(), (std::set<uint16_t>{1}));
    EXPECT_EQ(timers.GetItem7694Tiles(), (std::set<uint16_t>{2}));
    EXPECT_EQ(timers.GetItem11170Tiles(), (std::set<uint16_t>{3}));
    // Switched off, they leave their sets at the next late pass; item 6976 needs no switch.
    for (const int32_t x : {0, 1, 2})
        TileAt(x, 0)->m_flags = 0;
    m_renderer->DrawTilePass(AllTiles(), 1);
    EXPECT_TRUE(timers.GetItem6772Tiles().empty());
    EXPECT_EQ(timers.GetItem6976Tiles(), (std::set<uint16_t>{1}));
    EXPECT_TRUE(timers.GetItem7694Tiles().empty());

    // The timers' work: item 6976 starts emitter 108 in the colour of item 109's seed; each empties
    // its set, but the 6772 tiles stay for the avatars.
    TileAt(0, 0)->m_flags = TILEFLAG_ON;
    m_renderer->DrawTilePass(AllTiles(), 1);
    // Tile 4 carries none of the tracked items, so it is entered by hand.
    timers.TrackEmitterTile(*TileAt(4, 0));
    // The effects are called directly, so the test need not wait for the timers to run out.
    EXPECT_TRUE(timers.EmitEmitterTileEffects());
    EXPECT_TRUE(timers.EmitItem6976Effects());
    EXPECT_TRUE(timers.EmitItem7694Effects());
    EXPECT_TRUE(timers.EmitItem11170Effects());
    EXPECT_TRUE(timers.GetItem6976Tiles().empty());
    EXPECT_TRUE(timers.GetItem11170Tiles().empty());
    EXPECT_TRUE(timers.GetEmitterTiles().empty());
    EXPECT_EQ(timers.GetItem6772Tiles(), (std::set<uint16_t>{0}));
    bool coloured = false;
    ParticleManager* particles = m_renderer->GetParticleManager();
    for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
        ParticleEmitter* emitter = particles->GetEmitter(slot);
        // Inactive slots are skipped, since their values say nothing about a running effect. The
        // colour is tested inside the loop, so the flag is needed to prove that an emitter 108 was
        // found at all.
        if (emitter->m_bActive && emitter->GetVars()->m_effectType == 108) {
            EXPECT_EQ(emitter->GetVars()->m_color, (ParticleColor{0x99 / 255.0f, 0x66 / 255.0f, 0x33 / 255.0f}));
            coloured = true;
        }
    }
    EXPECT_TRUE(coloured);
    // The timers and particles fetched above belong to the renderer and must not be touched after
    // this. A timer left behind would go on calling into a renderer that is gone.
    m_renderer.reset();
    EXPECT_EQ(GetTimerManager()->GetTimerCount(), timersBefore) << "the timers go with the renderer";
}

TEST_F(WorldTimersTest, TheFirstPassSparklesAndPlaysNotesOnTheUpdatesTicksAndShowsLoneMarkers)
{
    constexpr int32_t kSparkling = 3834;
    constexpr int32_t kMusicBox = 5004;  // item type 98
    WriteProgramFile("game/particles.hxtex", testsupport::MakePictureTextureFile(512, 512, 512, 512, true,
                                                                                [](int32_t, int32_t) {
                                                                                    return testsupport::PictureColor{
                                                                                        200, 100, 50, 255};
                                                                                }));
    PlaceTileItem(kSparkling, 17, 1, 0, 0);
    PlaceTileItem(kMusicBox, 98, 1, 0, 0);
    // The constructor has already loaded the items, so the two added here need another load before
    // the world is made.
    LoadItems();
    testsupport::WorldBlobBuilder blob(3, 1);
    blob.Tile(0, 0).foreground = kSparkling;
    blob.Tile(1, 0).foreground = kMusicBox;
    blob.Tile(2, 0).flags = 0x800;
    MakeWorld(blob);
    TileAt(1, 0)->m_extra = std::make_unique<TileExtra>();
    TileAt(1, 0)->m_extra->m_value = 1;
    // Counts one effect's particles over the whole pool, whichever tile they came from.
    auto spawned = [&](int32_t effect) {
        int count = 0;
        ParticleManager* particles = m_renderer->GetParticleManager();
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            count += particles->GetParticle(i)->m_type == effect ? 1 : 0;
        return count;
    };
    // The marked empty tile shows the particle sheet's marker cell and nothing else.
    Kit().ClearDrawLog();
    DrawFrame([&] { m_renderer->DrawTilePass({TileAt(2, 0)}, 0); });
    const std::vector<LoggedQuad> quads = ReadLoggedQuads(Draws(), 16, 16);
    // Stops the test if the count is wrong, because quads[0] is read next.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].frameX, 5);
    EXPECT_EQ(quads[0].frameY, 5);

    std::vector<Tile*> effectTiles = {TileAt(0, 0), TileAt(1, 0)};
    // Without a tick even repeated passes start nothing, so the effects do not depend on the frame
    // rate.
    for (int frame = 0; frame < 10; ++frame)
        m_renderer->DrawTilePass(effectTiles, 0);
    EXPECT_EQ(spawned(197) + spawned(220), 0) << "nothing between ticks";
    // The effects come by chance, so one tick proves little. Sixty are given by hand, thirty to
    // each pass, and the test asks only for more than none. Both ticks must be set anew every time
    // because the pass uses them up.
    for (int frame = 0; frame < 60; ++frame) {
        m_renderer->m_bOneSecondTick = true;
        m_renderer->m_bShortTick = true;
        m_renderer->DrawTilePass(effectTiles, frame % 2);
        EXPECT_FALSE(m_renderer->m_bOneSecondTick || m_renderer->m_bShortTick) << "a pass takes the ticks";
    }
    EXPECT_GT(spawned(197), 0) << "now and then a sparkle";
    EXPECT_GT(spawned(220), 0) << "and a note";
}

TEST_F(WorldTimersTest, ALightLowersTheDarknessItSeesDownToItsShareOfTheRadius)
{
    // A light at (2, 2): darkness beside it, one tile beyond a wall, and one out of reach.
    testsupport::WorldBlobBuilder blob(12, 5);
    // Every tile can darken, also those with the light and the wall, so a fade that stays at 1 is
    // due to the rules of the light and not to a background that never fades.
    for (auto* tile : Block(blob, 12, 5))
        tile->background = kFading;
    blob.Tile(2, 2).foreground = kLight;
    blob.Tile(4, 2).foreground = kWall;
    MakeWorld(blob);
    ViewWholeWorld();
    // No fade update runs here; the values are set by hand and only the lights change them.
    for (Tile* tile : AllTiles())
        tile->m_foregroundFade = 1.0f;
    m_renderer->ApplyTileLights(AllTiles());
    // A single frame takes 0.2 off. The floor for this tile is 0.33 at most, so it cannot
    // interfere yet.
    EXPECT_FLOAT_EQ(TileAt(3, 2)->m_foregroundFade, 0.8f) << "0.2 a frame";
    // From 0.8 four frames would be enough to reach 0, so after ten only the floor can hold the
    // tile up.
    for (int32_t frame = 0; frame < 10; ++frame)
        m_renderer->ApplyTileLights(AllTiles());
    // The radius swings between 96 and 160 pixels: the neighbour ends at 32 / radius.
    EXPECT_GE(TileAt(3, 2)->m_foregroundFade, 32.0f / 160.0f - 1e-4f);
    EXPECT_LE(TileAt(3, 2)->m_foregroundFade, 32.0f / 96.0f + 1e-4f);
    // Tile (5, 2) is 96 pixels from the light and the radius reaches up to 160, so distance alone
    // would not keep it dark. Tile (10, 2) is 256 pixels away, beyond any radius.
    EXPECT_FLOAT_EQ(TileAt(5, 2)->m_foregroundFade, 1.0f) << "behind the wall";
    EXPECT_FLOAT_EQ(TileAt(10, 2)->m_foregroundFade, 1.0f) << "out of reach";
    EXPECT_FLOAT_EQ(TileAt(2, 2)->m_foregroundFade, 1.0f) << "not itself";
}

TEST_F(WorldTimersTest, LightsRestWhileTheFadeOverrideIsNotBelowZero)
{
    testsupport::WorldBlobBuilder blob(3, 1);
    blob.Tile(0, 0).foreground = kLight;
    blob.Tile(1, 0).background = kFading;
    MakeWorld(blob);
    ViewWholeWorld();
    TileAt(1, 0)->m_foregroundFade = 1.0f;
    // 0 is the edge of the rule and still counts as an override; -0.01 below shows that the
    // smallest step under it lets the lights act again.
    m_renderer->m_fadeOverride = 0.0f;
    m_renderer->ApplyTileLights(AllTiles());
    EXPECT_FLOAT_EQ(TileAt(1, 0)->m_foregroundFade, 1.0f);
    m_renderer->m_fadeOverride = -0.01f;
    m_renderer->ApplyTileLights(AllTiles());
    EXPECT_FLOAT_EQ(TileAt(1, 0)->m_foregroundFade, 0.8f);
}

TEST_F(WorldTimersTest, TheLocalPlayersChallengeTilesShedLight)
{
    testsupport::WorldBlobBuilder blob(3, 1);
    blob.Tile(1, 0).background = kFading;
    MakeWorld(blob);
    ViewWholeWorld();
    TileAt(1, 0)->m_foregroundFade = 1.0f;
    SetLocalPlayerLink(&m_player);
    m_renderer->ApplyTileLights(AllTiles());
    // The world holds no light item, so a local player alone changes nothing. The drop to 0.8 that
    // follows is owed to the challenge tile next to the darkness.
    EXPECT_FLOAT_EQ(TileAt(1, 0)->m_foregroundFade, 1.0f) << "no light yet";
    m_player.challengeTiles = {TileAt(0, 0)};
    m_renderer->ApplyTileLights(AllTiles());
    EXPECT_FLOAT_EQ(TileAt(1, 0)->m_foregroundFade, 0.8f);
    SetLocalPlayerLink(nullptr);
}

TEST_F(WorldTimersTest, OnlyTheFirst128LightsOfAFrameAct)
{
    // 130 lights far on the left; one more on the right beside darkness.
    testsupport::WorldBlobBuilder blob(40, 14);
    for (auto* tile : Block(blob, 10, 13))
        tile->foreground = kLight;
    blob.Tile(35, 5).foreground = kLight;
    blob.Tile(36, 5).background = kFading;
    MakeWorld(blob);
    ViewWholeWorld();
    std::vector<Tile*> lights;
    // Takes 128 of the 130 lights, the last at (7, 12), so the light at column 35 becomes number
    // 129. The block ends 27 columns, or 864 pixels, before the dark tile, far beyond the radius,
    // so none of its lights can affect the result.
    for (int32_t i = 0; i < 128; ++i)
        lights.push_back(TileAt(i % 10, i / 10));
    lights.push_back(TileAt(35, 5));
    lights.push_back(TileAt(36, 5));
    TileAt(36, 5)->m_foregroundFade = 1.0f;
    m_renderer->ApplyTileLights(lights);
    EXPECT_FLOAT_EQ(TileAt(36, 5)->m_foregroundFade, 1.0f);
    // With one light fewer in front, the one at column 35 moves up to number 128. Its place in the
    // list decides, not its distance from the darkness.
    lights.erase(lights.begin());
    m_renderer->ApplyTileLights(lights);
    EXPECT_FLOAT_EQ(TileAt(36, 5)->m_foregroundFade, 0.8f) << "the 128th light acts";
}

}  // namespace
