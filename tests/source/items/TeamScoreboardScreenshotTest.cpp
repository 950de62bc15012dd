// The team game's scoreboard drawn by the software renderer, compared with the reviewed pictures in
// reference/: a game of two teams (icon rows with their scores above the title; team 0 on top) and a
// game without teams (the three leaders, best at the top, and below them the local player, who is
// not a leader).
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "engine/core/BaseApp.h"
#include "engine/renderer/RenderBatcher.h"
#include "items/TeamGameState.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/engine/Screenshot.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <map>

namespace {

constexpr uint32_t kScoreboardWidth = 320;
constexpr uint32_t kScoreboardHeight = 240;

class ScoreboardView : public TeamGameView {
public:
    int32_t GetLocalPlayerNetId() const override { return local; }
    bool GetPlayer(int32_t netId, TeamGamePlayer* player, std::string* name) const override
    {
        const auto found = players.find(netId);
        if (found == players.end())
            return false;
        *player = found->second.first;
        *name = found->second.second;
        return true;
    }

    int32_t local = -1;
    std::map<int32_t, std::pair<TeamGamePlayer, std::string>> players;
};

// 16-pixel team icons: a disc in the team's colour.
testsupport::PictureColor TeamIconPixel(int32_t x, int32_t y)
{
    static const testsupport::PictureColor kColours[] = {
        {252, 0, 0, 255}, {7, 127, 255, 255}, {252, 195, 0, 255}, {191, 0, 252, 255}, {128, 128, 128, 255}};
    const float dx = static_cast<float>(x % 16) - 7.5f;
    const float dy = static_cast<float>(y) - 7.5f;
    if (dx * dx + dy * dy > 49.0f)
        return {};
    return kColours[std::min(x / 16, 4)];
}

class TeamScoreboardScreenshotTest : public testsupport::AppRenderTest {
protected:
    TeamScoreboardScreenshotTest() : AppRenderTest(kScoreboardWidth, kScoreboardHeight)
    {
        WriteProgramFile("interface/flags/game_icons.hxtex",
                         testsupport::MakePictureTextureFile(256, 16, 256, 16, true, TeamIconPixel));
    }

    void Draw(const TeamGameState& state, const ScoreboardView& view)
    {
        const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([&](VariantList*) {
            FillBackground(0x403830FF);
            state.DrawScoreboard(view, 200.0f);
            g_globalBatcher.Flush();
        });
        RunFrame();
    }
};

TEST_F(TeamScoreboardScreenshotTest, TeamsMatchTheReviewedPicture)
{
    TeamGameState state;
    state.active = true;
    state.title = "Capture the flag";
    state.teamCount = 2;
    state.teamScores = {12, 7, 0, 0, 0};
    ScoreboardView view;
    view.local = 1;
    Draw(state, view);
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), "tests/source/items/reference/scoreboard-teams.png",
                                        8, 0.01);
}

TEST_F(TeamScoreboardScreenshotTest, LeadersMatchTheReviewedPicture)
{
    TeamGameState state;
    state.active = true;
    state.title = "Egg hunt";
    ScoreboardView view;
    view.local = 4;
    view.players = {{1, {{1, 0, 5}, "Ann"}}, {2, {{2, 0, 9}, "Bob"}}, {3, {{3, 0, 9}, "Cid"}}, {4, {{4, 0, 2}, "Dee"}}};
    state.UpdateLeaders({view.players[1].first, view.players[2].first, view.players[3].first, view.players[4].first});
    Draw(state, view);
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), "tests/source/items/reference/scoreboard-leaders.png",
                                        8, 0.01);
}

// Nothing is drawn while no game is on or without a local player.
TEST_F(TeamScoreboardScreenshotTest, NothingWithoutAGameOrALocalPlayer)
{
    TeamGameState state;
    state.title = "Off";
    ScoreboardView view;
    view.local = 1;
    Draw(state, view);
    state.active = true;
    view.local = -1;
    Draw(state, view);
    const platform::render::Pixel background = At(5, 5);
    for (uint32_t y = 0; y < kScoreboardHeight; y += 4) {
        for (uint32_t x = 0; x < kScoreboardWidth; x += 4)
            ASSERT_EQ(At(static_cast<int32_t>(x), static_cast<int32_t>(y)), background) << x << "," << y;
    }
}

}  // namespace
