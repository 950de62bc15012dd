// Items shown moving inside their tiles: full weights, sizes, the area a tile's items fit in, the
// pool's limit, refreshing and the delayed rebuild, staying inside the area, and the drawn sprite;
// a producer tile's single occupant: shown from its record, rising when full, its state's frame and
// its glow.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "engine/core/Variant.h"
#include "platform/system/RuntimeRandom.h"
#include "source/App.h"
#include "world/TileBoundEffectPool.h"
#include "world/TileExtra.h"
#include "world/WorldClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// The tile that carries a list of items with weights. PlaceTileItem in the fixture below gives the
// id its properties, so the tests depend on both places agreeing.
constexpr int32_t kItemListTile = 3002;
// Used as a background, it marks the tiles that a neighbouring list or producer tile can count as
// its area.
constexpr int32_t kAreaBackground = 3004;
constexpr int32_t kSwimmer = 3030;
constexpr int32_t kBottomSwimmer = 3032;
constexpr int32_t kProducerTile = 5530;

class TileBoundEffectTest : public WorldRenderTest {
protected:
    TileBoundEffectTest()
    {
        // The last two arguments are the column and row of the item's cell on the sprite sheet.
        // The draw tests rely on them: kSwimmer is placed at (3, 2), and that is the cell they
        // look for on screen.
        PlaceTileItem(kItemListTile, 63, 0, 1, 1);
        PlaceTileItem(kAreaBackground, 18, 0, 2, 1);
        PlaceTileItem(kSwimmer, 17, 1, 3, 2);
        // This visual effect is what makes the item a bottom kind: its record gets the sinker mark
        // that kSwimmer's does not need for any test here.
        PlaceTileItem(kBottomSwimmer, 17, 1, 4, 2).visualEffect = 32;
        PlaceTileItem(kProducerTile, 109, 0, 5, 1);
        LoadItems();
    }

    // A world with a tile of `foreground` at (x, y) and its area of background-3004 tiles `area`
    // wide (1 for none) from (x, y); the tile is returned with an empty extra.
    Tile* MakeAreaTile(int32_t x, int32_t y, int32_t area, int32_t foreground)
    {
        // The world is 12 x 12 tiles, so x + area and y + area must not exceed 12.
        testsupport::WorldBlobBuilder blob(12, 12);
        blob.Tile(x, y).foreground = static_cast<uint16_t>(foreground);
        // An area of 1 lays no background at all, so the tile stands alone and its items have only
        // the tile itself to move in.
        for (int32_t dy = 0; dy < area && area > 1; ++dy) {
            for (int32_t dx = 0; dx < area; ++dx)
                blob.Tile(x + dx, y + dy).background = kAreaBackground;
        }
        MakeWorld(blob);
        Tile* tile = TileAt(x, y);
        tile->m_extra = std::make_unique<TileExtra>();
        return tile;
    }

    // A producer tile at (x, y) whose occupant is `item` of `weight`, in an area `area` wide; the
    // producer record is returned for the test to set its states.
    ProducerRecord& MakeProducer(int32_t x, int32_t y, int32_t area, int32_t item, int32_t weight)
    {
        Tile* tile = MakeAreaTile(x, y, area, kProducerTile);
        // This call creates the producer record, so it must come before the dereference on the
        // next line. 109 is the item type given to kProducerTile in the constructor.
        tile->m_extra->InitForItemType(109);
        ProducerRecord& producer = *tile->m_extra->m_producer;
        // The record keeps the item and its weight as unsigned words, so a negative weight wraps:
        // -1 is stored as 0xFFFFFFFF. The tests of bad weights depend on that.
        producer.m_valueA = static_cast<uint32_t>(item);
        producer.m_valueB = static_cast<uint32_t>(weight);
        return producer;
    }

