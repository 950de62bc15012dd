// Darkness over the tiles of fading backgrounds, a frame behind their fade, and the beams between
// linked tiles.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "particles/ParticleEmitter.h"
#include "particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

namespace {

constexpr int32_t kFadingBackground = 5000;  // visual type 33
constexpr int32_t kLinkedItem = 6084;

using Beam = std::tuple<int32_t, int32_t, int32_t, int32_t>;

// The helpers drive one renderer pass and read back what it left: black quads from the draw log or
// beams from the particle slots. Each test makes its own world after the items are loaded.
class WorldDarknessTest : public WorldRenderTest {
protected:
    WorldDarknessTest()
    {
        WriteProgramFile("game/water.hxtex", testsupport::MakePictureTextureFile(256, 256, 256, 192, true, [](int32_t, int32_t) {
                             return testsupport::PictureColor{255, 255, 255, 255};
                         }));
        // Visual type 33 is what marks this background as fading, and it must be set before
        // LoadItems below.
        PlaceTileItem(kFadingBackground, 18, 0, 0, 0).visualEffect = 33;
        m_items.Place(kLinkedItem, 0).collisionType = 0;
        LoadItems();
    }

    // Collects the first count tiles of the top row, so the map must be at least that wide.
    std::vector<Tile*> Row(int32_t count)
    {
        std::vector<Tile*> tiles;
        for (int32_t x = 0; x < count; ++x)
            tiles.push_back(TileAt(x, 0));
        return tiles;
    }
    // The alphas of the darkness quads, by tile column.
    std::vector<std::pair<int32_t, int32_t>> DrawDarknessFrame(const std::vector<Tile*>& tiles)
    {
        // Without clearing the log, quads of an earlier frame would be read again as part of this
        // one.
        Kit().ClearDrawLog();
        DrawFrame([&] { m_renderer->DrawDarkness(tiles); });
        std::vector<std::pair<int32_t, int32_t>> shaded;
        for (const LoggedQuad& quad : ReadLoggedQuads(Draws(), 8, 6)) {
            // The OR is 0 only if all three colour channels are 0, so any tint fails the test. The
            // alpha alone is handed back.
            EXPECT_EQ(quad.color[0] | quad.color[1] | quad.color[2], 0) << "black";
            shaded.emplace_back(static_cast<int32_t>(quad.left) / 32, quad.color[3]);
        }
        return shaded;
    }
    // The beams started since the last call: emitters of type 62 from one tile centre to another,
    // as (from x, from y, to x, to y) in tiles; each is stopped once read.
    std::set<Beam> Beams()
    {
        // Being a set, it does not keep the order of the slots, and two equal beams count as one.
        std::set<Beam> beams;
        ParticleManager* particles = m_renderer->GetParticleManager();
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* emitter = particles->GetEmitter(slot);
            // Slots that are idle or run another effect type are passed over and left as they are.
            if (!emitter->m_bActive || emitter->GetVars()->m_effectType != 62)
                continue;
            const ParticleEmitterVars& vars = *emitter->GetVars();
            // Whole-number division turns a centre in pixels into its tile: column 2 has its
            // centre at 80, and 80 / 32 is 2.
            beams.insert({static_cast<int32_t>(vars.m_pos.x) / 32, static_cast<int32_t>(vars.m_pos.y) / 32,
                          static_cast<int32_t>(vars.m_targetPos.x) / 32, static_cast<int32_t>(vars.m_targetPos.y) / 32});
            // Stopping the emitter makes the next call report only beams started after this one.
            emitter->m_bActive = false;
        }
        return beams;
    }
    // Fills in the item, the ON flag and fresh extra data before the tile is registered with the
    // world as linked. The extra must exist because tests write partner indexes into its list.
    Tile* Linked(int32_t x, int32_t y)
    {
        Tile* tile = TileAt(x, y);
        tile->m_foreground = kLinkedItem;
        tile->m_flags |= TILEFLAG_ON;
        tile->m_extra = std::make_unique<TileExtra>();
        m_world->AddLinkedTile6084(tile);
        return tile;
    }
};

