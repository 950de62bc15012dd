// The team game state: its serial form with hostile team counts and cut records, the leader
// ranking, and the teams' names and colours.
#include "items/TeamGameState.h"

#include "tests/support/game/RecordBytes.h"

#include <gtest/gtest.h>

namespace {

// Checks the state's byte form by comparing it with records built by hand, then its leader ranking
// and the team lookups. Records are made with a count given separately from the scores, so a test
// can announce more teams than it supplies. Reading and writing share one Serialize call, chosen
// by its last argument, which moves the caller's offset forward; the offset therefore has to be
// zeroed between a write and the read that follows.
std::vector<uint8_t> StateBytes(const std::string& title, int32_t extra, uint8_t count, const std::vector<int32_t>& scores)
{
    testsupport::RecordBytes bytes;
    bytes.Str(title).I32(extra).U8(count);
    for (const int32_t score : scores)
        bytes.I32(score);
    return bytes.Get();
}

// The bytes are taken by value because Serialize gets a mutable pointer; the caller's record stays
// untouched.
bool Read(TeamGameState& state, std::vector<uint8_t> bytes, int* offset)
{
    return state.Serialize(bytes.data(), static_cast<int>(bytes.size()), offset, false);
}

TEST(TeamGameStateTest, SerialFormSizes)
{
    // A record takes 2 bytes of title length, the title, 4 for the extra value, 1 for the count
    // and 4 per team: "Flags" with two teams is 2 + 5 + 4 + 1 + 8 = 20.
    const struct {
        std::string title;
        uint8_t teams;
        int size;
    } cases[] = {{"", 0, 7}, {"Flags", 2, 20}, {"abc", 5, 30}};
    for (const auto& c : cases) {
        TeamGameState state;
        state.title = c.title;
        state.teamCount = c.teams;
        int offset = 0;
        // Writing with a null buffer of size 0 stores nothing and just adds up the size in the
        // offset.
        ASSERT_TRUE(state.Serialize(nullptr, 0, &offset, true));
        EXPECT_EQ(offset, c.size) << c.title;
    }
}

TEST(TeamGameStateTest, ReadsWhatWasWritten)
{
    TeamGameState written;
    written.title = "Capture";
    written.extraValue = -4;
    written.teamCount = 3;
    written.teamScores = {7, 8, 9, 0, 0};
    // 19 is the 7 fixed bytes plus three scores of 4; the other 7 are the letters of "Capture".
    std::vector<uint8_t> bytes(19 + 7);
    int offset = 0;
    ASSERT_TRUE(written.Serialize(bytes.data(), static_cast<int>(bytes.size()), &offset, true));
    EXPECT_EQ(bytes, StateBytes("Capture", -4, 3, {7, 8, 9}));
    TeamGameState read;
    offset = 0;
    ASSERT_TRUE(Read(read, bytes, &offset));
    EXPECT_EQ(read.title, "Capture");
    EXPECT_EQ(read.extraValue, -4);
    EXPECT_EQ(read.teamCount, 3);
    // The two scores past the count are not in the record, so the arrays agree because those are
    // zero on both sides.
    EXPECT_EQ(read.teamScores, written.teamScores);
}

// The state holds five scores: a larger count keeps five and steps over the rest.
TEST(TeamGameStateTest, AHugeTeamCountKeepsFiveScores)
{
    std::vector<int32_t> scores;
    for (int32_t i = 0; i < 255; ++i)
        scores.push_back(i + 1);
    TeamGameState state;
    int offset = 0;
    ASSERT_TRUE(Read(state, StateBytes("x", 0, 255, scores), &offset));
    EXPECT_EQ(state.teamCount, 5);
    EXPECT_EQ(state.teamScores, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    // The offset passes all 255 scores, not just the five kept, so whatever follows the record is
    // still read from the right place: 8 + 1020 = 1028.
    EXPECT_EQ(offset, 8 + 4 * 255);
}

// A record cut anywhere, or announcing scores it does not carry, leaves the state as it was.
TEST(TeamGameStateTest, ACutRecordChangesNothing)
{
    // The whole record is 19 bytes, so the loop tries lengths 0 to 18.
    const std::vector<uint8_t> whole = StateBytes("Game", 1, 2, {10, 20});
    for (size_t length = 0; length < whole.size(); ++length) {
        TeamGameState state;
        state.title = "old";
        state.teamCount = 1;
        int offset = 0;
        EXPECT_FALSE(Read(state, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)),
                          &offset))
            << length;
        EXPECT_EQ(state.title, "old");
        EXPECT_EQ(state.teamCount, 1);
        EXPECT_EQ(offset, 0);
    }
    TeamGameState state;
    int offset = 0;
    // Nine scores need 36 bytes and 20 are there. These would fill the five places kept, but the
    // announced count decides, so the record is refused.
    EXPECT_FALSE(Read(state, StateBytes("", 0, 9, {1, 2, 3, 4, 5}), &offset));
    EXPECT_EQ(state.teamCount, 0);
}