    // The quads one draw of the pool gives, over the test sheet's cells.
    std::vector<LoggedQuad> DrawnQuads()
    {
        // Draws logged earlier would otherwise be counted as part of this frame, and callers check
        // the exact number of quads.
        Kit().ClearDrawLog();
        DrawFrame([&] {
            WorldCamera* camera = m_renderer->GetCamera();
            // With the camera at the origin and a zoom of 1, world pixels and screen pixels
            // coincide.
            camera->m_pos = {0.0f, 0.0f};
            camera->m_zoom = {1.0f, 1.0f};
            m_renderer->GetTileEffects().Draw(1.0f);
        });
        return ReadLoggedQuads(Draws(), kSheetColumns, kSheetColumns);
    }

    // A tile of item 3002 at (x, y) keeping `pairs` (item, weight, ...), with its area of
    // background-3004 tiles `area` wide (1 for none) from (x, y).
    void MakeTank(int32_t x, int32_t y, int32_t area, std::vector<int32_t> pairs, uint8_t flags = 0)
    {
        Tile* tank = MakeAreaTile(x, y, area, kItemListTile);
        // The list is read as item and weight pairs on an extra of this type. The caller still has
        // to load the world or refresh the tile before the pool holds any records for it.
        tank->m_extra->m_type = 25;
        tank->m_extra->m_flags = flags;
        tank->m_extra->m_list = std::move(pairs);
    }

    size_t ActiveCount() const
    {
        // The size of GetEffects() is no substitute for this count, because freed records stay in
        // the vector with active cleared until they are used again.
        size_t count = 0;
        for (const TileBoundEffect& effect : m_renderer->GetTileEffects().GetEffects())
            count += effect.active ? 1 : 0;
        return count;
    }
};

TEST_F(TileBoundEffectTest, FullWeightsAndSizes)
{
    const struct {
        int32_t item;
        int32_t weight;
    } weights[] = {{3000, 15}, {5448, 200}, {8460, 200}, {10264, 150}, {5580, 190}};
    for (const auto& w : weights)
        EXPECT_EQ(GetPerfectWeight(w.item), w.weight) << w.item;
    // The size does not grow evenly with the weight: from 25 to 100 it gains about 0.83 in 75
    // units, but from 100 to 185 only about 0.57 in 85.
    EXPECT_NEAR(GetTileBoundEffectScale(100), 1.4333f, 0.0001f);
    EXPECT_NEAR(GetTileBoundEffectScale(25), 0.6f, 0.0001f);
    EXPECT_FLOAT_EQ(GetTileBoundEffectScale(185), 2.0f);
    EXPECT_GT(GetTileBoundEffectScale(300), 2.0f) << "uncapped for the area test";

    // Weight 300 still fits a 3-wide area, so the record exists and its stored size can be
    // compared with the larger value the function returns.
    MakeTank(4, 4, 3, {kSwimmer, 300});
    m_renderer->OnWorldLoaded();
    ASSERT_EQ(ActiveCount(), 1u);
    EXPECT_EQ(m_renderer->GetTileEffects().GetEffects()[0].scale, 2.0f) << "stored capped at 2";
}

TEST_F(TileBoundEffectTest, TheAreaDecidesWhichWeightsFit)
{
    // Each pair sits on either side of a limit. Weight 185 has a size of 2.0 and is refused by a
    // 2-wide area, while 184 is just below and fits, so the size must be less than the area's
    // width there. The test uses the uncapped size; with the cap at 2, weight 335 could not be
    // told from 334.
    const struct {
        int32_t area;
        int32_t weight;
        bool shown;
    } cases[] = {
        {1, 44, true}, {1, 45, false}, {2, 184, true}, {2, 185, false}, {3, 334, true}, {3, 335, false},
    };
    for (const auto& c : cases) {
        MakeTank(4, 4, c.area, {kSwimmer, c.weight});
        m_renderer->OnWorldLoaded();
        EXPECT_EQ(ActiveCount(), c.shown ? 1u : 0u) << "area " << c.area << " weight " << c.weight;
    }
}