TEST_F(WorldDarknessTest, DarknessShowsLastFramesFadeAndLeavesOutTheFaintest)
{
    struct Case {
        float fade;
        bool full;
        int32_t alpha;  // 0: not drawn
    };
    // Alpha is the fade times 255 with the fraction cut off: 0.05 gives 12.75, so 12, and 0.5
    // gives 127. At 0.04 it would be 10, but that is under the limit and not drawn. The full flag
    // gives 255 whatever the fade, here 0.2.
    const Case cases[] = {{0.04f, false, 0}, {0.05f, false, 12}, {0.5f, false, 127}, {0.2f, true, 255}, {0.0f, false, 0}};
    const int32_t count = static_cast<int32_t>(std::size(cases));
    // One column more than there are cases: the last tile has no fading background and must add no
    // quad.
    testsupport::WorldBlobBuilder blob(count + 1, 1);
    for (int32_t x = 0; x < count; ++x)
        blob.Tile(x, 0).background = kFadingBackground;
    MakeWorld(blob);
    const std::vector<Tile*> tiles = Row(count + 1);
    for (int32_t x = 0; x < count; ++x) {
        tiles[static_cast<size_t>(x)]->m_foregroundFade = cases[x].fade;
        tiles[static_cast<size_t>(x)]->m_fadeFull = cases[x].full;
    }
    // The first frame still shows the previous fade, which starts at nothing, and takes over the
    // current one. The second frame shows the values set above.
    EXPECT_TRUE(DrawDarknessFrame(tiles).empty()) << "nothing was drawn before";
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int32_t x = 0; x < count; ++x) {
        if (cases[x].alpha != 0)
            expected.emplace_back(x, cases[x].alpha);
    }
    EXPECT_EQ(DrawDarknessFrame(tiles), expected);
}

TEST_F(WorldDarknessTest, TheLiquidPassDrawsDarknessWithoutAnyWaterOrFire)
{
    testsupport::WorldBlobBuilder blob(2, 1);
    blob.Tile(0, 0).background = kFadingBackground;
    MakeWorld(blob);
    TileAt(0, 0)->m_foregroundFade = 1.0f;
    // Sets last frame's fade by hand, so a single frame is enough to show full darkness.
    TileAt(0, 0)->m_fadePrevious = 1.0f;
    Kit().ClearDrawLog();
    DrawFrame([&] { m_renderer->DrawLiquids(Row(2)); });
    const std::vector<LoggedQuad> quads = ReadLoggedQuads(Draws(), 8, 6);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color[3], 255);
}

TEST_F(WorldDarknessTest, AGroupOfFourFiresRoundItsLoopOncePerCycle)
{
    MakeWorld(testsupport::WorldBlobBuilder(4, 4));
    Linked(0, 0);
    Linked(2, 0);
    Linked(2, 2);
    Linked(0, 2);
    m_renderer->UpdateLinkBeams();
    // Round the square, each tile at the next by angle.
    const std::set<Beam> loop = {{0, 0, 2, 0}, {2, 0, 2, 2}, {2, 2, 0, 2}, {0, 2, 0, 0}};
    EXPECT_EQ(Beams(), loop);
    // 16 ms later the cycle is still running and nothing fires. Another 734 ms bring the total to
    // 750, and the whole loop fires again.
    AdvanceMs(16);
    m_renderer->UpdateLinkBeams();
    EXPECT_TRUE(Beams().empty());
    AdvanceMs(734);
    m_renderer->UpdateLinkBeams();
    EXPECT_EQ(Beams(), loop);
}

TEST_F(WorldDarknessTest, ALinkedTileOutsideAGroupFiresAtAPartnerWithinReach)
{
    MakeWorld(testsupport::WorldBlobBuilder(40, 1));
    Tile* a = Linked(0, 0);
    Tile* b = Linked(3, 0);
    Tile* far = Linked(39, 0);  // 1248 pixels from a
    // Kept to show later that a tile without a partner in reach leaves its timer alone.
    const uint32_t farTimer = far->m_timer;
    // Each list holds the map index of a partner. a and b name each other, while the far tile
    // names a and is named by neither.
    a->m_extra->m_list = {b->m_index};
    b->m_extra->m_list = {a->m_index};
    far->m_extra->m_list = {a->m_index};
    m_renderer->UpdateLinkBeams();
    EXPECT_EQ(Beams(), (std::set<Beam>{{0, 0, 3, 0}, {3, 0, 0, 0}}));
    // Each waits 0.5 to 3 s before it fires again; the one out of reach does not wait.
    for (const Tile* tile : {a, b}) {
        // The subtraction is unsigned, so a timer earlier than the current tick would wrap to a
        // huge number and fail the upper bound.
        EXPECT_GE(tile->m_timer - m_gameTick, 500u);
        EXPECT_LE(tile->m_timer - m_gameTick, 3000u);
    }
    EXPECT_EQ(far->m_timer, farTimer);
    // No time has passed: a and b are still waiting and the far tile still has no target in reach.
    m_renderer->UpdateLinkBeams();
    EXPECT_TRUE(Beams().empty());
}

}  // namespace
