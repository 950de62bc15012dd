// The world's ad boards: built from its ad-board tiles when it arrives and when those tiles change,
// each on a channel of its shape; the channels pause with world arrival and a change of scenery and
// play again at the next visibility pass, which runs at most every 200 ms; all of it only on this
// platform and for servers that know ad boards.
#include "tests/source/world/WorldTest.h"

#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/AdChannelManager.h"
#include "tests/support/engine/InstalledAdKit.h"
#include "world/WorldLinks.h"
#include "world/WorldRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kBoard4x3 = 10870;
constexpr int32_t kBoard3x2 = 10872;
constexpr int32_t kBoard7x1 = 10874;

// The fixture loads the board items, sets the server version and installs a real renderer as the
// world view, so tiles put into the world reach it as they change. Tests lay out blocks with
// PutBlock, then let OnWorldLoaded, Put or RefreshAdPlacements build the boards and Update start
// their channels. What was played is read from the calls recorded by the ad kit.
class WorldAdPlacementsTest : public WorldTest {
protected:
    WorldAdPlacementsTest()
    {
        for (const int32_t item : {kBoard4x3, kBoard3x2, kBoard7x1})
            m_items.Place(item, 17).collisionType = 0;
        LoadItems();
        // This is the lowest version that gets boards; one less gives none, as a later test
        // checks.
        SetServerProtocolVersion(kWorldAdProtocol);
        m_world = MakeWorld(12, 6);
        m_renderer.SetWorld(m_world.get());
        SetWorldView(&m_renderer);
    }
    ~WorldAdPlacementsTest() override
    {
        // The view points at the m_renderer member, so it is taken out before that member is
        // destroyed.
        SetWorldView(nullptr);
        SetServerProtocolVersion(0);
        SetEmulatedPlatformID(0);
        // Members are destroyed after this body, so the app goes while the kit is still installed.
        delete GetExistingApp();
    }

    // Tiles go in row by row, so the bottom right tile of the block is the last to be placed.
    void PutBlock(int32_t x, int32_t y, int32_t width, int32_t height, int32_t item)
    {
        for (int32_t r = 0; r < height; ++r) {
            for (int32_t c = 0; c < width; ++c)
                Put(x + c, y + r, item);
        }
    }
    void Update() { m_renderer.Update({640.0f, 480.0f}, {1.0f, 1.0f}); }
    // Whether the kit was last told to play each board's channel.
    std::vector<bool> PlayingBoards() const
    {
        std::vector<bool> playing;
        const std::vector<std::string> calls = m_kit.Kit().CallsStartingWith("SetChannelPlaying(");
        for (const WorldAdRect& board : m_renderer.GetAdPlacements()) {
            bool last = false;
            // The comma added to the prefix below keeps channel 1 from matching the calls of a
            // channel 10. Calls are scanned in order and the last match wins; a channel never
            // mentioned counts as not playing.
            const std::string prefix = "SetChannelPlaying(" + std::to_string(board.channel ? board.channel->m_channelId : 0);
            for (const std::string& call : calls) {
                if (call.rfind(prefix + ",", 0) == 0)
                    last = call == prefix + ",1)";
            }
            playing.push_back(last);
        }
        return playing;
    }

    // Members are built in the order of declaration, so the kit is in place before GetApp runs.
    testsupport::InstalledAdKit m_kit;
    App* m_app = GetApp();
    WorldRenderer m_renderer;
};

TEST_F(WorldAdPlacementsTest, ArrivalGroupsTheAdTilesIntoBoardsOnChannelsOfTheirShape)
{
    PutBlock(0, 0, 4, 3, kBoard4x3);
    PutBlock(5, 0, 3, 2, kBoard3x2);
    PutBlock(0, 5, 7, 1, kBoard7x1);
    // Too few tiles for a board, and a block broken by another board's item.
    PutBlock(9, 0, 2, 3, kBoard4x3);
    PutBlock(8, 3, 4, 2, kBoard3x2);
    // Without column 9 the upper row has tiles at 8, 10 and 11 only, so no run of three is left
    // for a 3 by 2 board.
    Put(9, 3, kBoard7x1);
    m_renderer.OnWorldLoaded();

    struct Expected {
        CL_Rect<float> rect;
        int32_t lowPlacement;
        int32_t highPlacement;
    };
    // A board's rectangle is its tiles at 32 pixels each, drawn in by 2 on every side. Three tiles
    // from column 5 span 160 to 256, which gives 162 to 254.
    const Expected expected[] = {
        {{2.0f, 2.0f, 126.0f, 94.0f}, 4, 6},
        {{162.0f, 2.0f, 254.0f, 62.0f}, 4, 6},
        {{2.0f, 162.0f, 222.0f, 190.0f}, 7, 9},
    };
    const std::vector<WorldAdRect>& boards = m_renderer.GetAdPlacements();
    ASSERT_EQ(boards.size(), std::size(expected));
    for (size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boards[i].rect, expected[i].rect);
        ASSERT_NE(boards[i].channel, nullptr);
        // A range is checked because a shape leads to a group of placements, not to one fixed id.
        EXPECT_GE(boards[i].channel->m_placementId, expected[i].lowPlacement);
        EXPECT_LE(boards[i].channel->m_placementId, expected[i].highPlacement);
    }
}