TEST_F(TileBoundEffectTest, TheHomeIsTheCentreOfTheLargestBlockHoldingTheTile)
{
    // Reloading rebuilds the pool from the current world, so the lambda can be used again after
    // each new world. It returns the first active record's home, which is enough as every tank
    // here holds one item.
    const auto homeOfTheTanksItem = [&] {
        m_renderer->OnWorldLoaded();
        for (const TileBoundEffect& effect : m_renderer->GetTileEffects().GetEffects()) {
            if (effect.active)
                return effect.home;
        }
        ADD_FAILURE() << "no item shown";
        return CL_Vec2<float>{};
    };
    MakeTank(4, 4, 3, {kSwimmer, 10});
    // Three tiles are 96 pixels wide, so the centre lies 48 pixels from the block's left and top
    // edges: 4 * 32 + 48 = 176. A lone tile has its centre at 16.
    EXPECT_EQ(homeOfTheTanksItem(), CL_Vec2<float>(4 * 32 + 48.0f, 4 * 32 + 48.0f));
    MakeTank(8, 8, 1, {kSwimmer, 10});
    EXPECT_EQ(homeOfTheTanksItem(), CL_Vec2<float>(8 * 32 + 16.0f, 8 * 32 + 16.0f));

    // Two 3 x 3 blocks hold the tank at (6, 5): the one whose left column comes first wins, the
    // block from (4, 4) over the one from (5, 3).
    testsupport::WorldBlobBuilder blob(12, 12);
    // The blocks overlap in columns 5 to 6 and rows 4 to 5. The corner (5, 3) has the smaller row
    // and (4, 4) the smaller column, so a search by rows first would give (208, 144) instead of
    // the expected (176, 176).
    for (const CL_Vec2<int32_t> corner : {CL_Vec2<int32_t>{5, 3}, CL_Vec2<int32_t>{4, 4}}) {
        for (int32_t dy = 0; dy < 3; ++dy) {
            for (int32_t dx = 0; dx < 3; ++dx)
                blob.Tile(corner.x + dx, corner.y + dy).background = kAreaBackground;
        }
    }
    // The tank is set up by hand because MakeAreaTile lays a single square and builds the world at
    // once.
    blob.Tile(6, 5).foreground = kItemListTile;
    MakeWorld(blob);
    Tile* tank = TileAt(6, 5);
    tank->m_extra = std::make_unique<TileExtra>();
    tank->m_extra->m_type = 25;
    tank->m_extra->m_list = {kSwimmer, 10};
    EXPECT_EQ(homeOfTheTanksItem(), CL_Vec2<float>(4 * 32 + 48.0f, 4 * 32 + 48.0f));
}

TEST_F(TileBoundEffectTest, ThePoolHoldsAHundredRecordsAndReusesFreedOnes)
{
    std::vector<int32_t> pairs;
    // The 120 pairs exceed the pool's limit, so the surplus must be dropped. Weight 10 fits a lone
    // tile, which leaves the limit as the only reason for an item to be missing.
    for (int i = 0; i < 120; ++i) {
        pairs.push_back(kSwimmer);
        pairs.push_back(10);
    }
    pairs.push_back(kSwimmer);  // an incomplete pair is left out
    MakeTank(4, 4, 1, pairs);
    TileBoundEffectPool& pool = m_renderer->GetTileEffects();
    pool.RefreshTile(4, 4);
    EXPECT_EQ(pool.GetEffects().size(), TileBoundEffectPool::kMaxRecords);
    // The second refresh has to free the tile's records before it adds new ones. With the pool
    // full and nothing freed, there would be no room; the active count below shows that the reused
    // records are live.
    pool.RefreshTile(4, 4);
    EXPECT_EQ(pool.GetEffects().size(), TileBoundEffectPool::kMaxRecords) << "freed records are used again";
    EXPECT_EQ(ActiveCount(), TileBoundEffectPool::kMaxRecords);
    EXPECT_NE(pool.FindAtTile(4, 4), nullptr);
    EXPECT_EQ(pool.FindAtTile(5, 4), nullptr);
}