TEST(TeamGameStateTest, LeadersRankByScoreLaterFirstAmongEquals)
{
    TeamGameState state;
    state.active = true;
    // Player 3 ties with player 2 at 9 and, coming later, goes ahead. Player 5 has the best score
    // but is left out for the 255 in its second field.
    state.UpdateLeaders({{1, 0, 5}, {2, 0, 9}, {3, 0, 9}, {4, 0, 2}, {5, 255, 100}});
    EXPECT_EQ(state.leaders, (std::array<int32_t, 3>{3, 2, 1}));
    // Teams, or no game on: the leaders stay.
    state.teamCount = 2;
    state.UpdateLeaders({{7, 0, 50}});
    EXPECT_EQ(state.leaders, (std::array<int32_t, 3>{3, 2, 1}));
    // Teams are switched off again so that the inactive game alone holds the leaders back.
    state.teamCount = 0;
    state.active = false;
    state.UpdateLeaders({{7, 0, 50}});
    EXPECT_EQ(state.leaders, (std::array<int32_t, 3>{3, 2, 1}));
    state.active = true;
    state.UpdateLeaders({{7, 0, 50}});
    // The ranking is rebuilt from the given players, so the old leaders go and unfilled places
    // become -1.
    EXPECT_EQ(state.leaders, (std::array<int32_t, 3>{7, -1, -1}));
}

TEST(TeamGameStateTest, TeamNamesAndColours)
{
    // Colours are packed with blue in the top byte, then green, red and alpha: 0xFF7F07FF is blue
    // 255, green 127, red 7, opaque.
    const struct {
        int32_t team;
        const char* name;
        const char* code;
        uint32_t color;
    } cases[] = {
        {0, "Red Rabbits", "`4", 0x0000FCFF},     {1, "Blue Bombers", "`1", 0xFF7F07FF},
        {2, "Yellow Yaks", "`6", 0x00C3FCFF},     {3, "Purple Penguins", "`#", 0xFC00BFFF},
        {4, "Spooky Skulls", "`b", 0x808080FF},   {255, "Spooky Skulls", "`b", 0x808080FF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetTeamName(c.team, false), c.name);
        EXPECT_EQ(GetTeamName(c.team, true), std::string(c.code) + c.name + "``");
        EXPECT_EQ(GetTeamColorCode(static_cast<uint8_t>(c.team)), c.code);
        EXPECT_EQ(GetBattleTeamColor(static_cast<uint8_t>(c.team)), c.color);
    }
    // Two characters of colour code, 12 of "Blue Bombers" and two closing backticks make 16.
    EXPECT_EQ(GetTeamName(1, true).size(), 16u);
    EXPECT_EQ(GetTeamName(-1, false), "Spooky Skulls");
}

}  // namespace
