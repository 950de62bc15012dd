// The local player's tile overlays drawn by the software renderer over a 10 x 5 tile world, one screen
// pixel per world pixel: the overlay sheet's five frames are solid colours here (red, green, blue,
// magenta and cyan for frames 0 to 4), so which frame covers which tile is read from the picture; the
// texts are the test font's, yellow as the overlays write them.
#include "avatar/AvatarPacketReceiver.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/GameLogicComponent.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/World.h"
#include "world/WorldCamera.h"

#include "engine/core/BaseApp.h"
#include "engine/renderer/RenderBatcher.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The overlay test's items: blocks, a bedrock block, a block usable with a type-1 item, a background,
// and the items the player may hold.
constexpr int32_t kOverlayBlock = 2;
constexpr int32_t kOverlayBedrock = 4;
constexpr int32_t kOverlayUsable = 6;
constexpr int32_t kOverlayBackground = 8;
constexpr int32_t kOverlayFist = 18;
constexpr int32_t kOverlayHandTool = 32;
constexpr int32_t kOverlaySeed = 35;
constexpr int32_t kOverlayPlanter = 38;
constexpr int32_t kOverlayNoReach = 40;

constexpr int32_t kNoFrame = -1;
// Channels above this count as drawn; the overlays draw at alpha 30 or more.
constexpr uint8_t kDrawnChannel = 20;

class NetAvatarTileOverlaysTest : public testsupport::AppRenderTest {
protected:
    NetAvatarTileOverlaysTest() : AppRenderTest(320, 160)
    {
        testsupport::ItemsDatBuilder items;
        items.SetCount(kOverlayNoReach + 1);
        items.Place(0, 0).collisionType = 0;
        items.Place(kOverlayBlock, 17).collisionType = 1;
        items.Place(kOverlayBedrock, 15).collisionType = 1;
        items.Place(kOverlayUsable, 17, 0x2).collisionType = 1;
        items.Place(kOverlayBackground, 18).collisionType = 0;
        items.Place(kOverlayFist, 0).collisionType = 0;
        items.Place(kOverlayHandTool, 1).collisionType = 0;
        items.Place(kOverlaySeed, 19).collisionType = 0;
        items.Place(kOverlayPlanter, 112).collisionType = 0;
        items.Place(kOverlayNoReach, 8).collisionType = 0;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
        m_world = BuildWorld({"..........", ".....b....", "..........", "###B##U###", "##########"});

        const std::array<testsupport::PictureColor, 5> frames = {
            testsupport::PictureColor{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 0, 255, 255},
            {0, 255, 255, 255}};
        WriteProgramFile("game/tile_grid_overlay.hxtex",
                         testsupport::MakePictureTextureFile(256, 32, 160, 32, true, [&](int32_t x, int32_t) {
                             return frames[static_cast<size_t>(x / 32)];
                         }));

        m_camera.m_viewSize = {320, 160};
        m_camera.m_screenSize = {320, 160};
        m_host.camera = &m_camera;
        m_host.tileMap = m_world ? m_world->GetTileMap() : nullptr;
        m_avatar.m_userID = 7;
        m_avatar.m_pos = {134, 66};
        m_avatar.SetSize(20, 30);
        m_host.localAvatar = &m_avatar;
    }