TEST_F(TileBoundEffectTest, RemovingTheTileFreesItsItemsAndRebuildsTwoSecondsLater)
{
    MakeTank(4, 4, 2, {kSwimmer, 20, kBottomSwimmer, 30});
    m_renderer->OnWorldLoaded();
    ASSERT_EQ(ActiveCount(), 2u);
    // Only the foreground changes. The extra keeps its list, so putting the foreground back is
    // enough for the later rebuild to find both items.
    TileAt(4, 4)->SetForegroundRaw(0);
    m_renderer->DropTileEffect(4, 4);
    EXPECT_EQ(ActiveCount(), 0u);
    TileBoundEffectPool& pool = m_renderer->GetTileEffects();
    // The tile must be a tank again before the rebuild runs, since the rebuild looks at the world
    // as it is at that moment.
    TileAt(4, 4)->SetForegroundRaw(kItemListTile);
    // 1999 ms is one short of the 2000 ms delay, so the first update must do nothing and the one
    // after the extra millisecond must rebuild. Both pass a step of 0, which shows that the world
    // clock, not the step, decides.
    AdvanceMs(1999);
    pool.Update(0.0f);
    EXPECT_EQ(ActiveCount(), 0u);
    AdvanceMs(1);
    pool.Update(0.0f);
    EXPECT_EQ(ActiveCount(), 2u);
    // Zero means that no rebuild is waiting.
    EXPECT_EQ(pool.GetRebuildTime(), 0u);
}

TEST_F(TileBoundEffectTest, ItemsStayInsideTheirAreaAndTheHeaviestDoNotMove)
{
    MakeTank(4, 4, 3, {kSwimmer, 20, kBottomSwimmer, 100, kSwimmer, 250});
    m_renderer->OnWorldLoaded();
    TileBoundEffectPool& pool = m_renderer->GetTileEffects();
    ASSERT_EQ(ActiveCount(), 3u);
    // This is a copy, so it keeps the values from before the updates. The index works because a
    // freshly built pool holds the records in the order of the pairs.
    const TileBoundEffect heavy = pool.GetEffects()[2];
    EXPECT_EQ(heavy.x, heavy.home.x);
    // 300 steps of 0.05 are 15 seconds of movement. The area spans tiles 4 to 6, or pixels 128 up
    // to but not including 224.
    for (int frame = 0; frame < 300; ++frame)
        pool.Update(0.05f);
    for (const TileBoundEffect& effect : pool.GetEffects()) {
        EXPECT_GE(effect.x, 4 * 32.0f) << effect.itemId;
        EXPECT_LT(effect.x, 7 * 32.0f) << effect.itemId;
        EXPECT_GE(effect.y, 4 * 32.0f) << effect.itemId;
        EXPECT_LT(effect.y, 7 * 32.0f) << effect.itemId;
    }
    EXPECT_EQ(pool.GetEffects()[2].x, heavy.home.x) << "weight 250 multiplies every speed by 0";
    EXPECT_EQ(pool.GetEffects()[2].y, heavy.home.y);
    EXPECT_TRUE(pool.GetEffects()[1].sinker);
}

TEST_F(TileBoundEffectTest, TheGraphicDetailLimitsHowManyAreDrawn)
{
    // Weight 250 keeps the item at its home, so the pixel to sample is known: 1 * 32 + 48 = 80 on
    // both axes.
    MakeTank(1, 1, 3, {kSwimmer, 250});
    m_renderer->OnWorldLoaded();
    const struct {
        float detail;
        bool drawn;
    } cases[] = {{0.0f, false}, {1.0f, true}};
    for (const auto& c : cases) {
        DrawFrame([&] {
            WorldCamera* camera = m_renderer->GetCamera();
            camera->m_pos = {0.0f, 0.0f};
            camera->m_zoom = {1.0f, 1.0f};
            m_renderer->GetTileEffects().Draw(c.detail);
        });
        // The record rests at the centre of its 3 x 3 area, drawn from the sheet's cell (3, 2).
        EXPECT_EQ(CellAt(Kit().GetFramebuffer().GetPixel(80, 80)) == CL_Vec2<int32_t>(3, 2), c.drawn)
            << "detail " << c.detail;
    }
}

