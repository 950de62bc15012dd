// The world renderer as a whole: override tiles show their item in an empty foreground until they
// are removed, the renderer leaves the world model's view link when it goes, the positional music
// of clothing holds the track while it is renewed and falls silent 1.5 s after the last, and a
// game folder without the renderer's required sheets still draws the rest of the world, and the
// world's NPCs show with the world.
#include "tests/source/world/WorldRenderTest.h"

#include "world/TileExtra.h"
#include "world/WorldLinks.h"
#include "world/WorldNpcList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class WorldRendererTest : public WorldRenderTest {
protected:
    static constexpr int32_t kPreview = 40;  // drawn from the test sheet's cell (3, 4)
    static constexpr int32_t kSpeaker = 42;  // clothing with a music file
    static constexpr int32_t kTree = 44;     // a tree drawn from the page-one sheet
    static constexpr int32_t kThrownItem = 718;  // the look of a thrown NPC, cell (3, 2)

    WorldRendererTest()
    {
        PlaceTileItem(kPreview, 17, 1, 3, 4);
        PlaceTileItem(kSpeaker, 20, 1, 0, 0).extraFile = "audio/speaker.ogg";
        PlaceTileItem(kTree, 19, 1, 0, 0);
        PlaceTileItem(kThrownItem, 17, 1, 3, 2);
        LoadItems();
        MakeWorld(testsupport::WorldBlobBuilder(4, 4));
        SetWorldView(m_renderer.get());
    }
};

TEST_F(WorldRendererTest, AnOverrideTileShowsItsItemUntilItIsRemoved)
{
    Tile* tile = TileAt(2, 1);
    m_renderer->AddOverrideTile(tile, kPreview);
    m_renderer->AddOverrideTile(tile, kPreview);
    EXPECT_EQ(tile->GetVisibleForeground(), kPreview);
    DrawFrame();
    const auto cell = CellAt(At(80, 48));
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->x, 3);
    EXPECT_EQ(cell->y, 4);

    m_renderer->RemoveOverrideTile(tile);
    EXPECT_EQ(tile->GetVisibleForeground(), 0);
    EXPECT_FALSE(m_renderer->IsOverrideTile(tile));
}

TEST_F(WorldRendererTest, TheRendererLeavesTheWorldViewWhenItGoes)
{
    ASSERT_EQ(GetWorldView(), m_renderer.get());
    m_renderer.reset();
    EXPECT_EQ(GetWorldView(), nullptr);
}

TEST_F(WorldRendererTest, PositionalMusicHoldsTheTrackWhileRenewedAndEndsAfterItsLife)
{
    SetLocalPlayerLink(&m_player);
    m_player.rect = {0.0f, 0.0f, 20.0f, 30.0f};
    for (int frame = 0; frame < 5; ++frame) {
        m_renderer->SetPositionalMusic(40.0f, 15.0f, kSpeaker);
        AdvanceMs(500);
        DrawFrame();
        EXPECT_EQ(m_renderer->GetMusicTrack(), "audio/speaker.ogg");
    }
    // The last renewal lives 1500 ms: still heard after 1000 more, gone once its life is over.
    AdvanceMs(500);
    DrawFrame();
    EXPECT_EQ(m_renderer->GetMusicTrack(), "audio/speaker.ogg");
    AdvanceMs(1100);
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(m_renderer->GetMusicTrack(), "");
}

TEST_F(WorldRendererTest, WithoutItsRequiredSheetsTheRendererLogsAndDrawsTheRestOfTheWorld)
{
    // The fixture's game folder has no page-one, pickup box or creature sheet.
    EXPECT_TRUE(Logged("World sheet game/pickup_box.hxtex is missing"));
    Tile* tree = TileAt(1, 1);
    tree->SetForeground(kTree, 0, m_world.get(), false);
    if (!tree->HasTreeExtra()) {
        tree->m_extra = std::make_unique<TileExtra>();
        tree->m_extra->m_type = kExtraTree;
    }
    m_renderer->AddOverrideTile(TileAt(2, 2), kPreview);
    DrawFrame();
    EXPECT_EQ(At(48, 48), kNothing);
    EXPECT_TRUE(CellAt(At(80, 80)).has_value());
}

TEST_F(WorldRendererTest, TheWorldsNpcsShowInItsFrames)
{
    SetLocalPlayerLink(&m_player);
    WorldNpcList& npcs = *GetWorldNpcList();
    npcs.Clear();
    npcs.OnNpcMessage(2, 1, 9, {64.0f, 64.0f}, {64.0f, 64.0f}, 50, 0, 0.0f);  // a thrown item, resting
    DrawFrame();
    const auto cell = CellAt(At(64, 64));
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(*cell, CL_Vec2<int32_t>(3, 2));
    npcs.Clear();
    SetLocalPlayerLink(nullptr);
}

}  // namespace
