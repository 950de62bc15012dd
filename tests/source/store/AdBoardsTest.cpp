// Ad boards drawn and measured: a world board draws its channel over a black field; the visibility
// pass sums the screen share of a channel's boards and keeps the best board's share of unhidden
// sample points, loses the points under an occluding rectangle, runs at most every 200 ms, plays
// every measured world channel and pauses a background channel seen nowhere; nothing below
// protocol 132.
#include "engine/renderer/SurfaceAnim.h"
#include "platform/render/Framebuffer.h"
#include "source/backgrounds/BackgroundAdPlacements.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/BackgroundAdBoards.h"
#include "source/store/WorldAdRects.h"
#include "world/WorldClock.h"
#include "tests/source/store/AdChannelTest.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Calls = std::vector<std::string>;

class AdBoardsTest : public AdChannelTest {
protected:
    AdBoardsTest()
    {
        SetWorldClockSource({[this](uint32_t) { return m_now; }, nullptr});
        StartClient();
        SetServerProtocolVersion(kWorldAdProtocol);
        ResetWorldAdReportTimer();
        ResetBackgroundAdReportTimer();
        Channels();
        Kit().ClearCalls();
    }
    ~AdBoardsTest() override
    {
        SetWorldClockSource({});
        if (GetExistingApp())
            GetExistingApp()->Kill();
    }

    WorldAdRect Board(int32_t placement, CL_Rect<float> rect)
    {
        WorldAdRect board;
        board.channel = Channels().GetChannel(placement);
        board.rect = rect;
        board.drawn = rect;
        return board;
    }
    static std::string Report(int32_t channel, float visibility, float viewability)
    {
        char text[96];
        std::snprintf(text, sizeof(text), "ReportVisibility(%d,%g,%g,0)", channel, static_cast<double>(visibility),
                      static_cast<double>(viewability));
        return text;
    }

    uint32_t m_now = 1000;
};

TEST_F(AdBoardsTest, AWorldBoardDrawsItsChannelOverABlackField)
{
    std::vector<WorldAdRect> boards = {Board(5, {100, 100, 260, 190}), WorldAdRect{}};
    boards[1].rect = {300, 300, 400, 400};
    DrawWorldAdRects(boards);
    const platform::render::Framebuffer& picture = m_renderer.FinishFrame();
    const platform::render::Pixel inside = picture.GetPixel(180, 145);
    EXPECT_EQ(inside.r, 90);
    EXPECT_EQ(inside.b, 200);
    EXPECT_EQ(boards[0].drawn, boards[0].rect);
    EXPECT_EQ(boards[1].drawn, (CL_Rect<float>{})) << "a board without a channel is not drawn";
    EXPECT_EQ(picture.GetPixel(350, 350).a, 0);
}

// Two boards on one channel add their areas; the channel's viewability is the better board's.
TEST_F(AdBoardsTest, AChannelsBoardsAddUpAndTheBestBoardCounts)
{
    std::vector<WorldAdRect> boards = {Board(5, {2, 2, 126, 94}), Board(5, {200, 2, 324, 94}),
                                       Board(8, {-500, -500, -300, -400})};
    Kit().ClearCalls();
    // An occluding rectangle over the first board's left half hides its first two columns.
    ReportWorldAdVisibility(boards, {{0, 0, 60, 200}});
    const int32_t five = boards[0].channel->m_channelId;
    const int32_t eight = boards[2].channel->m_channelId;
    const float share = 2.0f * 124.0f * 92.0f / (1024.0f * 768.0f);
    EXPECT_FLOAT_EQ(boards[0].viewability, 0.5f);
    EXPECT_FLOAT_EQ(boards[1].viewability, 1.0f);
    EXPECT_FLOAT_EQ(boards[2].visibility, 0.0f);
    const Calls expected = {"SetChannelPlaying(" + std::to_string(five) + ",1)", Report(five, share, 1.0f),
                            "SetChannelPlaying(" + std::to_string(eight) + ",1)"};
    EXPECT_EQ(Kit().Calls(), expected) << "the unseen world channel plays, without a report";

    Kit().ClearCalls();
    m_now += 199;
    ReportWorldAdVisibility(boards, {});
    EXPECT_TRUE(Kit().Calls().empty()) << "at most once every 200 ms";
    m_now += 1;
    ReportWorldAdVisibility(boards, {});
    EXPECT_FALSE(Kit().Calls().empty());

    Kit().ClearCalls();
    SetServerProtocolVersion(kWorldAdProtocol - 1);
    ResetWorldAdReportTimer();
    ReportWorldAdVisibility(boards, {});
    EXPECT_TRUE(Kit().Calls().empty());
}