TEST_F(TileBoundEffectTest, AProducerTilesOccupantIsMadeFromItsRecord)
{
    MakeProducer(4, 4, 2, kSwimmer, 30);
    TileBoundEffectPool& pool = m_renderer->GetTileEffects();
    m_renderer->OnWorldLoaded();
    ASSERT_EQ(ActiveCount(), 1u) << "the rebuild finds producer tiles";
    const TileBoundEffect& effect = pool.GetEffects()[0];
    EXPECT_EQ(effect.itemId, kSwimmer);
    EXPECT_EQ(effect.weight, 30);
    EXPECT_FALSE(effect.highlight);
    EXPECT_EQ(effect.home, CL_Vec2<float>(4 * 32 + 32.0f, 4 * 32 + 32.0f));

    // An item id of 0 stands for an empty producer, and the refresh must free the record made
    // earlier.
    TileAt(4, 4)->m_extra->m_producer->m_valueA = 0;
    pool.RefreshTile(4, 4);
    EXPECT_EQ(ActiveCount(), 0u) << "no occupant";
    // Read as a signed id this would be -16, which must not be looked up as an item.
    TileAt(4, 4)->m_extra->m_producer->m_valueA = 0xFFFFFFF0u;
    pool.RefreshTile(4, 4);
    EXPECT_EQ(ActiveCount(), 0u) << "an item id past the signed range";
    // The extra keeps its producer type while the record is gone, so the type alone does not prove
    // that there is a record to read.
    TileAt(4, 4)->m_extra->m_producer.reset();
    pool.RefreshTile(4, 4);
    EXPECT_EQ(ActiveCount(), 0u) << "a producer extra without its record";
}

// Whatever speeds it draws on its way, no step takes it past the top.
TEST_F(TileBoundEffectTest, AFullProducersOccupantRisesToTheTopOfItsAreaAndStays)
{
    // The speeds are random, so one run could pass by luck. Several fixed seeds vary them and keep
    // a failure repeatable.
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        platform::SeedRuntimeRandom(seed);
        // The record must be marked full before the world is loaded, as the effect is made from it
        // then.
        MakeProducer(4, 4, 3, kBottomSwimmer, 20).m_full = 1;
        m_renderer->OnWorldLoaded();
        TileBoundEffectPool& pool = m_renderer->GetTileEffects();
        ASSERT_EQ(ActiveCount(), 1u);
        const TileBoundEffect& effect = pool.GetEffects()[0];
        const float startX = effect.x;
        // The position is the sprite's centre and a sprite is 32 pixels times its scale, so its
        // upper edge touches the area's top at y = 128 when the centre is half a sprite lower.
        const float top = 4 * 32 + 16.0f * effect.scale;
        float highest = effect.y;
        for (int frame = 0; frame < 600; ++frame) {
            pool.Update(0.05f);
            // Y grows downwards, so the smallest value is the highest point. Tracking it at every
            // step catches an overshoot that a later step would have corrected.
            highest = std::min(highest, effect.y);
        }
        EXPECT_FALSE(effect.sinker) << "a bottom kind rises too";
        EXPECT_EQ(effect.x, startX) << "it only rises";
        EXPECT_GE(highest, top);
        EXPECT_LT(effect.y, top + 3.0f) << "at the top of the area";
    }
}

