// The default scenery's ads follow the switches of the world's ad-settings tile, in a world a
// loopback server sends and changes: a switch turned off stops its billboards or its moving banner
// and pauses every ad channel once; a switch turned on again pauses nothing; a world without the
// tile, or one whose tile goes, leaves the switches as they were.
#include "source/App.h"
#include "source/backgrounds/Background_Default.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/store/AdChannelManager.h"
#include "source/store/BackgroundAdBoards.h"
#include "source/world/World.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/engine/InstalledAdKit.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSettingsItem = 3760;
constexpr int32_t kSettingsItemWithTrailer = 6546;
constexpr int32_t kSettingsX = 3;
constexpr int32_t kSettingsY = 2;
// A board's channel that no board of the scenery or the world shows: only a pause of every channel
// reaches it.
constexpr int32_t kUnshownPlacement = 5;

struct Switches {
    int32_t reporting;
    int32_t moving;
    int32_t billboards;
};

// The stored form of an ad-settings tile's extra as the server sends it (world format 20): the
// type, a byte the reader skips, the three switches and two more words; item 6546 adds its trailer.
testsupport::RecordBytes SettingsExtra(int32_t item, const Switches& s)
{
    testsupport::RecordBytes bytes;
    bytes.U8(42).U8(0).I32(s.reporting).I32(s.moving).I32(s.billboards).I32(0).I32(-1);
    if (item == kSettingsItemWithTrailer) {
        for (int i = 0; i < 7; ++i)
            bytes.U32(0);
    }
    return bytes;
}

class BackgroundAdSwitchesTest : public testsupport::HostileServerTest {
protected:
    BackgroundAdSwitchesTest()
    {
        for (const char* file : {"game/hills1.hxtex", "game/hills2.hxtex", "game/hills3.hxtex", "game/cloud.hxtex",
                                 "game/sun.hxtex", "game/az_billboard.hxtex", "game/az_aplane.hxtex"})
            EXPECT_TRUE(testsupport::CopyGeneratedGameFile(m_program.Path(), file)) << file;
        testsupport::ItemsDatBuilder items = FixtureItems();
        for (const int32_t item : {kSettingsItem, kSettingsItemWithTrailer})
            items.Place(item, 15).collisionType = 0;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }

    // Logs on (once) and enters a world of the default scenery, with the ad-settings tile `item`
    // holding `switches` unless `item` is 0.
    void EnterWorld(int32_t item, const Switches& switches)
    {
        if (!m_onServer) {
            LogOn();
            m_onServer = true;
        }
        testsupport::WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
        blob.Name("BILLBOARDS");
        if (item != 0)
            blob.TileWithExtra(kSettingsX, kSettingsY, static_cast<uint16_t>(item), SettingsExtra(item, switches));
        const World* before = GameLogic()->GetWorld();
        m_server.SendWorld(blob.Build());
        SendDemoSpawn(m_server, kLocalNetID, "Local", 64.0f, 64.0f, true);
        ASSERT_TRUE(RunUntil([&] {
            return GameLogic()->GetWorld() != before && GameLogic()->GetLocalPlayer() != nullptr && Scenery() &&
                   !Ads().m_moving.empty();
        })) << "the world with its scenery's ads";
    }

    // The server rewrites the settings tile with new switches.
    void SendSwitches(int32_t item, const Switches& switches)
    {
        ZezuUpdatePacket update = MakeZezuPacket(ZEZU_TILE_UPDATE);
        update.tileX = kSettingsX;
        update.tileY = kSettingsY;
        m_server.SendPacket(update, testsupport::RecordBytes()
                                        .U16(static_cast<uint16_t>(item)).U16(0).U16(0).U16(0x1)
                                        .Bytes(SettingsExtra(item, switches).Get())
                                        .Get());
    }

    Background_Default* Scenery()
    {
        WorldRenderer* renderer = GameLogic()->GetWorldRenderer();
        return renderer ? dynamic_cast<Background_Default*>(renderer->GetBackground()) : nullptr;
    }
    BackgroundAdPlacements& Ads() { return Scenery()->m_adPlacements; }

    bool SwitchesAre(bool reporting, bool moving, bool billboards)
    {
        const BackgroundAdPlacements& ads = Ads();
        return ads.m_bSwitchAOn == reporting && ads.m_bMovingOn == moving && ads.m_bBillboardsOn == billboards;
    }

    // What the last frame's drawing queued for the report: its billboards, and its moving banners.
    size_t DrawnBillboards()
    {
        const BackgroundAdPlacements& ads = Ads();
        return static_cast<size_t>(std::count_if(ads.m_drawn.begin(), ads.m_drawn.end(), [&](const BackgroundAdBoard& board) {
            return board.frame != ads.m_moving.front().frame;
        }));
    }

    // The moving banner's place and wait: what changes while it moves.
    std::pair<float, int32_t> BannerState() { return {Ads().m_movingX.front(), Ads().m_waitMs.front()}; }

    // How often the kit was told to pause the channel of `placement` since the calls were cleared.
    size_t PausesOf(int32_t placement)
    {
        const SurfaceAnzuChannel* channel = m_app->GetAdChannelManager()->GetChannel(placement);
        if (!channel)
            return 0;
        return m_kit.Kit().CallsStartingWith("SetChannelPlaying(" + std::to_string(channel->m_channelId) + ",0)").size();
    }