TEST_F(AdBoardsTest, BackgroundBoardsMoveWithTheirRowAndAnUnseenChannelPauses)
{
    SurfaceAnim frame;
    std::vector<BackgroundAdBoard> row(2);
    for (size_t i = 0; i < row.size(); ++i) {
        row[i].channel = Channels().GetChannel(static_cast<int32_t>(2 + i));
        row[i].frame = &frame;
        row[i].origin = {100.0f + 300.0f * static_cast<float>(i), 50.0f};
        row[i].outer = {0, 0, 200, 100};
        row[i].margin = {10, 8};
        row[i].frameScale = 1.0f;
    }
    DrawBackgroundAdBoards(row, {2000.0f, 999.0f});
    EXPECT_EQ(row[0].outer, (CL_Rect<float>{2100, 50, 2300, 150}));
    EXPECT_EQ(row[0].inner, (CL_Rect<float>{2110, 58, 2290, 142}));
    DrawBackgroundAdBoards(row, {-50.0f, 0.0f});
    EXPECT_EQ(row[1].drawn, (CL_Rect<float>{360, 58, 540, 142}));

    ReportBackgroundAdVisibility(row, {});
    const std::string two = std::to_string(row[0].channel->m_channelId);
    const std::string three = std::to_string(row[1].channel->m_channelId);
    ASSERT_EQ(Kit().CallsStartingWith("SetChannelPlaying(" + three + ",1)").size(), 1u);
    // The first board is on screen as well; the clouds hide all of it.
    Kit().ClearCalls();
    m_now += 200;
    row[1].origin.x = 5000.0f;
    DrawBackgroundAdBoards(row, {0.0f, 0.0f});
    ReportBackgroundAdVisibility(row, {{0, 0, 1024, 768}});
    EXPECT_EQ(Kit().Calls(), (Calls{"SetChannelPlaying(" + two + ",0)", "SetChannelPlaying(" + three + ",0)"}));
}

// The default scenery's placements are such boards: their channels are the ad-channel manager's, a
// row's boards are drawn with the row and reported with the towed banner; without a server that
// knows ad boards the scenery has none.
TEST_F(AdBoardsTest, TheSceneryPlacementsAreBoardsOfTheChannels)
{
    WritePlaceholder("game/test_billboard.hxtex", 128, 64);
    struct Case {
        int32_t protocol;
        bool boards;
    };
    for (const Case& c : {Case{kWorldAdProtocol, true}, Case{kWorldAdProtocol - 1, false}}) {
        SCOPED_TRACE(c.protocol);
        SetServerProtocolVersion(c.protocol);
        ResetBackgroundAdReportTimer();
        Kit().ClearCalls();
        BackgroundAdPlacements placements;
        placements.ResetRows(2);
        placements.AddRowPlacement(1, {100.0f, 40.0f}, 0.0f, 92.0f, 5.0f, 6.0f, "game/test_billboard.hxtex", 1.0f, 4);
        placements.AddRowPlacement(1, {4000.0f, 40.0f}, 0.0f, 92.0f, 5.0f, 6.0f, "game/test_billboard.hxtex", 1.0f, 6);
        placements.AddMovingPlacement({0.0f, 300.0f}, 246.0f, 0.0f, 24.0f, 8.0f, "game/test_billboard.hxtex", 1.0f,
                                      500.0f, 0, 1);
        ASSERT_EQ(placements.m_rows.size(), c.boards ? 2u : 0u);
        if (!c.boards) {
            placements.DrawRow(1, {0.0f, 0.0f});
            placements.Report({});
            EXPECT_TRUE(Kit().Calls().empty());
            continue;
        }
        ASSERT_EQ(placements.m_rows[1].size(), 2u);
        const BackgroundAdBoard& first = placements.m_rows[1][0];
        EXPECT_EQ(first.channel, Channels().GetChannel(4));
        EXPECT_EQ(first.outer, (CL_Rect<float>{100, 40, 228, 132})) << "the width from the frame picture";
        placements.DrawRow(1, {-20.0f, 0.0f});
        EXPECT_EQ(first.inner, (CL_Rect<float>{85, 46, 203, 126}));
        placements.UpdateMoving(1024.0f);
        ASSERT_EQ(placements.m_drawn.size(), 2u) << "the far billboard is off screen";
        const BackgroundAdBoard& banner = placements.m_drawn[1];
        EXPECT_EQ(banner.channel, Channels().GetChannel(1));
        EXPECT_EQ(banner.outer.bottom - banner.outer.top, 64.0f) << "the banner's height from the frame picture";
        placements.Report({});
        EXPECT_TRUE(placements.m_drawn.empty());
        for (int32_t placement : {4, 1}) {
            const std::string id = std::to_string(Channels().GetChannel(placement)->m_channelId);
            EXPECT_EQ(Kit().CallsStartingWith("SetChannelPlaying(" + id + ",1)").size(), 1u) << placement;
            EXPECT_EQ(Kit().CallsStartingWith("ReportVisibility(" + id + ",").size(), 1u) << placement;
        }
    }
}

}  // namespace
