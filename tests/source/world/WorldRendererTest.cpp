// The world renderer as a whole: override tiles show their item in an empty foreground until they
// are removed, the renderer leaves the world model's view link when it goes, the positional music
// of clothing holds the track while it is renewed and falls silent 1.5 s after the last, and a
// game folder without the renderer's required sheets still draws the rest of the world, and the
// world's NPCs show with the world. Frame by frame: sparkling tiles sparkle, touched sounding
// backgrounds sound and show their next cell for a while, and the Blocks background's block fills
// the tiles without a background.
#include "tests/source/world/WorldRenderTest.h"

#include "tests/support/avatar/LabCounts.h"
#include "tests/support/engine/TextureFileImage.h"

#include "world/IWorldBackground.h"
#include "world/TileExtra.h"
#include "world/WorldLinks.h"
#include "world/WorldNpcList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Spread type 6 at cell (2, 3): one of four cells by tile.
constexpr int32_t kFillerBlock = 54;

class WorldRendererTest : public WorldRenderTest {
protected:
    static constexpr int32_t kPreview = 40;  // drawn from the test sheet's cell (3, 4)
    static constexpr int32_t kSpeaker = 42;  // clothing with a music file
    static constexpr int32_t kTree = 44;     // a tree drawn from the page-one sheet
    static constexpr int32_t kThrownItem = 718;  // the look of a thrown NPC, cell (3, 2)
    static constexpr int32_t kSparkling = 46;    // visual type 18: sparkles now and then
    static constexpr int32_t kChime = 50;        // a background of type 22 with a sound, cell (3, 2)
    static constexpr int32_t kOneShotChime = 52;  // the same, spread type 5
    static constexpr int32_t kVariedBlock = kFillerBlock;