TEST_F(WorldAdPlacementsTest, TheLastTileOfABlockPlacedInTheWorldMakesItsBoard)
{
    m_world->m_baseWeather = 23;
    m_renderer.OnWorldLoaded();
    // These two calls place 8 + 3 = 11 of the 12 tiles, so nothing may be built before the single
    // tile below completes the block.
    PutBlock(0, 0, 4, 2, kBoard4x3);
    PutBlock(0, 2, 3, 1, kBoard4x3);
    EXPECT_TRUE(m_renderer.GetAdPlacements().empty());
    Put(3, 2, kBoard4x3);
    ASSERT_EQ(m_renderer.GetAdPlacements().size(), 1u);
    EXPECT_EQ(m_renderer.GetAdPlacements()[0].rect, (CL_Rect<float>{2.0f, 2.0f, 126.0f, 94.0f}));
}

TEST_F(WorldAdPlacementsTest, ChannelsPauseWithArrivalAndNewSceneryAndPlayAtTheNextVisibilityPass)
{
    PutBlock(0, 0, 4, 3, kBoard4x3);
    PutBlock(0, 5, 7, 1, kBoard7x1);
    m_renderer.OnWorldLoaded();
    EXPECT_EQ(PlayingBoards(), (std::vector<bool>{false, false}));
    Update();
    EXPECT_EQ(PlayingBoards(), (std::vector<bool>{true, true}));

    m_renderer.SelectBackgroundForWeather();
    EXPECT_EQ(PlayingBoards(), (std::vector<bool>{false, false}));
    // The last visibility pass was 199 ms ago, one short of the interval, so this update must
    // leave the channels paused.
    AdvanceMs(199);
    Update();
    EXPECT_EQ(PlayingBoards(), (std::vector<bool>{false, false}));
    AdvanceMs(1);
    Update();
    EXPECT_EQ(PlayingBoards(), (std::vector<bool>{true, true}));
}

TEST_F(WorldAdPlacementsTest, NoBoardsForAnOlderServerOrOnAnotherPlatform)
{
    // The tiles are registered without the renderer seeing them, so only the cases below can build.
    SetWorldView(nullptr);
    PutBlock(0, 0, 4, 3, kBoard4x3);
    struct Case {
        int32_t protocol;
        int32_t platform;
    };
    // Each case breaks one condition and keeps the other, so neither can hide behind the other.
    for (const Case& c : {Case{kWorldAdProtocol - 1, 0}, Case{kWorldAdProtocol, 1}}) {
        SCOPED_TRACE(c.protocol);
        SetServerProtocolVersion(c.protocol);
        SetEmulatedPlatformID(c.platform);
        m_renderer.OnWorldLoaded();
        m_renderer.RefreshAdPlacements();
        EXPECT_TRUE(m_renderer.GetAdPlacements().empty());
    }
    // Not even the first channel exists, so channels are not set up where no board may be shown.
    EXPECT_EQ(m_app->GetAdChannelManager()->GetChannel(1), nullptr);
    SetServerProtocolVersion(kWorldAdProtocol);
    SetEmulatedPlatformID(0);
    // The same tiles now give a board, which proves that the empty results above came from the
    // version and the platform and not from the layout.
    m_renderer.RefreshAdPlacements();
    EXPECT_EQ(m_renderer.GetAdPlacements().size(), 1u);
}

TEST(AdChannelManagerTest, AnAspectRatioPicksAPlacementOfTheNearestBand)
{
    struct Case {
        float aspect;
        int32_t low;
        int32_t high;
    };
    // A shape outside the usual range still gets a placement: 0.1 lands in 4 to 6. The step
    // between 1.5 and 1.78 changes the group.
    const Case cases[] = {{1.78f, 1, 3}, {1.0f, 4, 6}, {1.35f, 4, 6}, {1.5f, 4, 6}, {4.0f, 1, 3}, {7.8f, 7, 9}, {0.1f, 4, 6}};
    testsupport::InstalledAdKit kit;
    AdChannelManager channels;
    channels.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        // The pick within a group may differ from call to call, so one call could miss an id out
        // of range.
        for (int i = 0; i < 30; ++i) {
            const SurfaceAnzuChannel* channel = channels.GetChannelForAspect(c.aspect);
            ASSERT_NE(channel, nullptr);
            EXPECT_GE(channel->m_placementId, c.low);
            EXPECT_LE(channel->m_placementId, c.high);
        }
    }
    // Ids 0 and 10 lie just outside the placements 1 to 9 and give null.
    EXPECT_EQ(channels.GetChannel(0), nullptr);
    EXPECT_EQ(channels.GetChannel(10), nullptr);
    EXPECT_EQ(channels.GetChannel(9), channels.GetChannel(9));
}

}  // namespace