    testsupport::InstalledAdKit m_kit;
    bool m_onServer = false;
};

TEST_F(BackgroundAdSwitchesTest, AWorldThatArrivesWithItsSwitchesOffShowsNoBillboardsAndHoldsTheBanner)
{
    struct Case {
        int32_t item;
        Switches switches;
        bool moving;
        bool billboards;
    };
    // Item 6546's extra carries a trailer of its own after the switches.
    const Case cases[] = {
        {kSettingsItem, {1, 0, 0}, false, false},
        {kSettingsItemWithTrailer, {1, 1, 0}, true, false},
        {kSettingsItemWithTrailer, {0, 0, 7}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " moving " << c.moving << " billboards " << c.billboards);
        EnterWorld(c.item, c.switches);
        RunFor(200);
        EXPECT_TRUE(SwitchesAre(c.switches.reporting != 0, c.moving, c.billboards));
        EXPECT_EQ(DrawnBillboards() > 0, c.billboards);
        const std::pair<float, int32_t> banner = BannerState();
        RunFor(200);
        EXPECT_EQ(BannerState() != banner, c.moving) << "the banner moves or waits only while its switch is on";
    }
}

TEST_F(BackgroundAdSwitchesTest, ASwitchTurnedOffPausesEveryChannelOnceAndTurnedOnPausesNothing)
{
    EnterWorld(kSettingsItem, {1, 1, 1});
    m_app->GetAdChannelManager()->GetChannel(kUnshownPlacement);
    RunFor(200);
    ASSERT_TRUE(SwitchesAre(true, true, true));
    EXPECT_GT(DrawnBillboards(), 0u);
    m_kit.Kit().ClearCalls();

    SendSwitches(kSettingsItem, {1, 1, 0});
    ASSERT_TRUE(RunUntil([&] { return SwitchesAre(true, true, false); })) << "the billboards switched off";
    RunFor(500);
    EXPECT_EQ(DrawnBillboards(), 0u);
    EXPECT_EQ(PausesOf(kUnshownPlacement), 1u);

    m_kit.Kit().ClearCalls();
    SendSwitches(kSettingsItem, {1, 1, 1});
    ASSERT_TRUE(RunUntil([&] { return SwitchesAre(true, true, true); })) << "the billboards switched on";
    RunFor(500);
    EXPECT_GT(DrawnBillboards(), 0u);
    EXPECT_EQ(PausesOf(kUnshownPlacement), 0u);

    // Everything off: nothing is drawn, the banner holds, nothing is reported.
    SendSwitches(kSettingsItem, {0, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return SwitchesAre(false, false, false); })) << "every switch off";
    EXPECT_EQ(PausesOf(kUnshownPlacement), 1u);
    m_kit.Kit().ClearCalls();
    const std::pair<float, int32_t> banner = BannerState();
    RunFor(500);
    EXPECT_EQ(BannerState(), banner);
    EXPECT_TRUE(Ads().m_drawn.empty());
    EXPECT_EQ(PausesOf(kUnshownPlacement), 0u) << "switches that stay off pause nothing more";
    // Billboards queued by a draw just before the switches went off are dropped unreported.
    Ads().m_drawn = Ads().m_rows[1];
    ResetBackgroundAdReportTimer();
    Frame();
    EXPECT_TRUE(Ads().m_drawn.empty());
    // A visibility pass would have told the kit to play or pause each of their channels.
    EXPECT_TRUE(m_kit.Kit().CallsStartingWith("SetChannelPlaying(").empty());
}

TEST_F(BackgroundAdSwitchesTest, WithoutTheTileTheSwitchesStayAsTheyWere)
{
    EnterWorld(kSettingsItem, {1, 1, 0});
    ASSERT_TRUE(RunUntil([&] { return SwitchesAre(true, true, false); })) << "the billboards switched off";

    // The tile goes: the world forgets it, and the billboards stay off.
    m_server.SendTileChange(kSettingsX, kSettingsY, 0);
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld()->GetAdSettingsTile() == nullptr; }))
        << "the settings tile removed";
    RunFor(500);
    EXPECT_TRUE(SwitchesAre(true, true, false));
    EXPECT_EQ(DrawnBillboards(), 0u);

    // A settings tile placed again starts with every switch on.
    m_server.SendTileChange(kSettingsX, kSettingsY, kSettingsItem);
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld()->GetAdSettingsTile() != nullptr; }))
        << "the settings tile placed";
    ASSERT_TRUE(RunUntil([&] { return SwitchesAre(true, true, true); })) << "the placed tile's switches";
    RunFor(200);
    EXPECT_GT(DrawnBillboards(), 0u);

    // A world without the tile: its new scenery keeps the switches it starts with, all on.
    SendSwitches(kSettingsItem, {1, 1, 0});
    ASSERT_TRUE(RunUntil([&] { return SwitchesAre(true, true, false); })) << "the billboards switched off again";
    EnterWorld(0, {});
    EXPECT_EQ(GameLogic()->GetWorld()->GetAdSettingsTile(), nullptr);
    RunFor(500);
    EXPECT_TRUE(SwitchesAre(true, true, true));
    EXPECT_GT(DrawnBillboards(), 0u);
}

}  // namespace