    WorldRendererTest()
    {
        PlaceTileItem(kPreview, 17, 1, 3, 4);
        PlaceTileItem(kSpeaker, 20, 1, 0, 0).extraFile = "audio/speaker.ogg";
        PlaceTileItem(kTree, 19, 1, 0, 0);
        PlaceTileItem(kThrownItem, 17, 1, 3, 2);
        PlaceTileItem(kSparkling, 17, 1, 0, 0).visualEffect = 18;
        for (const int32_t chime : {kChime, kOneShotChime}) {
            ItemInfo& background = PlaceTileItem(chime, 22, chime == kChime ? 1 : 5, 3, 2);
            background.extraFile = "audio/chime.wav";
            background.animInterval = 300;
        }
        PlaceTileItem(kVariedBlock, 17, 6, 2, 3);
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

// A dropped object lies in its pickup box, except for the items that are drawn without one (112, 611,
// 1626, 2034, 2036, 4455, 4490 and 5996).
TEST_F(WorldRendererTest, DroppedObjectsLieInTheirPickupBoxUnlessTheirItemHasNone)
{
    WriteProgramFile("game/pickup_box.hxtex", testsupport::MakePictureTextureFile(128, 32, 128, 32, true, [](int32_t, int32_t) {
        return testsupport::PictureColor{255, 0, 255, 255};
    }));
    const auto boxPixels = [&] {
        const platform::render::Framebuffer& picture = Kit().GetFramebuffer();
        int count = 0;
        for (int32_t y = 0; y < static_cast<int32_t>(picture.GetHeight()); ++y) {
            for (int32_t x = 0; x < static_cast<int32_t>(picture.GetWidth()); ++x) {
                const platform::render::Pixel pixel = picture.GetPixel(x, y);
                count += pixel.r > 200 && pixel.g < 60 && pixel.b > 200 ? 1 : 0;
            }
        }
        return count;
    };
    for (const int32_t item : {112, 4490, 114}) {
        PlaceTileItem(item, 20, 1, 3, 4);
        LoadItems();
        testsupport::WorldBlobBuilder blob(4, 4);
        blob.AddObject({static_cast<uint16_t>(item), 40.0f, 40.0f, 1, 0, 1});
        MakeWorld(blob);
        DrawFrame();
        EXPECT_EQ(boxPixels() > 0, item == 114) << item;
    }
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

TEST_F(WorldRendererTest, ASparklingTileSparklesWhenItsCountdownRunsOut)
{
    constexpr int32_t kSparkle = 106;
    TileAt(1, 1)->SetForeground(kSparkling, 0, m_world.get(), false);
    ParticleManager& particles = *m_renderer->GetParticleManager();
    m_renderer->m_randomTileCountdown = 0.0f;
    // The draw picks one sparkling tile in ten draws on average; the update after it sparkles.
    int frames = 0;
    while (testsupport::CountLegacyParticles(particles, kSparkle) == 0 && frames < 300) {
        AdvanceMs(16);
        DrawFrame();
        ++frames;
    }
    ASSERT_GT(testsupport::CountLegacyParticles(particles, kSparkle), 0) << "no sparkle in " << frames << " frames";
    EXPECT_GE(m_renderer->m_randomTileCountdown, 9.9f) << "the next sparkle waits 10 to 240 s";
    EXPECT_LE(m_renderer->m_randomTileCountdown, 240.0f);
}

// An avatar entering a sounding background marks it; the next draw sounds it and shows its next
// cell for the background's period, a mark within that time renews it silently. A one-shot
// background (spread type 5) switches on for good instead.
TEST_F(WorldRendererTest, ATouchedSoundingBackgroundSoundsAndShowsItsNextCellForAWhile)
{
    Tile* chime = TileAt(1, 1);
    chime->SetBackground(kChime, 0, m_world.get());
    auto shown = [this] {
        const auto cell = CellAt(At(48, 48));
        return cell ? *cell : CL_Vec2<int32_t>{-1, -1};
    };
    DrawFrame();
    ASSERT_EQ(shown(), (CL_Vec2<int32_t>{3, 2}));
    ASSERT_TRUE(m_session.sounds.empty());

    chime->m_backgroundSoundPending = 1;
    DrawFrame();
    EXPECT_EQ(shown(), (CL_Vec2<int32_t>{4, 2}));
    EXPECT_EQ(m_session.sounds, std::vector<std::string>{"audio/chime.wav"});
    EXPECT_EQ(chime->m_backgroundSoundPending, 0) << "the mark is taken";
    AdvanceMs(200);
    chime->m_backgroundSoundPending = 1;
    DrawFrame();
    AdvanceMs(200);
    DrawFrame();
    EXPECT_EQ(shown(), (CL_Vec2<int32_t>{4, 2})) << "renewed by the second mark";
    EXPECT_EQ(m_session.sounds.size(), 1u) << "a mark while it shows is silent";
    AdvanceMs(150);
    DrawFrame();
    EXPECT_EQ(shown(), (CL_Vec2<int32_t>{3, 2}));

    // The one-shot background stays on and sounds once.
    m_session.sounds.clear();
    Tile* oneShot = TileAt(2, 1);
    oneShot->SetBackground(kOneShotChime, 0, m_world.get());
    oneShot->m_backgroundSoundPending = 1;
    DrawFrame();
    AdvanceMs(1000);
    oneShot->m_backgroundSoundPending = 1;
    DrawFrame();
    EXPECT_NE(oneShot->m_flags & TILEFLAG_BACKGROUND_ON, 0);
    EXPECT_EQ(m_session.sounds, std::vector<std::string>{"audio/chime.wav"});
}

// The Blocks background's block of spread type 6 fills every tile without a background with one of
// its four cells beside its own cell, chosen by the tile.
class FillerBackground : public IWorldBackground {
public:
    void SetScreenSize(const CL_Vec2<float>&) override {}
    void Update() override {}
    void SetZoom(const CL_Vec2<float>&) override {}
    void Render(const CL_Vec2<float>&, float) override {}
    void RenderForeground(const CL_Vec2<float>&, float) override {}
    void SetMusicVolume(float) override {}
    int32_t GetBlockItem() const override { return kFillerBlock; }
    void Reset(bool) override {}
};

std::unique_ptr<IWorldBackground> MakeFillerBackground(int32_t, World*) { return std::make_unique<FillerBackground>(); }

TEST_F(WorldRendererTest, TheBlocksBackgroundFillsEmptyBackgroundsWithItsBlocksVariedCells)
{
    struct MakerForTheTest {
        WorldBackgroundMaker previous = GetWorldBackgroundMaker();
        MakerForTheTest() { SetWorldBackgroundMaker(&MakeFillerBackground); }
        ~MakerForTheTest() { SetWorldBackgroundMaker(previous); }
    } maker;
    m_renderer->SelectBackground(34);
    DrawFrame();
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const uint32_t word = static_cast<uint32_t>(-90429) - 48131u * TileAt(x, y)->m_index;
            const int32_t variant = static_cast<int32_t>((word >> 16) & 3);
            const auto cell = CellAt(At(x * 32 + 16, y * 32 + 16));
            ASSERT_TRUE(cell.has_value()) << x << "," << y;
            EXPECT_EQ(*cell, (CL_Vec2<int32_t>{2 + variant, 3})) << x << "," << y;
        }
    }
}

}  // namespace