    static std::unique_ptr<World> BuildWorld(const std::vector<std::string>& rows)
    {
        const std::map<char, std::pair<uint16_t, uint16_t>> cells = {
            {'#', {kOverlayBlock, 0}}, {'B', {kOverlayBedrock, 0}}, {'U', {kOverlayUsable, 0}},
            {'b', {0, kOverlayBackground}}};
        testsupport::WorldBlobBuilder blob(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
        for (size_t y = 0; y < rows.size(); ++y) {
            for (size_t x = 0; x < rows[y].size(); ++x) {
                const auto cell = cells.find(rows[y][x]);
                if (cell == cells.end())
                    continue;
                blob.Tile(static_cast<int32_t>(x), static_cast<int32_t>(y)).foreground = cell->second.first;
                blob.Tile(static_cast<int32_t>(x), static_cast<int32_t>(y)).background = cell->second.second;
            }
        }
        auto world = std::make_unique<World>();
        const std::vector<uint8_t> bytes = blob.Build();
        EXPECT_TRUE(world->LoadFromMem(bytes.data(), bytes.size(), kFormClient));
        return world;
    }

    void Draw(const std::function<void()>& overlays)
    {
        const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([&](VariantList*) {
            FillBackground(0x000000FF);
            overlays();
            g_globalBatcher.Flush();
        });
        RunFrame();
    }

    // The overlay frame whose colour covers the centre of tile (x, y) at zoom 1; kNoFrame for none.
    int32_t FrameAt(int32_t x, int32_t y) const
    {
        const platform::render::Pixel p = At(x * 32 + 16, y * 32 + 16);
        const bool r = p.r > kDrawnChannel;
        const bool g = p.g > kDrawnChannel;
        const bool b = p.b > kDrawnChannel;
        if (!r && !g && !b)
            return kNoFrame;
        const std::map<std::tuple<bool, bool, bool>, int32_t> frames = {{{true, false, false}, 0},
                                                                       {{false, true, false}, 1},
                                                                       {{false, false, true}, 2},
                                                                       {{true, false, true}, 3},
                                                                       {{false, true, true}, 4}};
        const auto found = frames.find({r, g, b});
        return found != frames.end() ? found->second : 99;
    }

    // Pixels of the square from (left, top) of `side` pixels that pass `test`.
    size_t CountPixels(int32_t left, int32_t top, int32_t side,
                       const std::function<bool(const platform::render::Pixel&)>& test) const
    {
        size_t count = 0;
        for (int32_t y = top; y < top + side && y < 160; ++y)
            for (int32_t x = left; x < left + side && x < 320; ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }

    static bool IsText(const platform::render::Pixel& p) { return p.r > 100; }
    static bool IsDrawn(const platform::render::Pixel& p)
    {
        return p.r > kDrawnChannel || p.g > kDrawnChannel || p.b > kDrawnChannel;
    }

    testsupport::AvatarLabHost m_host;
    WorldCamera m_camera;
    std::unique_ptr<World> m_world;
    NetAvatar m_avatar;
};

// The tiles in reach (two tiles around the player standing on row 3 at column 4) that each kind of
// selected item marks, and with which frame.
TEST_F(NetAvatarTileOverlaysTest, ReachPreviewMarksTheTilesTheSelectedItemCanActOn)
{
    // Checked tiles: a block, bedrock, a background alone, the usable block, the empty tile the
    // player stands in, an empty tile on a block, an empty tile over an empty one, a block out of
    // reach.
    const std::vector<std::pair<int32_t, int32_t>> checked = {{2, 3}, {3, 3}, {5, 1}, {6, 3},
                                                              {4, 2}, {5, 2}, {6, 0}, {8, 3}};
    struct ReachCase {
        const char* what;
        int32_t selected;
        int32_t planterItem;
        std::vector<int32_t> frames;
    };
    const ReachCase cases[] = {
        {"empty hand", kOverlayFist, 0, {0, kNoFrame, 0, 0, kNoFrame, kNoFrame, kNoFrame, kNoFrame}},
        {"type 1", kOverlayHandTool, 0, {kNoFrame, kNoFrame, kNoFrame, 2, kNoFrame, kNoFrame, kNoFrame, kNoFrame}},
        {"block", kOverlayBlock, 0, {kNoFrame, kNoFrame, 1, kNoFrame, kNoFrame, 1, 1, kNoFrame}},
        {"seed", kOverlaySeed, 0, {kNoFrame, kNoFrame, kNoFrame, kNoFrame, 1, 1, kNoFrame, kNoFrame}},
        {"tool", kOverlayBackground, 0, {3, 3, 3, 3, 3, 3, 3, kNoFrame}},
        {"planter with a seed", kOverlayPlanter, kOverlaySeed,
         {kNoFrame, kNoFrame, kNoFrame, kNoFrame, 1, 1, kNoFrame, kNoFrame}},
        {"empty planter", kOverlayPlanter, 0, {kNoFrame, kNoFrame, 1, kNoFrame, kNoFrame, 1, 1, kNoFrame}},
        {"item without reach", kOverlayNoReach, 0, std::vector<int32_t>(8, kNoFrame)},
    };
    for (const ReachCase& c : cases) {
        m_host.selectedItem = c.selected;
        m_host.planterItem = c.planterItem;
        Draw([this] { m_avatar.DrawReachPreview(); });
        for (size_t i = 0; i < checked.size(); ++i)
            EXPECT_EQ(FrameAt(checked[i].first, checked[i].second), c.frames[i])
                << c.what << " at " << checked[i].first << "," << checked[i].second;
    }
}

// With the world's grid switch on, a player who may use the world's lock sees every tile overlaid
// and, zoomed out all the way, the index of every fourth tile, shifted by two on odd rows.
TEST_F(NetAvatarTileOverlaysTest, TileIndexGridNumbersEveryFourthTileWhenZoomedOut)
{
    Tile* lock = m_world->GetTileMap()->GetTile(9, 4);
    lock->m_extra = std::make_unique<TileExtra>();
    m_world->m_worldLockTile = lock;
    Tile* gridSwitch = m_world->GetTileMap()->GetTile(0, 0);
    m_world->m_leaderTile6282 = gridSwitch;
    const float zoom = GetDefaultZoom() * 0.5f;
    m_camera.m_zoom = {zoom, zoom};
    const int32_t cell = static_cast<int32_t>(32.0f * zoom);

    struct GridCase {
        const char* what;
        int32_t lockOwner;
        bool switchOn;
        bool drawn;
    };
    const GridCase cases[] = {
        {"switch off", 7, false, false},
        {"without access to the lock", 8, true, false},
        {"on, with access", 7, true, true},
    };
    for (const GridCase& c : cases) {
        lock->m_extra->m_owner = c.lockOwner;
        gridSwitch->m_flags = c.switchOn ? TILEFLAG_ON : 0;
        Draw([this] { m_avatar.DrawTileIndexGrid(); });
        for (int32_t y = 0; y < 5; ++y) {
            for (int32_t x = 0; x < 10; ++x) {
                SCOPED_TRACE(testing::Message() << c.what << " at " << x << "," << y);
                const bool numbered = c.drawn && (x + (y % 2 != 0 ? 2 : 0)) % 4 == 0;
                EXPECT_EQ(CountPixels(x * cell, y * cell, cell, IsText) > 0, numbered);
                EXPECT_EQ(CountPixels(x * cell, y * cell, cell, IsDrawn) > 0, c.drawn);
            }
        }
    }
}

// In music mode with a block selected, the tiles in reach show their note letters; not with the empty
// hand or a type-1 item, nor outside music mode; never for another player's avatar.
TEST_F(NetAvatarTileOverlaysTest, MusicModeShowsNoteLettersInReachForTheLocalPlayerOnly)
{
    struct MusicCase {
        const char* what;
        int32_t selected;
        bool musicMode;
        bool remote;
        bool drawn;
    };
    const MusicCase cases[] = {
        {"block in music mode", kOverlayBlock, true, false, true},
        {"outside music mode", kOverlayBlock, false, false, false},
        {"empty hand", kOverlayFist, true, false, false},
        {"type 1", kOverlayHandTool, true, false, false},
        {"another player", kOverlayBlock, true, true, false},
    };
    NetAvatar remote;
    remote.m_pos = m_avatar.m_pos;
    remote.SetSize(20, 30);
    remote.AttachReceiver(std::make_unique<AvatarPacketReceiver>());
    for (const MusicCase& c : cases) {
        NetAvatar& avatar = c.remote ? remote : m_avatar;
        avatar.m_stateFlags2 = c.musicMode ? 0x10000 : 0;
        m_host.selectedItem = c.selected;
        Draw([&avatar] { avatar.DrawTileOverlays(); });
        // Tile (2, 0) is in reach and empty: only a note letter draws there.
        EXPECT_EQ(CountPixels(64, 0, 32, IsText) > 0, c.drawn) << c.what;
        // Tile (9, 0) is out of reach and out of the player's column.
        EXPECT_EQ(CountPixels(288, 0, 32, IsDrawn), 0u) << c.what;
    }
}

// The music column band covers the player's column over the 14-row band its row falls in.
TEST_F(NetAvatarTileOverlaysTest, MusicColumnBandCoversTheFourteenRowsOfThePlayersBand)
{
    m_world = BuildWorld(std::vector<std::string>(30, "...."));
    m_host.tileMap = m_world->GetTileMap();
    m_camera.m_zoom = {0.125f, 0.125f};
    Draw([this] { m_avatar.DrawMusicColumnHighlight(15 * 4 + 1); });
    // Tiles are 4 pixels here: column 1 is x 4 to 7, rows 14 to 27 are y 56 to 111.
    for (const auto& [x, y, lit] : {std::tuple{5, 57, true}, std::tuple{5, 110, true}, std::tuple{5, 54, false},
                                    std::tuple{5, 113, false}, std::tuple{10, 80, false}})
        EXPECT_EQ(IsDrawn(At(x, y)), lit) << x << "," << y;
}

}  // namespace