// The weight comes from the server unchecked: one below zero (a large unsigned value) once gave a
// size below zero, whose box met no tile, so nothing held the occupant in its area.
TEST_F(TileBoundEffectTest, AnOccupantOfAWeightBelowZeroStaysInsideItsArea)
{
    // Stored unsigned, these become 0xFFFFFFFF, 0xFFFFFC18 and 0x80000000, so they cover a value
    // just below zero, an ordinary one and the lowest there is.
    for (const int32_t weight : {-1, -1000, INT32_MIN}) {
        MakeProducer(4, 4, 3, kSwimmer, weight);
        m_renderer->OnWorldLoaded();
        TileBoundEffectPool& pool = m_renderer->GetTileEffects();
        ASSERT_EQ(ActiveCount(), 1u) << weight;
        for (int frame = 0; frame < 300; ++frame)
            pool.Update(0.05f);
        const TileBoundEffect& effect = pool.GetEffects()[0];
        EXPECT_GT(effect.scale, 0.0f) << weight;
        EXPECT_GE(effect.x, 4 * 32.0f) << weight;
        EXPECT_LT(effect.x, 7 * 32.0f) << weight;
        EXPECT_GE(effect.y, 4 * 32.0f) << weight;
        EXPECT_LT(effect.y, 7 * 32.0f) << weight;
    }
}

TEST_F(TileBoundEffectTest, TheOccupantsStateChoosesItsFrameAndAPausedProducerGlows)
{
    struct Case {
        const char* name;
        uint8_t flagA;
        uint8_t full;
        uint32_t produced;
        uint8_t paused;
        int32_t column;
    };
    // The states have an order of precedence: full wins over the first flag, and the flag over a
    // produced count. The full case sets all three and still expects column 6. The columns count
    // up from the item's own column, 3.
    const Case cases[] = {
        {"nothing yet", 0, 0, 0, 0, 3},         {"something produced", 0, 0, 5, 0, 4},
        {"its first flag", 1, 0, 5, 0, 5},      {"full", 1, 1, 5, 0, 6},
        {"paused, glowing", 0, 0, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProducerRecord& producer = MakeProducer(1, 1, 3, kSwimmer, 250);
        // The states are set before the load, so that the record the pool makes already sees them.
        producer.m_flagA = c.flagA;
        producer.m_full = c.full;
        producer.m_produced = c.produced;
        producer.m_paused = c.paused;
        m_renderer->OnWorldLoaded();
        const std::vector<LoggedQuad> quads = DrawnQuads();
        ASSERT_EQ(quads.size(), c.paused ? 2u : 1u);
        // The sprite is drawn last, so back() finds it whether or not a glow comes before it.
        EXPECT_EQ(quads.back().frameX, c.column);
        EXPECT_EQ(quads.back().frameY, 2);
        if (c.paused) {
            // The glow is drawn first, in its green and blended otherwise than the sprite.
            const platform::render::DrawRecord& glow = Draws()[0];
            const float green[4] = {64 / 255.0f, 1.0f, 115 / 255.0f, 128 / 255.0f};
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_NEAR(glow.uniforms.color[channel], green[channel], 0.001f) << channel;
            // A different state shows that the glow does not share the sprite's blending, and the
            // check after it that both use the same frame.
            EXPECT_NE(glow.state, Draws()[1].state);
            EXPECT_EQ(quads[0].frameX, c.column);
        }
    }
}

TEST_F(TileBoundEffectTest, TheOccupantsFrameFollowsTheProducersClock)
{
    ProducerRecord& producer = MakeProducer(1, 1, 3, kSwimmer, 250);
    producer.m_rate = 1;
    // The capacity is far above the two units produced here, so the producer does not become full
    // and the frame changes only because of the count.
    producer.m_capacity = 100;
    // Production is counted from this tick. Setting it to the present makes the first draw find
    // nothing produced and show column 3.
    TileAt(1, 1)->m_extra->m_lastTick = GetWorldTick();
    m_renderer->OnWorldLoaded();
    EXPECT_EQ(DrawnQuads().back().frameX, 3);
    // At a rate of 1, two seconds give two units. No update runs in between, so the new count can
    // only come from the draw itself.
    AdvanceMs(2000);
    EXPECT_EQ(DrawnQuads().back().frameX, 4) << "the draw brings the produced count up to date";
    EXPECT_EQ(producer.m_produced, 2u);
}

}  // namespace
